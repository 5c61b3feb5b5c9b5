#include "ui/form1.h"

#include <QCloseEvent>
#include <QPalette>

#include <array>

#include "fingerings/browser.h"
#include "fingerings/identify.h"
#include "fingerings/lookup.h"
#include "platform/core/cp1251.h"
#include "platform/core/error.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/combobox.h"
#include "platform/widgets/errorbox.h"
#include "platform/widgets/label.h"
#include "platform/widgets/lineedit.h"
#include "platform/widgets/look.h"
#include "platform/widgets/memo.h"
#include "platform/widgets/panel.h"
#include "platform/widgets/picturebox.h"
#include "theory/theory.h"
#include "tuner/form2.h"
#include "ui/form3.h"

TForm1* Form1 = nullptr;

namespace {

QString qs(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

const QString kShowRuler = QStringLiteral("Показать нотную линейку");
const QString kHideRuler = QStringLiteral("Скрыть нотную линейку");
const QString kNotIdentified = QStringLiteral("Аккорд не определен");
const QString kFretHint = QStringLiteral("01 02 02 03 00 99 (если струна не играет )");
const QString kModeHint =
    QStringLiteral("ЕВРОПА : В-  си.бемоль, Н-си \r\nСША:         Вb-си.бемоль, В-си");

constexpr int kFingerTop = 143;
constexpr int kMuteTop = 145;
constexpr int kRowStep = 20;

// The fretboard picture and the note rulers.
const QString kFretboardPicture = QStringLiteral("textura.bmp");

// The fretboard in words, string 1 first, as a screen reader says it: `line`
// is the fingering line shown, none when no fingering is shown, `index` its
// place in the list of `count` fingerings. A field that is not a number ends
// the text there, as it ends the display of the marks.
QString fretboardText(const std::optional<std::string>& line, int index, int count) {
    if (!line) {
        return QStringLiteral("аппликатура не показана");
    }
    QStringList strings;
    for (int k = 1; k <= 6; ++k) {
        int fret = 0;
        try {
            fret = ladoris::ReadFretField(*line, 3 * k - 2);
        } catch (const ladoris::Error&) {
            strings << QStringLiteral("ошибка в аппликатуре");
            break;
        }
        const QString string = QStringLiteral("струна %1").arg(k);
        if (fret == 0) {
            strings << string + QStringLiteral(" открыта");
        } else if (fret == 99) {
            strings << string + QStringLiteral(" не играет");
        } else {
            strings << string + QStringLiteral(" — %1 лад").arg(fret);
        }
    }
    return QStringLiteral("аппликатура %1 из %2: ").arg(index + 1).arg(count) +
           strings.join(QStringLiteral(", "));
}

// The note ruler in words: for each string, string 1 first, its open note and
// the notes at frets 1 to 12, with the letter names of the naming mode.
QString rulerText() {
    constexpr int kOpenNotes[6] = {4, 11, 7, 2, 9, 4};  // E, B (H), G, D, A, E
    QStringList strings;
    for (int k = 0; k < 6; ++k) {
        QStringList notes;
        for (int fret = 1; fret <= 12; ++fret) {
            notes << qs(ladoris::NoteLetters.at(static_cast<size_t>((kOpenNotes[k] + fret) % 12)));
        }
        strings << QStringLiteral("струна %1: открытая %2, лады с 1 по 12: %3")
                       .arg(k + 1)
                       .arg(qs(ladoris::NoteLetters.at(static_cast<size_t>(kOpenNotes[k]))),
                            notes.join(QLatin1Char(' ')));
    }
    return QStringLiteral("Нотная линейка. ") + strings.join(QStringLiteral(". "));
}

// Sets a control's accessible description; a change reaches screen readers as
// a DescriptionChanged event, which they speak for the focused control.
void describe(QWidget* control, const QString& text) {
    if (control->accessibleDescription() != text) {
        control->setAccessibleDescription(text);
    }
}

template <class W>
W* make(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(left, top, width, height);
    return w;
}

ladoris::Label* makeLabel(QWidget* parent, const char* name, int left, int top,
                          const QString& text) {
    auto* label = new ladoris::Label(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(left, top);
    label->setText(text);
    return label;
}

// Six hidden marks showing `picture`, one per string from string 1 down, named
// `prefix` with the string's number.
std::array<ladoris::PictureBox*, 6> makeMarks(QWidget* parent, const char* prefix, int left,
                                              int top, int side, const QImage& picture) {
    std::array<ladoris::PictureBox*, 6> marks{};
    for (int k = 0; k < 6; ++k) {
        const QByteArray name = prefix + QByteArray::number(k + 1);
        auto* mark = make<ladoris::PictureBox>(parent, name.constData(), left, top + kRowStep * k,
                                               side, side);
        mark->setImage(picture);
        mark->hide();
        marks[static_cast<size_t>(k)] = mark;
    }
    return marks;
}

// Gives the six named members the controls of `all`, string 1 first.
template <class W, class... Named>
void nameEach(const std::array<W*, 6>& all, Named*&... named) {
    static_assert(sizeof...(Named) == 6);
    size_t k = 0;
    ((named = all[k++]), ...);
}

void makeBigRed(ladoris::Label* label) {
    label->setFont(ladoris::bigBoldFont());
    ladoris::setTextColour(label, QColor(0xFF, 0x00, 0x00));
}

}  // namespace

TForm1::TForm1() : ladoris::Form(true) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Ладорис"));
    setFont(ladoris::defaultFont());
    setAutoFillBackground(true);
    setClientSize(586, 339);
    const QImage icon = ladoris::builtInPicture(QStringLiteral(":/res/icon_main16.bmp"));
    if (!icon.isNull()) {
        setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    }
    buildControls();
    nameControls();
    wireEvents();
}

TForm1::~TForm1() = default;

void TForm1::buildControls() {
    using namespace ladoris;
    QWidget* w = this;

    // Labels and pictures on the window, in painting order (a later one covers
    // an earlier one where they overlap).
    Label1 = makeLabel(w, "Label1", 8, 38, QStringLiteral("Основной тон:"));
    Label2 = makeLabel(w, "Label2", 8, 79, QStringLiteral("Вид аккорда:"));
    ImageTexture = make<PictureBox>(w, "ImageTexture", 0, 136, 585, 129);

    fingerMarks = makeMarks(w, "Image", 63, kFingerTop, 20,
                            builtInPicture(QStringLiteral(":/res/finger.bmp")));
    nameEach(fingerMarks, Image1, Image2, Image3, Image4, Image5, Image6);
    Label3 = makeLabel(w, "Label3", 55, 120, QStringLiteral("1"));
    makeBigRed(Label3);
    Label4 = makeLabel(w, "Label4", 55, 260, QStringLiteral("6"));
    makeBigRed(Label4);

    muteMarks =
        makeMarks(w, "ImageX", 565, kMuteTop, 16, builtInPicture(QStringLiteral(":/res/mute.bmp")));
    nameEach(muteMarks, ImageX1, ImageX2, ImageX3, ImageX4, ImageX5, ImageX6);
    Label5 = makeLabel(w, "Label5", 88, 38, QString());
    Label6 = makeLabel(w, "Label6", 192, 125, QString());
    makeBigRed(Label6);

    // Lists, text fields, buttons and the panel lie above all of them.
    ComboBox1 = make<ComboBox>(w, "ComboBox1", 8, 54, 145, 21);
    for (std::string_view item : rootItems(NamingMode::Europe)) {
        ComboBox1->addItem(qs(item));
    }
    ComboBox1->setVisibleRowCount(12);
    ComboBox1->setRowHeight(13);

    ComboBox2 = make<ComboBox>(w, "ComboBox2", 8, 95, 145, 21);
    for (std::string_view item : ChordTypeItems) {
        ComboBox2->addItem(qs(item));
    }
    ComboBox2->setVisibleRowCount(19);
    ComboBox2->setRowHeight(13);

    Memo1 = make<Memo>(w, "Memo1", 8, 280, 577, 17);
    Memo1->setReadOnly(true);
    Memo1->setBorderless(true);
    Memo1->setFocusPolicy(Qt::StrongFocus);
    Memo1->setTabChangesFocus(true);
    {
        // The strip's background in the scroll-bar colour, its text black.
        QPalette palette = Memo1->palette();
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            palette.setColor(group, QPalette::Base, QColor(0xC8, 0xC8, 0xC8));
            palette.setColor(group, QPalette::Text, QColor(0x00, 0x00, 0x00));
        }
        Memo1->setPalette(palette);
    }

    BitBtn1 = make<GlyphButton>(w, "BitBtn1", 505, 304, 72, 25);
    BitBtn1->setText(QStringLiteral("&Выход"));
    BitBtn1->setGlyph(builtInPicture(QStringLiteral(":/res/glyph_exit.bmp")), 1);

    BitBtn2 = make<GlyphButton>(w, "BitBtn2", 112, 304, 153, 25);
    BitBtn2->setText(QStringLiteral("&Предыдущий"));
    BitBtn2->setGlyph(builtInPicture(QStringLiteral(":/res/glyph_prev.bmp")), 2);
    BitBtn2->setEnabled(false);

    BitBtn3 = make<GlyphButton>(w, "BitBtn3", 265, 304, 152, 25);
    BitBtn3->setText(QStringLiteral("&Следующий    "));
    BitBtn3->setGlyph(builtInPicture(QStringLiteral(":/res/glyph_next.bmp")), 2);
    BitBtn3->setGlyphRight(true);
    BitBtn3->setEnabled(false);

    BitBtn4 = make<PushButton>(w, "BitBtn4", 10, 10, 141, 25);
    BitBtn4->setText(qs(namingModeValues(NamingMode::Europe).caption));
    BitBtn4->setFont(bigBoldFont());
    setTextColour(BitBtn4, QColor(0x00, 0x00, 0xFF));
    BitBtn4->setToolTip(kModeHint);

    Button1 = make<PushButton>(w, "Button1", 424, 48, 153, 25);
    Button1->setText(kShowRuler);

    BitBtn5 = make<GlyphButton>(w, "BitBtn5", 424, 88, 153, 25);
    BitBtn5->setText(QStringLiteral("Настроить гитару"));
    BitBtn5->setGlyph(builtInPicture(QStringLiteral(":/res/glyph_tuner.bmp")), 2);

    BitBtn6 = make<GlyphButton>(w, "BitBtn6", 424, 8, 153, 25);
    BitBtn6->setText(QStringLiteral("О программе"));
    BitBtn6->setGlyph(builtInPicture(QStringLiteral(":/res/glyph_about.bmp")), 1);

    // The fingering list of the current chord; never shown.
    Memo2 = make<Memo>(w, "Memo2", 184, 272, 177, 25);
    Memo2->setTabChangesFocus(true);
    Memo2->hide();

    Panel1 = make<Panel>(w, "Panel1", 160, 8, 257, 105);
    QWidget* p = Panel1;
    Label7 = makeLabel(p, "Label7", 9, 1, QString());
    for (int k = 0; k < 6; ++k) {
        const QByteArray name = "Edit" + QByteArray::number(k + 1);
        LineEdit* field = make<LineEdit>(p, name.constData(), 103 + 24 * k, 48, 20, 21);
        field->setMaxLength(2);
        field->setToolTip(kFretHint);
        fretFields[static_cast<size_t>(k)] = field;
    }
    nameEach(fretFields, Edit1, Edit2, Edit3, Edit4, Edit5, Edit6);
    Label8 = makeLabel(
        p, "Label8", 8, 32,
        QStringLiteral("Струна:                     1      2      3      4      5      6"));
    Label9 = makeLabel(p, "Label9", 8, 55, QStringLiteral("Лад:"));
    Label10 = makeLabel(p, "Label10", 8, 80, QStringLiteral("Аккорды:"));
    Edit7 = make<LineEdit>(p, "Edit7", 103, 75, 140, 21);
    // The caption is spelled as the program has always written it; keep it so.
    Label11 = makeLabel(p, "Label11", 24, 8, QStringLiteral("Определение аккорда по аппликатуе"));

    // Inside the panel, too, the labels lie below the text fields.
    for (Label* label : {Label7, Label8, Label9, Label10, Label11}) {
        label->lower();
    }

    // Tab order.
    QWidget* chain[] = {ComboBox1, ComboBox2, Memo1,   BitBtn1, BitBtn2, BitBtn3,
                        BitBtn4,   Button1,   BitBtn5, BitBtn6, Memo2,   Edit1,
                        Edit2,     Edit3,     Edit4,   Edit5,   Edit6,   Edit7};
    for (size_t i = 1; i < std::size(chain); ++i) {
        setTabOrder(chain[i - 1], chain[i]);
    }
    // The first control in the tab order takes the focus when the window is
    // first activated.
    ComboBox1->setFocus(Qt::OtherFocusReason);
}

// Names for screen readers. Text labels are left to their own text, which is
// what they say.
void TForm1::nameControls() {
    using ladoris::LineEdit;
    ComboBox1->setAccessibleName(QStringLiteral("Основной тон"));
    ComboBox2->setAccessibleName(QStringLiteral("Вид аккорда"));
    Memo1->setAccessibleName(QStringLiteral("Состав аккорда"));
    BitBtn1->setAccessibleName(QStringLiteral("Выход"));
    BitBtn2->setAccessibleName(QStringLiteral("Предыдущая аппликатура"));
    BitBtn3->setAccessibleName(QStringLiteral("Следующая аппликатура"));
    BitBtn5->setAccessibleName(QStringLiteral("Настроить гитару"));
    BitBtn6->setAccessibleName(QStringLiteral("О программе"));
    nameCaptionButtons();
    // The lists are labelled by the captions in front of them (no mnemonic is
    // added: the captions hold no "&").
    Label1->setBuddy(ComboBox1);
    Label2->setBuddy(ComboBox2);
    // A stepping button that turns itself off hands the focus to the other one.
    ladoris::PushButton::makePartners(BitBtn2, BitBtn3);
    ImageTexture->setAccessibleName(QStringLiteral("Гриф"));
    describeFretboard();
    for (size_t k = 0; k < 6; ++k) {
        fingerMarks[k]->setAccessibleName(QStringLiteral("Метка струны %1").arg(k + 1));
        muteMarks[k]->setAccessibleName(QStringLiteral("Метка «не играет», струна %1").arg(k + 1));
    }
    Label3->setAccessibleName(QStringLiteral("Струна 1"));
    Label4->setAccessibleName(QStringLiteral("Струна 6"));
    Memo2->setAccessibleName(QStringLiteral("Список аппликатур"));
    Panel1->setAccessibleName(QStringLiteral("Определение аккорда по аппликатуре"));
    for (size_t k = 0; k < fretFields.size(); ++k) {
        fretFields[k]->setAccessibleName(QStringLiteral("Лад, струна %1").arg(k + 1));
    }
    Edit7->setAccessibleName(QStringLiteral("Найденные аккорды"));
}

void TForm1::nameCaptionButtons() {
    BitBtn4->setAccessibleName(QStringLiteral("Названия нот: ") + BitBtn4->text());
    Button1->setAccessibleName(Button1->text());
}

void TForm1::wireEvents() {
    using ladoris::ComboBox;
    using ladoris::connectGuarded;
    connectGuarded(ComboBox1, &ComboBox::changed, this, &TForm1::ComboBox1Change);
    connectGuarded(ComboBox2, &ComboBox::changed, this, &TForm1::ComboBox2Change);
    connectGuarded(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connectGuarded(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connectGuarded(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
    connectGuarded(BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn4Click);
    connectGuarded(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connectGuarded(BitBtn5, &QPushButton::clicked, this, &TForm1::BitBtn5Click);
    connectGuarded(BitBtn6, &QPushButton::clicked, this, &TForm1::BitBtn6Click);
    connectGuarded(Edit1, &QLineEdit::textChanged, this, &TForm1::Edit1Change);
    connectGuarded(Edit2, &QLineEdit::textChanged, this, &TForm1::Edit2Change);
    connectGuarded(Edit3, &QLineEdit::textChanged, this, &TForm1::Edit3Change);
    connectGuarded(Edit4, &QLineEdit::textChanged, this, &TForm1::Edit4Change);
    connectGuarded(Edit5, &QLineEdit::textChanged, this, &TForm1::Edit5Change);
    connectGuarded(Edit6, &QLineEdit::textChanged, this, &TForm1::Edit6Change);
}

// ---- creation and shutdown -------------------------------------------------

void TForm1::FormCreate() {
    ImageTexture->loadFromFile(kFretboardPicture);
}

void TForm1::closeEvent(QCloseEvent* event) {
    ladoris::Form::closeEvent(event);
    if (event->isAccepted()) {
        emit closed();
    }
}

void TForm1::BitBtn1Click() {
    close();
}

void TForm1::BitBtn5Click() {
    if (Form2 != nullptr) {
        Form2->showForm();
    }
}

void TForm1::BitBtn6Click() {
    if (Form3 != nullptr) {
        Form3->showForm();
    }
}

// ---- chord choice ----------------------------------------------------------

void TForm1::CBCText() {
    ladoris::ChordNotes = ladoris::chordNotesText(ComboBox1->itemIndex(), ComboBox2->itemIndex());
}

void TForm1::ComboBoxChange() {
    if (ComboBox1->itemIndex() == -1) {
        ComboBox1->setItemIndex(0);
    }
    if (ComboBox2->itemIndex() == -1) {
        ComboBox2->setItemIndex(0);
    }
    CBCText();
    Memo1->setText(qs(ladoris::summaryLine(utf8(ComboBox1->text()), utf8(ComboBox2->text()),
                                           ComboBox2->itemIndex(), ladoris::ChordNotes)));
}

void TForm1::ComboBox1Change() {
    ComboBoxChange();
    Label5->setText(qs(ladoris::NoteSolfege.at(static_cast<size_t>(ComboBox1->itemIndex()))));
    Label6->setText(QString());
    Memo2->clearLines();
    Applicature();
    Memo2Count();
}

void TForm1::ComboBox2Change() {
    ComboBoxChange();
    Label6->setText(QString());
    Memo2->clearLines();
    Applicature();
    Memo2Count();
}

void TForm1::Applicature() {
    const std::string fileName =
        ladoris::NoteLetters.at(static_cast<size_t>(ComboBox1->itemIndex())) + ".apl";
    std::string header = "*";
    header += ladoris::utf8ToCp1251(utf8(ComboBox2->text()));
    ladoris::LookupOutcome outcome = ladoris::LookupOutcome::Done;
    try {
        outcome = ladoris::applicature(".", fileName, header, [this](std::string_view lineBytes) {
            Memo2->appendLine(qs(ladoris::cp1251ToUtf8(lineBytes)));
        });
    } catch (...) {
        // A file that fails while it is read ends the handler here, before its
        // Memo2Count. The fretboard and the two buttons must still show what
        // Memo2 holds, never the previous chord's fingering under this chord's
        // name; a failure of that in turn stays behind the first one.
        try {
            Memo2Count();
        } catch (const ladoris::Error&) {
        }
        throw;
    }
    const std::string shortName = ladoris::shortRootName(utf8(ComboBox1->text()));
    if (outcome == ladoris::LookupOutcome::NoFile) {
        Label6->setText(qs(ladoris::noFileMessage(shortName)));
    } else if (outcome == ladoris::LookupOutcome::TooLong) {
        Label6->setText(qs(ladoris::tooLongMessage(shortName)));
    }
}

// ---- naming mode -----------------------------------------------------------

// The mode lives in the caption of BitBtn4: exactly "ЕВРОПА" is the European
// mode, anything else the American one.
ladoris::NamingMode TForm1::namingMode() const {
    return ladoris::namingModeFromCaption(utf8(BitBtn4->text())) == ladoris::NamingMode::Europe
               ? ladoris::NamingMode::Europe
               : ladoris::NamingMode::Usa;
}

void TForm1::BitBtn4Click() {
    using ladoris::NamingMode;
    const NamingMode target =
        namingMode() == NamingMode::Europe ? NamingMode::Usa : NamingMode::Europe;
    const ladoris::NamingModeValues& values = ladoris::namingModeValues(target);
    BitBtn4->setText(qs(values.caption));
    nameCaptionButtons();
    ladoris::applyNamingModeToNoteLetters(target);
    ComboBox1->replaceItem(10, qs(values.rootItem10));
    ComboBox1->replaceItem(11, qs(values.rootItem11));
    describeFretboard();
    if (Button1->text() == kHideRuler) {
        ImageTexture->loadFromFile(qs(values.ruler));
    }
}

// ---- fingering browser -----------------------------------------------------

template <class Change>
void TForm1::changeMarks(std::optional<int> shown, Change change) {
    shownFingering_ = shown;
    try {
        change();
    } catch (...) {
        describeFretboard();
        throw;
    }
    describeFretboard();
}

// The text comes from the line the marks were placed from, read as the browser
// reads it, so it says what the marks show. The stepping buttons carry it too:
// one of them has the focus after a step, and a screen reader speaks the
// focused control's new description. While the note ruler is shown, the
// fretboard and the ruler button also tell its notes.
void TForm1::describeFretboard() {
    std::optional<std::string> shown;
    if (shownFingering_) {
        shown = line(*shownFingering_);
    }
    const QString fingering = fretboardText(shown, shownFingering_.value_or(0), lineCount());
    const QString ruler = Button1->text() == kHideRuler ? rulerText() : QString();
    describe(ImageTexture, ruler.isEmpty() ? fingering : fingering + QStringLiteral(". ") + ruler);
    describe(BitBtn2, fingering);
    describe(BitBtn3, fingering);
    describe(Button1, ruler);
}

void TForm1::AccordPos(int index) {
    changeMarks(index, [this, index] { ladoris::AccordPos(*this, index); });
}
void TForm1::VisibleImage() {
    ladoris::VisibleImage(*this);
}
void TForm1::NoVisibleImage() {
    changeMarks(std::nullopt, [this] { ladoris::NoVisibleImage(*this); });
}
void TForm1::Memo2Count() {
    changeMarks(lineCount() >= 1 ? std::optional<int>(0) : std::nullopt,
                [this] { ladoris::Memo2Count(*this); });
}
void TForm1::BitBtn2Click() {
    changeMarks(ladoris::FingeringIndex - 1, [this] { ladoris::previousFingering(*this); });
}
void TForm1::BitBtn3Click() {
    changeMarks(ladoris::FingeringIndex + 1, [this] { ladoris::nextFingering(*this); });
}

void TForm1::Button1Click() {
    if (Button1->text() == kShowRuler) {
        Button1->setText(kHideRuler);
        nameCaptionButtons();
        describeFretboard();
        const bool europe = namingMode() == ladoris::NamingMode::Europe;
        // The Europe ruler is asked for as "t_europa.BMP" here; names are looked
        // up without regard to letter case.
        ImageTexture->loadFromFile(europe ? QStringLiteral("t_europa.BMP")
                                          : QStringLiteral("t_usa.bmp"));
    } else {
        Button1->setText(kShowRuler);
        nameCaptionButtons();
        describeFretboard();
        ImageTexture->loadFromFile(kFretboardPicture);
    }
}

int TForm1::lineCount() const {
    return Memo2->lineCount();
}

std::string TForm1::line(int index) const {
    return ladoris::utf8ToCp1251(utf8(Memo2->line(index)));
}

// The browser counts the strings from 1.
void TForm1::setFingerVisible(int string, bool visible) {
    fingerMarks[static_cast<size_t>(string - 1)]->setVisible(visible);
}

void TForm1::setFingerLeft(int string, int left) {
    ladoris::PictureBox* mark = fingerMarks[static_cast<size_t>(string - 1)];
    mark->move(left, mark->y());
}

void TForm1::setMuteVisible(int string, bool visible) {
    muteMarks[static_cast<size_t>(string - 1)]->setVisible(visible);
}
void TForm1::setPreviousEnabled(bool enabled) {
    BitBtn2->setEnabled(enabled);
}
void TForm1::setNextEnabled(bool enabled) {
    BitBtn3->setEnabled(enabled);
}

// ---- chord identification --------------------------------------------------

void TForm1::moveFocusWhenFull(ladoris::LineEdit* field, ladoris::LineEdit* next) {
    if (field->text().size() >= field->maxLength()) {
        next->setFocus(Qt::OtherFocusReason);
    }
}

void TForm1::Edit1Change() {
    Edit7->setText(QString());
    describe(Edit1, QString());  // back to the field's hint
    for (ladoris::LineEdit* field : {Edit2, Edit3, Edit4, Edit5, Edit6}) {
        field->setText(QString());
    }
    moveFocusWhenFull(Edit1, Edit2);
}

void TForm1::Edit2Change() {
    moveFocusWhenFull(Edit2, Edit3);
}
void TForm1::Edit3Change() {
    moveFocusWhenFull(Edit3, Edit4);
}
void TForm1::Edit4Change() {
    moveFocusWhenFull(Edit4, Edit5);
}
void TForm1::Edit5Change() {
    moveFocusWhenFull(Edit5, Edit6);
}

void TForm1::Edit6Change() {
    if (Edit6->text().size() < Edit6->maxLength()) {
        return;
    }
    Edit1->setFocus(Qt::OtherFocusReason);
    std::array<std::string, 6> fields;
    for (size_t k = 0; k < fields.size(); ++k) {
        fields[k] = ladoris::utf8ToCp1251(utf8(fretFields[k]->text()));
    }
    // The names are collected and the field's text is set once: a stray file
    // with countless matches must not rebuild it for each. The field keeps the
    // first maxLength characters, as appending name by name would leave it; a
    // failing file still leaves the names found before it.
    const QString before = Edit7->text();
    QString names = before;
    const auto show = [&] {
        names.truncate(Edit7->maxLength());
        if (names.size() > before.size()) {
            Edit7->setText(names);
        }
    };
    try {
        ladoris::identifyChord(".", ladoris::typedKey(fields), namingMode(),
                               [&](const std::string& name) {
                                   if (names.size() < Edit7->maxLength()) {
                                       names += qs(name);
                                   }
                               });
    } catch (...) {
        show();
        throw;
    }
    show();
    if (Edit7->text().isEmpty()) {
        Edit7->setText(kNotIdentified);
    }
    describeResult();
}

// The result is six Tab presses away from the field that has the focus after a
// scan; that field tells it, before its hint.
void TForm1::describeResult() {
    const QString result = Edit7->text();
    describe(Edit1, (result == kNotIdentified ? result : QStringLiteral("Найдено: ") + result) +
                        QStringLiteral(". ") + kFretHint);
}
