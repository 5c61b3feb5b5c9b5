#include "ui/fretboardview.h"

#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

#include "fingerings/fingeringline.h"
#include "platform/widgets/label.h"
#include "platform/widgets/look.h"
#include "platform/widgets/picturebox.h"
#include "platform/widgets/text.h"
#include "ui/boardmenu.h"

namespace ladoris {

namespace {

// ---- The geometry, in the window's pixels, right-handed --------------------
constexpr int kPictureTop = 136;
constexpr int kPictureHeight = 129;
constexpr int kFirstStringTop = 143;  // string s: the row of 20 from 143 + 20 (s - 1)
constexpr int kStringPitch = 20;
constexpr int kFretPitch = 35;
constexpr int kFingerLeftAtFret0 = 28;                      // the finger mark of fret f: 35 f + 28
constexpr int kColumnLeftAtFret0 = 21;                      // fret f's column: 35 f + 21
constexpr int kNutRight = kFretPitch + kColumnLeftAtFret0;  // fret 1's column starts here
constexpr int kFrets = 15;
constexpr int kFingerSide = 20;
constexpr int kMuteLeft = 565;
constexpr int kMuteTop = 145;
constexpr int kMuteSide = 16;
constexpr QPoint kString1Number(55, 120);
constexpr QPoint kString6Number(55, 260);
// Beside the nut, left of the open strings' names of a note ruler: the middle
// of the wood where the position and the place are printed; the position in
// string 1's row, the place down to string 6's.
constexpr int kLegendMiddle = 14;
constexpr int kPositionTop = kFirstStringTop + 1;
constexpr int kPlaceBottom = kFirstStringTop + 6 * kStringPitch - 1;
// Under the board, right of the "6": the strip of the hint.
constexpr QPoint kHintPlace(72, 266);
// The capo: a bar over the nut, right of a note ruler's open-string names
// (which end at 43) and left of fret 1's column (56), in the picture's pixels;
// its fret above the board, ending left of the "1".
constexpr QRect kCapoBar(45, 3, 11, 123);
constexpr int kCapoNumberRight = 51;
constexpr int kCapoNumberTop = 122;

constexpr int kWheelStep = 120;  // one notch of a wheel

int fingerLeft(int fret) {
    return kFretPitch * fret + kFingerLeftAtFret0;
}

// The left edge of a thing `width` wide that stands at `left` right-handed,
// drawn for a left-handed player.
int mirrored(int left, int width) {
    return FretboardView::kWidth - left - width;
}

// The picture as it is drawn for a left-handed player. The fretboard is
// mirrored pixel by pixel; a note ruler column by column, each column's picture
// kept, so that its note names stay readable.
QImage mirroredPicture(const QImage& picture, bool ruler) {
    if (picture.isNull()) {
        return picture;
    }
    // The board's width, as the box shows it; a narrower picture leaves the
    // rest empty, and that moves to the other side.
    QImage board(FretboardView::kWidth, picture.height(), QImage::Format_ARGB32_Premultiplied);
    board.fill(Qt::transparent);
    QPainter paint(&board);
    if (!ruler) {
        const int cut = picture.width() - FretboardView::kWidth;  // what lies past the board
        paint.drawImage(std::max(0, -cut), 0, picture.mirrored(true, false), std::max(0, cut), 0);
        return board;
    }
    for (const auto& [left, right] : FretboardView::columns()) {
        paint.drawImage(mirrored(left, right - left), 0, picture, left, 0, right - left, -1);
    }
    return board;
}

// Where a rectangle drawn on the picture stands for a left-handed player: moved
// as the picture under it is moved, so that it lies on the same wood.
QRect mirroredOnPicture(const QRect& r, bool ruler) {
    if (!ruler) {
        return QRect(mirrored(r.left(), r.width()), r.top(), r.width(), r.height());
    }
    for (const auto& [left, right] : FretboardView::columns()) {
        if (r.left() >= left && r.left() < right) {
            return r.translated(mirrored(left, right - left) - left, 0);
        }
    }
    return r;
}

}  // namespace

// The board's picture, with what the board prints beside the nut over it:
// plates of black text on white in a black frame, as the note ruler writes its
// names. The marks, which lie above the picture, cover them.
class FretboardPicture : public PictureBox {
  public:
    struct Plate {
        QRect rect;  // in the picture's pixels
        QString text;
        QFont font;
        bool operator==(const Plate&) const = default;
    };
    using PictureBox::PictureBox;

    void setPlates(std::vector<Plate> plates) {
        if (plates != plates_) {
            plates_ = std::move(plates);
            update();
        }
    }
    const std::vector<Plate>& plates() const { return plates_; }

    // The capo's bar, in the picture's pixels; none without a capo.
    void setCapoBar(std::optional<QRect> bar) {
        if (bar != capoBar_) {
            capoBar_ = bar;
            update();
        }
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        PictureBox::paintEvent(event);
        if (plates_.empty() && !capoBar_) {
            return;
        }
        QPainter p(this);
        if (capoBar_) {
            // A rubber-padded bar: black in a dark-grey frame, a grey line down
            // its middle where the metal shows.
            const QRect& bar = *capoBar_;
            p.fillRect(bar, Qt::black);
            p.setPen(Qt::darkGray);
            p.drawRect(bar.adjusted(0, 0, -1, -1));
            p.setPen(Qt::gray);
            p.drawLine(bar.center().x(), bar.top() + 2, bar.center().x(), bar.bottom() - 2);
        }
        for (const Plate& plate : plates_) {
            p.fillRect(plate.rect, Qt::white);
            p.setPen(Qt::black);
            p.drawRect(plate.rect.adjusted(0, 0, -1, -1));
            p.setFont(plate.font);
            p.drawText(plate.rect, Qt::AlignCenter, plate.text);
        }
    }

  private:
    std::vector<Plate> plates_;
    std::optional<QRect> capoBar_;
};

const QString& FretboardView::hintText() {
    static const QString text =
        QStringLiteral("Щелчок — прижать струну, правая кнопка — меню, F5 — сыграть");
    return text;
}

FretboardView::FretboardView(QWidget* window, BoardMenu* menu)
    : QObject(window), window_(window), menu_(menu) {
    picture_ = new FretboardPicture(window);
    picture_->setObjectName(QStringLiteral("ImageTexture"));
    picture_->setGeometry(0, kPictureTop, kWidth, kPictureHeight);

    const auto makeMarks = [window](const char* prefix, int left, int top, int side,
                                    const QString& picture) {
        const QImage image = builtInPicture(picture);
        std::array<PictureBox*, 6> marks{};
        for (int k = 0; k < 6; ++k) {
            auto* mark = new PictureBox(window);
            mark->setObjectName(QString::fromLatin1(prefix) + QString::number(k + 1));
            mark->setGeometry(left, top + kStringPitch * k, side, side);
            mark->setImage(image);
            mark->hide();
            marks[static_cast<size_t>(k)] = mark;
        }
        return marks;
    };
    fingerMarks_ = makeMarks("Image", fingerLeft(1), kFirstStringTop, kFingerSide,
                             QStringLiteral(":/res/finger.bmp"));
    const auto makeNumber = [window](const char* name, QPoint at, const QString& text) {
        auto* label = new Label(window);
        label->setObjectName(QString::fromLatin1(name));
        label->move(at);
        label->setText(text);
        setBigRed(label);
        return label;
    };
    string1_ = makeNumber("Label3", kString1Number, QStringLiteral("1"));
    string6_ = makeNumber("Label4", kString6Number, QStringLiteral("6"));
    muteMarks_ =
        makeMarks("ImageX", kMuteLeft, kMuteTop, kMuteSide, QStringLiteral(":/res/mute.bmp"));
    hint_ = new Label(window);
    hint_->setObjectName(QStringLiteral("BoardHint"));
    hint_->move(kHintPlace);
    hint_->setText(hintText());
    hint_->hide();
    capoLabel_ = new Label(window);
    capoLabel_->setObjectName(QStringLiteral("CapoLabel"));
    capoLabel_->setAccessibleName(QStringLiteral("Каподастр"));
    capoLabel_->hide();

    // For screen readers.
    picture_->setAccessibleName(QStringLiteral("Гриф"));
    picture_->setWhatsThis(hintText());  // read as the board's help text
    for (size_t k = 0; k < 6; ++k) {
        fingerMarks_[k]->setAccessibleName(QStringLiteral("Метка струны %1").arg(k + 1));
        muteMarks_[k]->setAccessibleName(QStringLiteral("Метка «не играет», струна %1").arg(k + 1));
    }
    string1_->setAccessibleName(QStringLiteral("Струна 1"));
    string6_->setAccessibleName(QStringLiteral("Струна 6"));

    // The picture and its marks take clicks, the wheel and the pointer, and
    // show the pointing hand; the picture itself takes no focus, so that a
    // click leaves the focus where it was. The string numbers lie over the
    // picture; a click, the wheel or a right click there is the board's beneath
    // them ("6" covers the bottom of string 6's row).
    std::vector<QWidget*> parts = {picture_};
    parts.insert(parts.end(), fingerMarks_.begin(), fingerMarks_.end());
    parts.insert(parts.end(), muteMarks_.begin(), muteMarks_.end());
    for (QWidget* part : parts) {
        part->installEventFilter(this);
        part->setMouseTracking(true);
        part->setCursor(Qt::PointingHandCursor);
    }
    for (Label* number : {string1_, string6_}) {
        number->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // Delete and Ctrl+C are the board's own keys; a cleared board prints its
    // legend, and "Для левши" mirrors it.
    picture_->addActions({menu_->clearAction(), menu_->copyChordProAction()});
    connect(menu_, &BoardMenu::clearAsked, this, &FretboardView::markUsed);
    connect(menu_, &BoardMenu::leftHandedChanged, this, &FretboardView::mirror);
}

PictureBox* FretboardView::picture() const {
    return picture_;
}

void FretboardView::showCapo(int fret) {
    if (fret < 0 || fret > MainWindowModel::kHighestCapo) {
        return;
    }
    capo_ = fret;
    if (fret > 0) {
        capoLabel_->setText(QStringLiteral("%1 лад").arg(fret));
    }
    capoLabel_->setVisible(fret > 0);
    placeCapo();
}

void FretboardView::placeCapo() {
    if (capo_ == 0) {
        picture_->setCapoBar(std::nullopt);
        return;
    }
    picture_->setCapoBar(leftHanded_ ? mirroredOnPicture(kCapoBar, loadedIsRuler_) : kCapoBar);
    const int width = capoLabel_->width();
    const int left = kCapoNumberRight - width;
    capoLabel_->move(leftHanded_ ? mirrored(left, width) : left, kCapoNumberTop);
}

void FretboardView::takeKeys(QWidget* previous, QWidget* next,
                             std::initializer_list<QWidget*> menuKeyOnly) {
    previous_ = previous;
    next_ = next;
    menuKeyOnly_.assign(menuKeyOnly.begin(), menuKeyOnly.end());
    for (QWidget* w : {previous, next}) {
        w->installEventFilter(this);
        w->addActions({menu_->clearAction(), menu_->copyChordProAction()});
    }
    for (QWidget* w : menuKeyOnly) {
        w->installEventFilter(this);
    }
}

// ---- geometry -------------------------------------------------------------

std::optional<BoardCell> FretboardView::cellAt(QPoint at, bool leftHanded) {
    int x = at.x();
    const int y = at.y();
    if (leftHanded) {
        x = kWidth - 1 - x;
    }
    if (x < 0 || x >= kWidth || y < kFirstStringTop || y >= kFirstStringTop + 6 * kStringPitch) {
        return std::nullopt;
    }
    const int string = (y - kFirstStringTop) / kStringPitch + 1;
    if (x < kNutRight) {
        return BoardCell{string, 0};
    }
    const int fret = (x - kColumnLeftAtFret0) / kFretPitch;
    if (fret > kFrets) {
        return std::nullopt;
    }
    return BoardCell{string, fret};
}

std::vector<std::pair<int, int>> FretboardView::columns() {
    std::vector<std::pair<int, int>> columns = {{0, kNutRight}};
    for (int fret = 1; fret <= kFrets; ++fret) {
        const int left = kFretPitch * fret + kColumnLeftAtFret0;
        columns.emplace_back(left, left + kFretPitch);
    }
    columns.emplace_back(columns.back().second, kWidth);
    return columns;
}

// ---- what it shows ----------------------------------------------------------

void FretboardView::showFrets(const std::array<int, 6>& frets) {
    frets_ = frets;
    for (size_t k = 0; k < frets.size(); ++k) {
        PictureBox* finger = fingerMarks_[k];
        const bool fretted = frets[k] != kOpenString && frets[k] != kMutedString;
        if (fretted) {
            const int left = fingerLeft(frets[k]);
            finger->move(leftHanded_ ? mirrored(left, finger->width()) : left, finger->y());
        }
        finger->setVisible(fretted);
        muteMarks_[k]->setVisible(frets[k] == kMutedString);
    }
}

void FretboardView::showLegend(const QString& position, const QString& place) {
    position_ = position;
    place_ = place;
    placeLegend();
}

void FretboardView::markUsed() {
    if (!used_) {
        used_ = true;
        placeLegend();
    }
}

QStringList FretboardView::legend() const {
    QStringList texts;
    for (const FretboardPicture::Plate& plate : picture_->plates()) {
        texts << QString(plate.text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    return texts;
}

// The position in bold, the place one word a line ("31", "из", "576"): the
// wood left of a note ruler's open-string names is 28 pixels wide.
void FretboardView::placeLegend() {
    std::vector<FretboardPicture::Plate> plates;
    const auto plate = [&](const QString& text, const QFont& font, int top, bool fromBottom) {
        const QFontMetrics metrics(font);
        const QStringList lines = text.split(QLatin1Char(' '));
        int width = 0;
        for (const QString& line : lines) {
            width = std::max(width, metrics.horizontalAdvance(line));
        }
        const int w = width + 4;
        const int h = static_cast<int>(lines.size()) * metrics.height() + 2;
        QRect r(std::max(1, kLegendMiddle - w / 2), (fromBottom ? top - h : top) - kPictureTop, w,
                h);
        if (leftHanded_) {
            r = mirroredOnPicture(r, loadedIsRuler_);
        }
        plates.push_back({r, lines.join(QLatin1Char('\n')), font});
    };
    if (used_ && !position_.isEmpty()) {
        plate(position_, uiFont(14, true), kPositionTop, false);
    }
    if (used_ && !place_.isEmpty()) {
        plate(place_, defaultFont(), kPlaceBottom, true);
    }
    picture_->setPlates(std::move(plates));
}

void FretboardView::placeHint() {
    hint_->move(leftHanded_ ? mirrored(kHintPlace.x(), hint_->width()) : kHintPlace.x(),
                kHintPlace.y());
}

void FretboardView::loadPicture(std::string_view name, bool ruler) {
    picture_->loadFromFile(qs(name));  // a failure keeps the picture shown
    loaded_ = picture_->image();
    loadedIsRuler_ = ruler;
    showPicture();
}

void FretboardView::showImage(const QImage& image, bool ruler) {
    picture_->setImage(image);
    loaded_ = image;
    loadedIsRuler_ = ruler;
    showPicture();
}

void FretboardView::showPicture() {
    if (leftHanded_) {
        picture_->setImage(mirroredPicture(loaded_, loadedIsRuler_));
    } else if (picture_->image().constBits() != loaded_.constBits()) {
        picture_->setImage(loaded_);
    }
    placeLegend();
    placeCapo();
}

void FretboardView::mirror(bool on) {
    if (on == leftHanded_) {
        return;
    }
    leftHanded_ = on;
    if (on) {
        used_ = true;
    }
    // The string numbers and the mute marks stand at the mirrors of their places.
    for (QWidget* w : {static_cast<QWidget*>(string1_), static_cast<QWidget*>(string6_)}) {
        w->move(mirrored(w->x(), w->width()), w->y());
    }
    for (PictureBox* mute : muteMarks_) {
        mute->move(mirrored(mute->x(), mute->width()), mute->y());
    }
    placeHint();
    showPicture();  // the legend and the capo with it
    showFrets(frets_);
}

// ---- what the user does -----------------------------------------------------

bool FretboardView::isBoardPart(const QWidget* widget) const {
    return widget == picture_ ||
           std::find(fingerMarks_.begin(), fingerMarks_.end(), widget) != fingerMarks_.end() ||
           std::find(muteMarks_.begin(), muteMarks_.end(), widget) != muteMarks_.end();
}

void FretboardView::click(QWidget* on, QPoint at) {
    const auto mute = std::find(muteMarks_.begin(), muteMarks_.end(), on);
    std::optional<BoardCell> cell;
    if (mute != muteMarks_.end()) {
        cell = BoardCell{static_cast<int>(mute - muteMarks_.begin()) + 1, 0};  // as at the nut
    } else {
        cell = cellAt(at, leftHanded_);
    }
    if (!cell) {
        return;  // off the strings
    }
    markUsed();
    emit cellClicked(*cell);
}

void FretboardView::ask(BoardMove move) {
    markUsed();
    emit moveAsked(move);
}

void FretboardView::wheel(int delta, bool shift) {
    // A wheel turned away from the user goes back, towards the user on.
    wheelRest_ += delta;
    while (std::abs(wheelRest_) >= kWheelStep) {
        const bool back = wheelRest_ > 0;
        wheelRest_ += back ? -kWheelStep : kWheelStep;
        if (shift) {
            ask(back ? BoardMove::LowerPosition : BoardMove::HigherPosition);
        } else {
            ask(back ? BoardMove::Previous : BoardMove::Next);
        }
    }
}

bool FretboardView::keyPressed(int key, Qt::KeyboardModifiers modifiers) {
    switch (key) {
        case Qt::Key_PageDown:
            ask(BoardMove::HigherPosition);
            return true;
        case Qt::Key_PageUp:
            ask(BoardMove::LowerPosition);
            return true;
        case Qt::Key_Home:
            ask(BoardMove::First);
            return true;
        case Qt::Key_End:
            ask(BoardMove::Last);
            return true;
        case Qt::Key_F10:
            if (modifiers != Qt::ShiftModifier) {
                return false;
            }
            [[fallthrough]];
        case Qt::Key_Menu:
            openMenu(picture_->mapToGlobal(picture_->rect().center()));
            return true;
        default:
            return false;
    }
}

void FretboardView::openMenu(const QPoint& globalPos) {
    menu_->openAt(globalPos);
}

// The hint shows while the pointer moves over the board: not when the window
// merely appears under a pointer at rest.
void FretboardView::pointerAt(QPoint at) {
    if (pointer_ && *pointer_ != at && hint_->isHidden()) {
        placeHint();
        hint_->show();
    }
    pointer_ = at;
}

bool FretboardView::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    const bool onBoard = isBoardPart(widget);
    const bool stepButton = widget != nullptr && (widget == previous_ || widget == next_);
    switch (event->type()) {
        // The second press of a double click comes as a double click: it is a
        // click on the board all the same (twice on a fret opens the string again).
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* press = static_cast<QMouseEvent*>(event);
            if (onBoard && press->button() == Qt::LeftButton) {
                const QPoint at = widget->mapTo(window_, press->position().toPoint());
                click(widget, at);
                return true;
            }
            break;
        }
        case QEvent::MouseMove:
            if (onBoard) {
                pointerAt(
                    widget->mapTo(window_, static_cast<QMouseEvent*>(event)->position().toPoint()));
            }
            break;
        case QEvent::Enter:
            if (onBoard && !pointer_) {
                pointer_ =
                    widget->mapTo(window_, static_cast<QEnterEvent*>(event)->position().toPoint());
            }
            break;
        case QEvent::Leave:
            // Onto another part of the board, the move that comes with it shows
            // the hint again before anything is painted.
            if (onBoard) {
                hint_->hide();
            }
            break;
        case QEvent::Wheel: {
            auto* turn = static_cast<QWheelEvent*>(event);
            if (onBoard) {
                const QPoint delta = turn->angleDelta();
                wheel(delta.y() != 0 ? delta.y() : delta.x(),
                      turn->modifiers().testFlag(Qt::ShiftModifier));
                return true;
            }
            break;
        }
        case QEvent::KeyPress: {
            auto* press = static_cast<QKeyEvent*>(event);
            const bool menuKey =
                press->key() == Qt::Key_Menu ||
                (press->key() == Qt::Key_F10 && press->modifiers() == Qt::ShiftModifier);
            if (stepButton || onBoard || menuKey) {
                return keyPressed(press->key(), press->modifiers());
            }
            break;
        }
        case QEvent::ContextMenu: {
            auto* menuEvent = static_cast<QContextMenuEvent*>(event);
            if (onBoard || stepButton) {
                openMenu(menuEvent->reason() == QContextMenuEvent::Mouse
                             ? menuEvent->globalPos()
                             : picture_->mapToGlobal(picture_->rect().center()));
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace ladoris
