// The main window's controls as the window is first shown: positions, sizes,
// texts, fonts, pictures, stacking and tab order; their names for screen
// readers; and which handler each event runs.
#include <QPalette>
#include <QThread>

#include "platform/widgets/buttons.h"
#include "platform/widgets/combobox.h"
#include "platform/widgets/errorbox.h"
#include "platform/widgets/label.h"
#include "platform/widgets/lineedit.h"
#include "platform/widgets/look.h"
#include "platform/widgets/memo.h"
#include "platform/widgets/panel.h"
#include "platform/widgets/picturebox.h"
#include "platform/widgets/text.h"
#include "platform/widgets/usersettings.h"
#include "theory/theory.h"
#include "ui/boardmenu.h"
#include "ui/form1.h"
#include "ui/fretboardview.h"
#include "ui/namesform.h"

using ladoris::qs;

namespace {

const QString kModeHint =
    QStringLiteral("ЕВРОПА : В-  си.бемоль, Н-си \r\nСША:         Вb-си.бемоль, В-си");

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

// Gives the six named members the controls of `all`, string 1 first.
template <class W, class... Named>
void nameEach(const std::array<W*, 6>& all, Named*&... named) {
    static_assert(sizeof...(Named) == 6);
    size_t k = 0;
    ((named = all[k++]), ...);
}

}  // namespace

TForm1::TForm1(const ladoris::OpenPitch& tuning, ladoris::UserSettings& settings,
               ladoris::tunings::Places places)
    : ladoris::Form(true), model_(".", tuning), settings_(settings), places_(std::move(places)) {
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
    // As the user left the board: drawn for a left-handed player or not, and
    // the capo where it was.
    boardMenu_->checkLeftHanded(settings_.leftHanded());
    model_.setCapo(settings_.capo());
    board_->showCapo(model_.capo());
    boardMenu_->checkCapo(model_.capo());
    boardMenu_->showTuning(model_.tuning());
    showTitle();
}

TForm1::~TForm1() {
    if (maker_ != nullptr) {
        maker_->wait();  // its end, posted to this window, goes with it
        delete maker_;
    }
}

void TForm1::buildControls() {
    using namespace ladoris;
    QWidget* w = this;

    // Labels and pictures on the window, in painting order (a later one covers
    // an earlier one where they overlap).
    Label1 = makeLabel(w, "Label1", 8, 38, QStringLiteral("Основной тон:"));
    Label2 = makeLabel(w, "Label2", 8, 79, QStringLiteral("Вид аккорда:"));
    // The fretboard: ImageTexture, Image1 to Image6, Label3, Label4, ImageX1
    // to ImageX6. The board's menu comes first: the board opens it and takes
    // its Delete and Ctrl+C.
    boardMenu_ = new BoardMenu(w);
    board_ = new FretboardView(w, boardMenu_);
    ImageTexture = board_->picture();
    fingerMarks = board_->fingerMarks();
    nameEach(fingerMarks, Image1, Image2, Image3, Image4, Image5, Image6);
    Label3 = board_->string1();
    Label4 = board_->string6();
    muteMarks = board_->muteMarks();
    nameEach(muteMarks, ImageX1, ImageX2, ImageX3, ImageX4, ImageX5, ImageX6);
    Label5 = makeLabel(w, "Label5", 88, 38, QString());
    Label6 = makeLabel(w, "Label6", 192, 125, QString());
    setBigRed(Label6);
    // The lookup's message lies over the picture; a click, the wheel or a right
    // click there is the board's beneath it.
    Label6->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Lists, text fields, buttons and the panel lie above all of them.
    ComboBox1 = make<ComboBox>(w, "ComboBox1", 8, 54, 145, 21);
    for (std::string_view item : model_.rootItems()) {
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
    BitBtn4->setText(qs(model_.modeCaption()));
    BitBtn4->setFont(bigBoldFont());
    setTextColour(BitBtn4, QColor(0x00, 0x00, 0xFF));
    BitBtn4->setToolTip(kModeHint);

    Button1 = make<PushButton>(w, "Button1", 424, 48, 153, 25);
    Button1->setText(qs(model_.rulerCaption()));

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
        field->setToolTip(qs(kFretHint));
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
    describeFretboard();  // the board names its own controls
    Memo2->setAccessibleName(QStringLiteral("Список аппликатур"));
    Panel1->setAccessibleName(QStringLiteral("Определение аккорда по аппликатуре"));
    for (size_t k = 0; k < fretFields.size(); ++k) {
        fretFields[k]->setAccessibleName(QStringLiteral("Лад, струна %1").arg(k + 1));
    }
    Edit7->setAccessibleName(QStringLiteral("Найденные аккорды"));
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

    // The fretboard: its mouse, wheel and keys, and those of the step buttons.
    // The lists have no menu of their own: the menu key there opens the
    // board's, so that it can be had before any fingering is shown.
    using ladoris::FretboardView;
    board_->takeKeys(BitBtn2, BitBtn3, {ComboBox1, ComboBox2});
    connectGuarded(board_, &FretboardView::cellClicked, this, &TForm1::boardClick);
    connectGuarded(board_, &FretboardView::moveAsked, this, &TForm1::boardMove);
    // The board's menu, whose items are also the window's keys.
    using ladoris::BoardMenu;
    connectGuarded(boardMenu_, &BoardMenu::clearAsked, this, &TForm1::clearBoard);
    connectGuarded(boardMenu_, &BoardMenu::strumAsked, this, &TForm1::strumBoard);
    connectGuarded(boardMenu_, &BoardMenu::pickAsked, this, &TForm1::pickBoard);
    connectGuarded(boardMenu_, &BoardMenu::namesAsked, this, &TForm1::showNames);
    connectGuarded(boardMenu_, &BoardMenu::saveDiagramAsked, this, &TForm1::saveDiagram);
    connectGuarded(boardMenu_, &BoardMenu::saveSheetAsked, this, &TForm1::saveSheet);
    connectGuarded(boardMenu_, &BoardMenu::printAsked, this, &TForm1::printSheet);
    connectGuarded(boardMenu_, &BoardMenu::copyChordProAsked, this, &TForm1::copyChordPro);
    connectGuarded(boardMenu_, &BoardMenu::leftHandedChanged, this, &TForm1::leftHandedChange);
    connectGuarded(boardMenu_, &BoardMenu::tuningAsked, this, &TForm1::chooseTuning);
    connectGuarded(boardMenu_, &BoardMenu::customTuningAsked, this, &TForm1::CustomTuningClick);
    connectGuarded(boardMenu_, &BoardMenu::capoAsked, this, &TForm1::setCapo);
}
