// Tunings and the capo from the fretboard's menu, through the real main window
// on the data folders the build writes: the program moves to the tuning's
// folder and works there as if started there, makes a tuning of the user's own
// in the user's data folder (or says why it cannot), puts a capo on, says in
// its title what is in force and keeps it in the settings. The window and its
// items are found by their object names, as a user's script finds them; what
// is played goes through SDL's disk driver.
#include <QAction>
#include <QActionGroup>
#include <QDialogButtonBox>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>

#include <filesystem>

#include "diskplay.h"
#include "fingerings/foldertuning.h"
#include "mainwindow_test.h"
#include "platform/audio/wavedevice.h"
#include "tunings/tuningfolder.h"
#include "ui/fretboardview.h"
#include "ui/tuningdialog.h"

namespace fs = std::filesystem;

namespace {

const QString kData = QStringLiteral(LADORIS_DATA_DIR);

QString canonical(const QString& path) {
    return QDir(path).canonicalPath();
}

}  // namespace

class TuningsTest : public MainWindowTest {
    Q_OBJECT
  private:
    QTemporaryDir out_;
    std::unique_ptr<QTemporaryDir> userData_;

    ladoris::tunings::Places places() const {
        return {fs::path(LADORIS_DATA_DIR), fs::path(userData_->path().toStdString())};
    }

    // Starts the program's windows in `folder`, as the program body does there.
    void startIn(const QString& folder) {
        QVERIFY(QDir::setCurrent(folder));
        start(places(), ladoris::readFolderTuning().openPitch);
    }

    // The main window, found as a script finds it.
    static QWidget* mainWindow() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("Form1")) {
                return w;
            }
        }
        return nullptr;
    }
    static QAction* item(const char* name) {
        QWidget* window = mainWindow();
        return window == nullptr ? nullptr : window->findChild<QAction*>(QLatin1String(name));
    }
    // Chooses a menu item as the user does: the menu's action triggered.
    static void choose(const char* name) {
        QAction* action = item(name);
        QVERIFY2(action != nullptr, name);
        QVERIFY2(action->isEnabled(), name);
        action->trigger();
    }
    // The checked item among those of `anyItem`'s group; empty for none.
    static QString checkedText(const char* anyItem) {
        const QAction* checked = item(anyItem)->actionGroup()->checkedAction();
        return checked == nullptr ? QString() : checked->text();
    }
    static QString checkedTuning() { return checkedText("TuningAction_standard"); }
    static QString checkedCapo() { return checkedText("CapoAction0"); }

    ladoris::TuningDialog* openCustomTuning() {
        choose("CustomTuningAction");
        auto* dialog = mainWindow()->findChild<ladoris::TuningDialog*>("TuningDialog");
        return dialog != nullptr && dialog->isVisible() ? dialog : nullptr;
    }
    // Types `text` into the dialog's field and presses OK.
    static void enter(ladoris::TuningDialog* dialog, const QString& text) {
        auto* edit = dialog->findChild<QLineEdit*>("TuningEdit");
        QVERIFY(edit != nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }

    // The open notes of the strings, string 6 first ("D A D G H E"), as the
    // note ruler's description tells them.
    QString rulerOpenNotes() const {
        QStringList found;
        for (const QString& part :
             f_->ImageTexture->accessibleDescription().split(QStringLiteral(". "))) {
            if (part.startsWith(QStringLiteral("струна "))) {
                found.prepend(part.section(QStringLiteral("открытая "), 1).section(',', 0, 0));
            }
        }
        return found.join(' ');
    }

    // The frequencies of `midis` against those of `others` in what was played
    // to `path`, from `after` seconds past its first sound for 0.8 s: the
    // weakest of the first over the strongest of the second.
    static double strengthOver(const QString& path, std::initializer_list<int> midis,
                               std::initializer_list<int> others, double after = 0.15) {
        QList<qint16> samples;
        qsizetype onset = 0;
        const bool heard = QTest::qWaitFor(
            [&] {
                samples = diskplay::samplesIn(path);
                onset = diskplay::onset(samples);
                return onset < samples.size() &&
                       samples.size() - onset > static_cast<qsizetype>((after + 0.9) * 44100);
            },
            15000);
        if (!heard) {
            return 0.0;
        }
        const double from = static_cast<double>(onset) / 44100 + after;
        double weakest = 1e300;
        for (const int midi : midis) {
            weakest = std::min(
                weakest, diskplay::magnitudeAt(samples, from, from + 0.8, diskplay::midiHz(midi)));
        }
        double strongest = 1e-9;
        for (const int midi : others) {
            strongest = std::max(strongest, diskplay::magnitudeAt(samples, from, from + 0.8,
                                                                  diskplay::midiHz(midi)));
        }
        return weakest / strongest;
    }

    QString playedTo(const char* name) {
        const QString path = out_.filePath(QLatin1String(name));
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(path));
        return path;
    }

  private slots:
    void initTestCase() {
        MainWindowTest::initTestCase();
        QVERIFY(out_.isValid());
        qputenv("SDL_AUDIODRIVER", "disk");
    }
    void init() {
        MainWindowTest::init();
        userData_ = std::make_unique<QTemporaryDir>();
        QVERIFY(userData_->isValid());
    }

    // The two submenus follow "Для левши" after a separator; their items are
    // there as soon as the menu is, the tuning in force and "Без каподастра"
    // checked.
    void theMenusItems() {
        startIn(kData);
        QMenu* menu = f_->boardMenu();
        const QList<QAction*> top = menu->actions();
        const qsizetype left = top.indexOf(f_->leftHandedAction());
        QVERIFY(left >= 0 && left + 3 < top.size());
        QVERIFY(top[left + 1]->isSeparator());
        QCOMPARE(top[left + 2]->text(), QStringLiteral("Строй"));
        QCOMPARE(top[left + 3]->text(), QStringLiteral("Каподастр"));
        const auto texts = [](const QMenu* m) {
            QStringList out;
            for (const QAction* a : m->actions()) {
                out << (a->isSeparator() ? QStringLiteral("-") : a->text());
            }
            return out;
        };
        QCOMPARE(texts(top[left + 2]->menu()),
                 (QStringList{"Стандартный строй", "Строй Drop D", "Строй Double Drop D",
                              "Строй DADGAD", "Строй Open D", "Строй Open G", "Строй Open E",
                              "Строй на полтона ниже (E♭)", "Строй на тон ниже (D Standard)",
                              "Строй Drop C", "-", "Свой строй…"}));
        QStringList capo{"Без каподастра"};
        for (int fret = 1; fret <= 12; ++fret) {
            capo << QStringLiteral("%1 лад").arg(fret);
        }
        QCOMPARE(texts(top[left + 3]->menu()), capo);
        QCOMPARE(checkedTuning(), QStringLiteral("Стандартный строй"));
        QCOMPARE(checkedCapo(), QStringLiteral("Без каподастра"));
        QCOMPARE(mainWindow()->windowTitle(), QStringLiteral("Ладорис"));
        QVERIFY(item("TuningAction_drop-d")->actionGroup()->isExclusive());
        QVERIFY(item("CapoAction2")->actionGroup()->isExclusive());
        QCOMPARE(boxes_.size(), 0);
    }

    // "Строй Drop D": the program works in the drop D folder as if started
    // there; the chord chosen stays chosen and is looked up afresh, from its
    // first fingering; the fret fields and the result keep their text.
    void aShippedTuningFromTheMenu() {
        startIn(kData);
        pick(f_->ComboBox1, 2);  // D major
        f_->BitBtn3->click();
        f_->Edit1->setFocus();
        type("000100020399");
        const QString result = f_->Edit7->text();
        QVERIFY(!result.isEmpty());
        const QString summary = f_->Memo1->text();
        f_->Button1->click();  // the note ruler
        QCOMPARE(rulerOpenNotes(), QStringLiteral("E A D G H E"));

        choose("TuningAction_drop-d");
        QCOMPARE(canonical(QDir::currentPath()), canonical(kData + "/drop-d"));
        QCOMPARE(mainWindow()->windowTitle(), QStringLiteral("Ладорис — Drop D"));
        QCOMPARE(checkedTuning(), QStringLiteral("Строй Drop D"));
        QCOMPARE(rulerOpenNotes(), QStringLiteral("D A D G H E"));
        QCOMPARE(f_->model().tuning(), (ladoris::OpenPitch{64, 59, 55, 50, 45, 38}));
        // The drop D folder's own D major, its first fingering shown.
        QFile dropD(kData + "/drop-d/D.apl");
        QVERIFY(dropD.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromLatin1(dropD.readAll()).split("\r\n");
        const qsizetype header = lines.indexOf(QString::fromLatin1("*\xEC\xE0\xE6\xEE\xF0"));
        QVERIFY(header >= 0);
        QCOMPARE(f_->Memo2->lines().first(), lines[header + 1]);
        QCOMPARE(f_->model().shownFingering(), 0);
        QVERIFY(!f_->BitBtn2->isEnabled());
        QCOMPARE(f_->Memo1->text(), summary);
        QCOMPARE(f_->Edit7->text(), result);
        QCOMPARE(f_->Edit1->text(), QStringLiteral("00"));
        // The ruler shown is the drop D folder's.
        QImage ruler;
        QVERIFY(ruler.load(kData + "/drop-d/t_europa.bmp"));
        QCOMPARE(f_->ImageTexture->image().convertToFormat(QImage::Format_RGB32),
                 ruler.convertToFormat(QImage::Format_RGB32));
        // The tuning is kept for the next start.
        QCOMPARE(ladoris::UserSettings().tuning(),
                 (std::optional<ladoris::OpenPitch>{{64, 59, 55, 50, 45, 38}}));

        // Back to standard tuning.
        choose("TuningAction_standard");
        QCOMPARE(canonical(QDir::currentPath()), canonical(kData));
        QCOMPARE(mainWindow()->windowTitle(), QStringLiteral("Ладорис"));
        QCOMPARE(rulerOpenNotes(), QStringLiteral("E A D G H E"));
        QCOMPARE(boxes_.size(), 0);
    }

    // F5 on "02 03 02 00 00 00" in drop D strums D2 on string 6, and the
    // tuner's strings are the folder's.
    void dropDSoundsItsOpenD() {
        startIn(kData);
        playedTo("dropd-tuner.raw");  // the tuner's device, should it open one
        Form2 = new TForm2(*settings_);
        Form2->FormCreate();
        const QString played = playedTo("dropd.raw");
        choose("TuningAction_drop-d");
        QCOMPARE(Form2->tuning(), (ladoris::OpenPitch{64, 59, 55, 50, 45, 38}));
        f_->Edit1->setFocus();
        type("020302000000");
        QTest::keyClick(f_, Qt::Key_F5);
        // D2 is there, E2 (string 6 in standard tuning) is not.
        QVERIFY(strengthOver(played, {38}, {40}) > 10);
        QCOMPARE(boxes_.size(), 0);
    }

    // "Свой строй…": open C made into the user's data folder, with a progress
    // dialog while it takes long, the window going on meanwhile; then used
    // again without being made.
    void aTuningOfOnesOwn() {
        startIn(kData);
        pick(f_->ComboBox1, 0);  // C major
        ladoris::TuningDialog* dialog = openCustomTuning();
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->findChild<QLineEdit*>("TuningEdit")->text(),
                 QStringLiteral("E2 A2 D3 G3 B3 E4"));
        enter(dialog, QStringLiteral("C2 G2 C3 G3 C4 E4"));
        QVERIFY(!dialog->isVisible());
        QVERIFY(f_->makingTuning());
        QVERIFY(!item("TuningAction_drop-d")->isEnabled());  // one make at a time
        QVERIFY(!item("CustomTuningAction")->isEnabled());
        // It takes a second or more: the progress shows, and the window takes
        // the user's keys meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(f_->findChild<QProgressDialog*>("TuningProgress") != nullptr &&
                                     f_->findChild<QProgressDialog*>("TuningProgress")->isVisible(),
                                 5000);
        QTest::keyClick(f_->ComboBox2, Qt::Key_Down);
        QCOMPARE(f_->ComboBox2->itemIndex(), 1);
        QCOMPARE(f_->Memo1->text().left(3), QStringLiteral("Cm "));
        QTest::keyClick(f_->ComboBox2, Qt::Key_Up);  // back to C major
        QVERIFY(f_->makingTuning());
        QTRY_VERIFY_WITH_TIMEOUT(!f_->makingTuning(), 60000);
        QCOMPARE(f_->findChild<QProgressDialog*>("TuningProgress"), nullptr);
        QCOMPARE(boxes_.size(), 0);

        const QString folder = userData_->path() + "/tunings/C2-G2-C3-G3-C4-E4";
        QCOMPARE(canonical(QDir::currentPath()), canonical(folder));
        QCOMPARE(f_->Memo2->lines().first(), QStringLiteral("00 00 00 00 00 00"));
        QCOMPARE(mainWindow()->windowTitle(), QStringLiteral("Ладорис — C2 G2 C3 G3 C4 E4"));
        QCOMPARE(checkedTuning(), QString());  // not a shipped tuning
        QVERIFY(item("TuningAction_drop-d")->isEnabled());

        // Asked again, the folder is taken as it is.
        choose("TuningAction_standard");
        const QDateTime made = QFileInfo(folder + "/SHA256SUMS").lastModified();
        enter(openCustomTuning(), QStringLiteral("C2, G2, C3, G3, C4, E4"));
        QVERIFY(!f_->makingTuning());
        QCOMPARE(canonical(QDir::currentPath()), canonical(folder));
        QCOMPARE(QFileInfo(folder + "/SHA256SUMS").lastModified(), made);
        // A shipped tuning typed is the shipped folder, never made.
        enter(openCustomTuning(), QStringLiteral("D2 A2 D3 G3 A3 D4"));
        QVERIFY(!f_->makingTuning());
        QCOMPARE(canonical(QDir::currentPath()), canonical(kData + "/dadgad"));
        QCOMPARE(QDir(userData_->path() + "/tunings").entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList{"C2-G2-C3-G3-C4-E4"});
    }

    // A text that is no tuning is said in the dialog, which stays open for a
    // correction; nothing is made, the program stays where it was.
    void badTextsInTheDialog_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("says");  // a part of the message
        QTest::newRow("empty") << QString() << "Введите шесть нот";
        QTest::newRow("five") << "D2 A2 D3 G3 A3"
                              << "а введено нот: 5";
        QTest::newRow("seven") << "D2 A2 D3 G3 A3 D4 E4"
                               << "а введено нот: 7";
        QTest::newRow("not a pitch") << "D2 A2 D3 X3 A3 D4"
                                     << "«X3» — не нота";
        QTest::newRow("below C1") << "B0 A2 D3 G3 B3 E4"
                                  << "Струна 6: B0 ниже C1";
        QTest::newRow("above C6") << "E2 A2 D3 G3 B3 D6"
                                  << "Струна 1: D6 выше C6";
        QTest::newRow("no octaves") << "D A D G A D"
                                    << "нужна октава";
        QTest::newRow("unknown name") << "drop q"
                                      << "Нет строя «drop q»";
    }
    void badTextsInTheDialog() {
        QFETCH(QString, text);
        QFETCH(QString, says);
        startIn(kData);
        ladoris::TuningDialog* dialog = openCustomTuning();
        QVERIFY(dialog != nullptr);
        auto* edit = dialog->findChild<QLineEdit*>("TuningEdit");
        edit->clear();
        enter(dialog, text);
        QVERIFY(dialog->isVisible());
        QVERIFY2(dialog->message().contains(says), qPrintable(dialog->message()));
        QVERIFY(dialog->findChild<QLabel*>("TuningMessage")->isVisible());
        QCOMPARE(edit->accessibleDescription(), dialog->message());
        QVERIFY(!f_->makingTuning());
        QCOMPARE(canonical(QDir::currentPath()), canonical(kData));
        QVERIFY(!QFileInfo::exists(userData_->path() + "/tunings"));
        // Corrected, it is taken; Cancel takes nothing.
        enter(dialog, QStringLiteral("drop-d"));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(canonical(QDir::currentPath()), canonical(kData + "/drop-d"));
        dialog = openCustomTuning();
        QTest::keyClicks(dialog->findChild<QLineEdit*>("TuningEdit"), "C2 G2 C3 G3 C4 E4");
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                          Qt::LeftButton);
        QVERIFY(!dialog->isVisible() && !f_->makingTuning());
        QCOMPARE(canonical(QDir::currentPath()), canonical(kData + "/drop-d"));
        QCOMPARE(boxes_.size(), 0);
    }

    // A user data folder that cannot be written (a regular file stands in its
    // place): the error box with the reason, the program stays in its tuning,
    // and nothing is left behind.
    void aFolderThatCannotBeWritten() {
        userData_->remove();
        QVERIFY(QDir().mkpath(userData_->path()));
        const QString blocked = userData_->path() + "/tunings";
        write(blocked, "not a folder");
        startIn(kData + "/drop-d");
        choose("CapoAction3");
        enter(openCustomTuning(), QStringLiteral("C2 G2 C3 G3 C4 E4"));
        QTRY_VERIFY_WITH_TIMEOUT(!f_->makingTuning(), 60000);
        QCOMPARE(boxes_.size(), 1);
        QVERIFY2(boxes_[0].text.startsWith(QStringLiteral("Строй C2 G2 C3 G3 C4 E4 не записан: ")),
                 qPrintable(boxes_[0].text));
        QCOMPARE(canonical(QDir::currentPath()), canonical(kData + "/drop-d"));
        QCOMPARE(mainWindow()->windowTitle(), QStringLiteral("Ладорис — Drop D, каподастр 3"));
        QCOMPARE(checkedTuning(), QStringLiteral("Строй Drop D"));
        QCOMPARE(f_->model().tuning(), (ladoris::OpenPitch{64, 59, 55, 50, 45, 38}));
        QVERIFY(QFileInfo(blocked).isFile());
        QCOMPARE(QDir(userData_->path())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"tunings"});
        QVERIFY(item("CustomTuningAction")->isEnabled());
    }

    // Standard tuning with the capo at fret 2: D major is fingered as C is,
    // drawn relative to the capo, with the capo marked; F5 sounds it two frets
    // up; the clicked shape is named as it sounds; the tuner still plays E2.
    void aCapoAtTheSecondFret() {
        startIn(kData);
        playedTo("capo-tuner.raw");
        Form2 = new TForm2(*settings_);
        Form2->FormCreate();
        const QString played = playedTo("capo.raw");
        choose("CapoAction2");
        QCOMPARE(mainWindow()->windowTitle(), QStringLiteral("Ладорис — каподастр 2"));
        QCOMPARE(checkedCapo(), QStringLiteral("2 лад"));
        QVERIFY(f_->board()->capoLabel()->isVisible());
        QCOMPARE(f_->board()->capoLabel()->text(), QStringLiteral("2 лад"));
        pick(f_->ComboBox1, 2);
        QCOMPARE(f_->Memo2->lines().first(), QStringLiteral("00 01 00 02 03 99"));
        QCOMPARE(marks(), QStringLiteral("x 63 x 98 133 X"));  // fret f at fret column f
        QTest::keyClick(f_, Qt::Key_F5);
        // D3 F#3 A3 D4 F#4, not C3 E3 G3 C4 E4 nor the open A2 and D3 a
        // capo-less strum would have.
        QVERIFY(strengthOver(played, {50, 54, 57, 62, 66}, {48, 52, 55, 60, 64, 45}) > 10);

        // The same shape clicked onto a cleared board names D.
        f_->clearBoardAction()->trigger();
        const QPoint board = f_->ImageTexture->mapTo(f_, QPoint(0, 0));
        const auto at = [&](int string, int fret) {
            const int x = fret == 0 ? 20 : 35 * fret + 21 + 17;
            return QPoint(x, 143 + 20 * (string - 1) + 10) - board;
        };
        for (const auto& [string, fret] : {std::pair{2, 1}, {4, 2}, {5, 3}, {6, 0}}) {
            QTest::mouseClick(f_->ImageTexture, Qt::LeftButton, {}, at(string, fret));
        }
        QCOMPARE(f_->Edit7->text(), QStringLiteral("D  "));

        // The tuner: its strings and its tone stay those of the open strings.
        QCOMPARE(Form2->tuning(), ladoris::kStandardTuning);
        const QString tone = playedTo("tone.raw");
        Form2->ComboBoxNote->setItemIndex(5);
        Form2->ComboBoxNoteChange();
        Form2->PlayBtnClick();
        QCOMPARE(QString::fromLatin1(Form2->FWaveName), QStringLiteral("6.wav"));
        QVERIFY(strengthOver(tone, {40}, {42, 38}, 0.1) > 10);  // E2, not F#2 or D2
        Form2->StopBtnClick();
        QCOMPARE(boxes_.size(), 0);
    }

    // Typed shapes count from the capo and are named as they sound; the
    // lookup of the twelfth root's chords goes to the file of the mode.
    void typedShapesAndTheTwelfthRootsFiles() {
        write("C.apl", aplFile({"*мажор", "00 01 00 02 03 99", "*m", "01 01 01 01 01 01", "*"}));
        write("H.apl", aplFile({"*мажор", "02 04 04 04 02 99", "*"}));
        write("B.apl", aplFile({"*мажор", "07 07 07 07 07 07", "*"}));
        start(places());
        choose("CapoAction2");
        f_->Edit1->setFocus();
        type("000100020399");
        QCOMPARE(f_->Edit7->text(), QStringLiteral("D  "));
        f_->Edit1->setFocus();
        type("010101010101");
        QCOMPARE(f_->Edit7->text(), QStringLiteral("Dm  "));
        // C# with the capo at 1 is fingered as C; with it at 2, as the
        // twelfth root, in the file that the naming mode names.
        choose("CapoAction1");
        pick(f_->ComboBox1, 1);
        QCOMPARE(f_->Memo2->lines(), QStringList{"00 01 00 02 03 99"});
        choose("CapoAction2");  // the chord chosen, looked up again
        QCOMPARE(f_->Memo2->lines(), QStringList{"02 04 04 04 02 99"});
        f_->BitBtn4->click();  // USA
        choose("CapoAction1");
        choose("CapoAction2");
        QCOMPARE(f_->Memo2->lines(), QStringList{"07 07 07 07 07 07"});
        // A file that is missing is named as the file sought.
        choose("CapoAction5");
        QCOMPARE(f_->Label6->text(), QStringLiteral("Нет файла аппликатур G#.apl !"));
        choose("CapoAction0");
        QCOMPARE(f_->Label6->text(), QStringLiteral("Нет файла аппликатур C#.apl !"));
        QCOMPARE(boxes_.size(), 0);
    }

    // The note ruler names the notes that sound: with the capo at 2 the
    // whole-step-down folder's ruler is standard tuning's, and at 1 the
    // half-step-down one's; its description says the same. The capo's bar and
    // fret change no other pixel, and none without a capo.
    void theRulerWithACapo() {
        startIn(kData + "/whole-down");
        f_->Button1->click();
        QCOMPARE(rulerOpenNotes(), QStringLiteral("D G C F A D"));
        const QImage without = f_->grab().toImage();
        choose("CapoAction2");
        QCOMPARE(rulerOpenNotes(), QStringLiteral("E A D G H E"));
        const auto ruler = [](const QString& file) {
            QImage image;
            return image.load(file) ? image.convertToFormat(QImage::Format_RGB32) : QImage();
        };
        QCOMPARE(f_->ImageTexture->image().convertToFormat(QImage::Format_RGB32),
                 ruler(kData + "/t_europa.bmp"));
        f_->BitBtn4->click();  // the other naming mode's ruler, as it sounds
        QCOMPARE(f_->ImageTexture->image().convertToFormat(QImage::Format_RGB32),
                 ruler(kData + "/t_usa.bmp"));
        choose("CapoAction1");
        QCOMPARE(f_->ImageTexture->image().convertToFormat(QImage::Format_RGB32),
                 ruler(kData + "/half-down/t_usa.bmp"));
        f_->BitBtn4->click();
        choose("CapoAction0");
        QCOMPARE(f_->grab().toImage(), without);
        f_->Button1->click();
        QCOMPARE(f_->ImageTexture->image().convertToFormat(QImage::Format_RGB32),
                 ruler(kData + "/whole-down/textura.bmp"));
        QCOMPARE(boxes_.size(), 0);
    }

    // Where the capo is drawn: its bar over the nut and its fret above the
    // board change only their own pixels; the position and the place printed
    // beside the nut stay as they were; so also for a left-handed player.
    void theCapoMarkLeavesTheLegendAlone_data() {
        QTest::addColumn<bool>("leftHanded");
        QTest::newRow("right-handed") << false;
        QTest::newRow("left-handed") << true;
    }
    void theCapoMarkLeavesTheLegendAlone() {
        QFETCH(bool, leftHanded);
        startIn(kData);
        f_->leftHandedAction()->setChecked(leftHanded);
        pick(f_->ComboBox1, 7);  // G major
        // Its last fingering: a high position and a long place in the list.
        const auto toTheLast = [this] {
            QWidget* step = f_->BitBtn3->isEnabled() ? f_->BitBtn3 : f_->BitBtn2;
            QTest::keyClick(step, Qt::Key_End);
        };
        toTheLast();
        QCOMPARE(f_->board()->legend().size(), 2);
        const QStringList legend = f_->board()->legend();
        const QImage before = f_->grab().toImage();
        choose("CapoAction12");  // G fingered as G: the same fingerings, from the first
        toTheLast();
        QCOMPARE(f_->board()->legend(), legend);
        const QImage after = f_->grab().toImage();
        QRect changed;
        for (int y = 0; y < before.height(); ++y) {
            for (int x = 0; x < before.width(); ++x) {
                if (before.pixel(x, y) != after.pixel(x, y)) {
                    changed |= QRect(x, y, 1, 1);
                }
            }
        }
        const QRect label = f_->board()->capoLabel()->geometry();
        const QRect bar(leftHanded ? 585 - 45 - 11 : 45, 136, 11, 129);
        QVERIFY(!changed.isEmpty());
        QVERIFY2((bar | label).contains(changed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                 .arg(changed.x())
                                                                 .arg(changed.y())
                                                                 .arg(changed.width())
                                                                 .arg(changed.height())));
        QVERIFY(changed.intersects(bar) && changed.intersects(label));
        QVERIFY(!label.intersects(f_->ImageTexture->geometry()));
        QVERIFY(!label.intersects(f_->Label3->geometry()));
        QCOMPARE(boxes_.size(), 0);
    }

    // The tuning and the capo are kept: a window made afresh with the
    // settings puts the capo back; a program started in the folder shows the
    // folder's tuning.
    void keptForTheNextStart() {
        startIn(kData);
        choose("TuningAction_open-g");
        choose("CapoAction5");
        delete f_;
        Form1 = f_ = nullptr;
        delete Form3;
        Form3 = nullptr;
        const ladoris::UserSettings kept;
        QCOMPARE(kept.tuning(), (std::optional<ladoris::OpenPitch>{{62, 59, 55, 50, 43, 38}}));
        QCOMPARE(kept.capo(), 5);
        startIn(kData + "/open-g");
        QCOMPARE(mainWindow()->windowTitle(), QStringLiteral("Ладорис — Open G, каподастр 5"));
        QCOMPARE(checkedTuning(), QStringLiteral("Строй Open G"));
        QCOMPARE(checkedCapo(), QStringLiteral("5 лад"));
        QCOMPARE(f_->model().capo(), 5);
        choose("CapoAction0");
        QCOMPARE(mainWindow()->windowTitle(), QStringLiteral("Ладорис — Open G"));
        QCOMPARE(ladoris::UserSettings().capo(), 0);
    }
};

QTEST_MAIN(TuningsTest)
#include "tunings_test.moc"
