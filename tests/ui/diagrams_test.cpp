// Keeping the chord from the main window: the board's menu items and keys that
// save its diagram, save or print the chord's sheet and copy its ChordPro line,
// with the file and print dialogs answered as a user would answer them.
#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <map>

#include "mainwindow_test.h"
#include "platform/widgets/style.h"
#include "tunings/tuningtext.h"
#include "ui/boardmenu.h"
#include "ui/export/dialogs.h"

namespace {

// The SVG's elements that carry an id: their tag, attributes and text.
struct Svg {
    struct Element {
        QString tag;
        QXmlStreamAttributes attributes;
        QString text;
        double number(const char* name) const {
            return attributes.value(QLatin1String(name)).toDouble();
        }
    };
    std::map<QString, Element> byId;
    bool has(const QString& id) const { return byId.count(id) != 0; }
    // The element, or an empty one when there is none.
    const Element& at(const QString& id) const {
        static const Element none;
        const auto found = byId.find(id);
        return found == byId.end() ? none : found->second;
    }
    double stringX(int string) const {
        return at(QStringLiteral("string-%1").arg(string)).number("x1");
    }
    double fretY(int line) const { return at(QStringLiteral("fret-%1").arg(line)).number("y1"); }
    QStringList ids(const QString& prefix) const {
        QStringList list;
        for (const auto& [id, e] : byId)
            if (id.startsWith(prefix))
                list << id;
        return list;
    }
    // A dot on `string` in the `row`-th fret shown (from 1).
    bool dotAt(int string, int row) const {
        const QString id = QStringLiteral("dot-%1").arg(string);
        return has(id) && at(id).number("cx") == stringX(string) &&
               at(id).number("cy") > fretY(row - 1) && at(id).number("cy") < fretY(row);
    }
};

Svg readSvg(const QString& path) {
    QFile file(path);
    Svg svg;
    if (!file.open(QIODevice::ReadOnly))
        return svg;
    QXmlStreamReader xml(&file);
    QString open;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            open = xml.attributes().value(QLatin1String("id")).toString();
            if (!open.isEmpty())
                svg.byId[open] = {xml.name().toString(), xml.attributes(), {}};
        } else if (xml.isCharacters() && !open.isEmpty()) {
            svg.byId[open].text += xml.text();
        } else if (xml.isEndElement()) {
            open.clear();
        }
    }
    return xml.hasError() ? Svg{} : svg;
}

QString run(const char* program, const QStringList& arguments) {
    QProcess process;
    process.start(QString::fromUtf8(program), arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString entries(const QString& folder) {
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).join(' ');
}

// C major: I (twice), III, V, VIII (twice), in the order of the list.
const std::initializer_list<std::string_view> kCMajor = {
    "*мажор",
    "00 01 00 02 03 99",
    "03 01 00 02 03 03",
    "03 05 05 05 03 99",
    "08 05 05 05 07 99",
    "08 08 09 10 10 08",
    "08 10 10 09 08 08",
    "*",
};

}  // namespace

class DiagramsTest : public MainWindowTest {
    Q_OBJECT
  private:
    QTemporaryDir home_;
    QList<ladoris::SaveQuestion> asked_;
    QString answer_;  // the path the save dialog gives, empty to cancel

    QString home(const QString& name = QString()) const {
        return name.isEmpty() ? home_.path() : home_.filePath(name);
    }

    // Chooses C major over the fingerings above.
    void startOnC() {
        write("C.apl", aplFile(kCMajor));
        start();
        pick(f_->ComboBox1, 0);
    }

    void keys(QKeyCombination combination, QWidget* on = nullptr) {
        QTest::keyClick(on != nullptr ? on : f_, combination.key(),
                        combination.keyboardModifiers());
    }

  private slots:
    void initTestCase() {
        MainWindowTest::initTestCase();
        QVERIFY(home_.isValid());
        qputenv("HOME", QFile::encodeName(home_.path()));
    }

    void init() {
        MainWindowTest::init();
        QDir(home()).removeRecursively();
        QDir().mkpath(home());
        asked_.clear();
        answer_.clear();
        ladoris::setSaveDialogHandler([this](const ladoris::SaveQuestion& question) {
            asked_ << question;
            return answer_;
        });
        ladoris::setPrintDialogHandler([](QPrinter&) { return false; });
    }

    void cleanup() {
        ladoris::setSaveDialogHandler(nullptr);
        ladoris::setPrintDialogHandler(nullptr);
        MainWindowTest::cleanup();
    }

    // The board's menu: the diagram items after "Очистить гриф", with their
    // keys shown; disabled while there is nothing to draw.
    void menuItems() {
        start();
        ladoris::BoardMenu* board = f_->boardItems();
        QStringList menu;
        for (QAction* a : f_->boardMenu()->actions())
            menu << (a->isSeparator()       ? QStringLiteral("|")
                     : a->menu() != nullptr ? a->menu()->objectName()
                                            : a->objectName());
        QCOMPARE(menu.join(' '),
                 QStringLiteral("StrumAction PickAction NamesAction ClearBoardAction | "
                                "SaveDiagramAction SaveSheetAction PrintAction CopyChordProAction "
                                "| LeftHandedAction | TuningMenu CapoMenu"));
        const struct {
            QAction* action;
            const char* text;
            QKeySequence key;
            Qt::ShortcutContext context;
        } items[] = {
            {board->saveDiagramAction(), "Сохранить диаграмму…", QKeySequence("Ctrl+S"),
             Qt::WindowShortcut},
            {board->saveSheetAction(), "Сохранить лист аккорда…", QKeySequence("Ctrl+Shift+S"),
             Qt::WindowShortcut},
            {board->printAction(), "Печать…", QKeySequence("Ctrl+P"), Qt::WindowShortcut},
            {board->copyChordProAction(), "Копировать для ChordPro", QKeySequence("Ctrl+C"),
             Qt::WidgetShortcut},
        };
        for (const auto& item : items) {
            QCOMPARE(item.action->text(), QString::fromUtf8(item.text));
            QCOMPARE(item.action->shortcut(), item.key);
            QCOMPARE(item.action->shortcutContext(), item.context);
            QVERIFY(item.action->isShortcutVisibleInContextMenu());
            QVERIFY2(!item.action->isEnabled(), item.text);  // nothing chosen yet
        }
        // A disabled item is still reached with the arrow keys in the menu, in
        // the program's style, so a screen reader reads it as unavailable.
        const std::unique_ptr<QStyle> style(ladoris::makeControlStyle());
        QVERIFY(style->styleHint(QStyle::SH_Menu_AllowActiveAndDisabled));

        // Ctrl+S with nothing on the board asks nothing.
        keys(Qt::CTRL | Qt::Key_S);
        QVERIFY(asked_.isEmpty());

        // A chord without fingerings: still nothing to draw.
        pick(f_->ComboBox1, 0);
        for (const auto& item : items)
            QVERIFY(!item.action->isEnabled());
        // A shape typed: its diagram, but no sheet.
        f_->Edit1->setFocus();
        type("000100020399");
        QVERIFY(board->saveDiagramAction()->isEnabled());
        QVERIFY(board->copyChordProAction()->isEnabled());
        QVERIFY(!board->saveSheetAction()->isEnabled() && !board->printAction()->isEnabled());
        QCOMPARE(boxes_.size(), 0);
    }

    // Ctrl+S: the diagram of what the board shows, named, as the user chose it.
    void savesTheDiagramShown() {
        startOnC();
        answer_ = home("C.svg");
        keys(Qt::CTRL | Qt::Key_S);
        QCOMPARE(asked_.size(), 1);
        QCOMPARE(asked_[0].title, QStringLiteral("Сохранить диаграмму"));
        QCOMPARE(asked_[0].proposed, home("C.svg"));  // no documents folder: home
        QCOMPARE(asked_[0].filters, QStringList({"SVG (*.svg)", "PNG (*.png)"}));
        const Svg c = readSvg(home("C.svg"));
        QCOMPARE(c.at("name").text, QStringLiteral("C"));
        QVERIFY(c.has("nut") && !c.has("position") && !c.has("caption") && !c.has("barre"));
        QCOMPARE(c.ids("dot-"), QStringList({"dot-2", "dot-4", "dot-5"}));
        QVERIFY(c.dotAt(5, 3) && c.dotAt(4, 2) && c.dotAt(2, 1));
        QCOMPARE(c.ids("mute-"), QStringList({"mute-6"}));
        QCOMPARE(c.ids("open-"), QStringList({"open-1", "open-3"}));
        QVERIFY(c.stringX(6) < c.stringX(1));  // the lowest string on the left

        // PageDown to position V: "V" beside the first fret, no nut.
        f_->BitBtn3->setFocus();
        QTest::keyClick(f_->BitBtn3, Qt::Key_PageDown);
        QTest::keyClick(f_->BitBtn3, Qt::Key_PageDown);
        QCOMPARE(f_->model().shownFingering(), 3);
        answer_ = home("C at V.svg");
        keys(Qt::CTRL | Qt::Key_S, f_->BitBtn3);
        const Svg v = readSvg(home("C at V.svg"));
        QVERIFY(!v.has("nut"));
        QCOMPARE(v.at("position").text, QStringLiteral("V"));
        QVERIFY(v.at("position").number("y") > v.fretY(0) &&
                v.at("position").number("y") < v.fretY(1));
        QVERIFY(v.dotAt(5, 3) && v.dotAt(2, 1) && v.dotAt(1, 4));

        // As PNG by the extension chosen, drawn for a left-handed player: mirrored.
        f_->leftHandedAction()->trigger();
        answer_ = home("C.png");
        keys(Qt::CTRL | Qt::Key_S);
        QCOMPARE(QImage(home("C.png")).size(), QSize(600, 720));
        answer_ = home("left.svg");
        f_->boardItems()->saveDiagramAction()->trigger();  // the menu's item
        QVERIFY(readSvg(home("left.svg")).stringX(6) > readSvg(home("left.svg")).stringX(1));
        QCOMPARE(entries(home()), QStringLiteral("C at V.svg C.png C.svg left.svg"));
        QCOMPARE(boxes_.size(), 0);
    }

    // F's barre across fret 1, and the tuning under the name when it is not
    // standard.
    void barreAndTuning() {
        write("F.apl", aplFile({"*мажор", "01 01 02 03 03 01", "*"}));
        const ladoris::OpenPitch dropD = {64, 59, 55, 50, 45, 38};
        start({}, dropD);
        pick(f_->ComboBox1, 5);
        answer_ = home("F.svg");
        keys(Qt::CTRL | Qt::Key_S);
        const Svg f = readSvg(home("F.svg"));
        QCOMPARE(f.at("name").text, QStringLiteral("F"));
        QCOMPARE(f.at("caption").text, QString::fromStdString(ladoris::tunings::titleName(dropD)));
        QCOMPARE(f.at("caption").text, QStringLiteral("Drop D"));
        const Svg::Element& barre = f.at("barre");
        QVERIFY(barre.number("x") < f.stringX(6) &&
                barre.number("x") + barre.number("width") > f.stringX(1));
        const double middle = barre.number("y") + barre.number("height") / 2;
        QVERIFY(middle > f.fretY(0) && middle < f.fretY(1));
        QCOMPARE(boxes_.size(), 0);
    }

    // Where the dialog opens: documents, else home, never the data folder;
    // then the folder last chosen. A shape clicked or typed is named by the
    // chord namer; one it cannot name by a neutral name.
    void proposedFolderAndName() {
        startOnC();
        QVERIFY(QDir().mkpath(home("Documents")));
        keys(Qt::CTRL | Qt::Key_S);  // cancelled: nothing written
        QCOMPARE(asked_.last().proposed, home("Documents/C.svg"));
        QCOMPARE(entries(home("Documents")), QString());

        // Documents is the data folder the program reads: home instead.
        write("user-dirs.dirs",
              "XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(QDir::currentPath()) + "\"\n");
        QVERIFY(QFile::rename("user-dirs.dirs", config_.filePath("user-dirs.dirs")));
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                 QDir::currentPath());
        keys(Qt::CTRL | Qt::Key_S);
        QCOMPARE(asked_.last().proposed, home("C.svg"));
        // Chosen there anyway: refused, nothing written.
        const QString before = entries(QDir::currentPath());
        answer_ = QDir::current().filePath("C.svg");
        keys(Qt::CTRL | Qt::Key_S);
        QCOMPARE(boxes_.size(), 1);
        QVERIFY2(boxes_[0].text.startsWith(QStringLiteral("Не удалось записать ")) &&
                     boxes_[0].text.contains(QStringLiteral("это папка данных программы")),
                 qPrintable(boxes_[0].text));
        QCOMPARE(entries(QDir::currentPath()), before);

        // The folder last chosen comes next; a typed shape by its reading.
        QVERIFY(QDir().mkpath(home("songs")));
        answer_ = home("songs/C.svg");
        keys(Qt::CTRL | Qt::Key_S);
        f_->Edit1->setFocus();
        type("020302009902");
        answer_.clear();
        keys(Qt::CTRL | Qt::Key_S);
        QCOMPARE(asked_.last().proposed, home("songs/D_F#.svg"));
        keys(Qt::CTRL | Qt::SHIFT | Qt::Key_S);  // the sheet is C's
        QCOMPARE(asked_.last().proposed, home("songs/C.pdf"));
        f_->Edit1->setFocus();
        type("999999990100");  // E and A#: no name
        keys(Qt::CTRL | Qt::Key_S);
        QCOMPARE(asked_.last().proposed, home("songs/аккорд.svg"));
        QCOMPARE(entries(home("songs")), QStringLiteral("C.svg"));
        QCOMPARE(boxes_.size(), 1);
    }

    // A folder nobody may write (not even root): the error box, nothing left.
    void folderThatCannotBeWritten() {
        startOnC();
        const QString before = entries(QStringLiteral("/proc"));
        answer_ = QStringLiteral("/proc/C.svg");
        keys(Qt::CTRL | Qt::Key_S);
        QCOMPARE(boxes_.size(), 1);
        QVERIFY2(boxes_[0].text.startsWith(QStringLiteral("Не удалось записать /proc/C.svg: ")),
                 qPrintable(boxes_[0].text));
        QVERIFY(!QFile::exists(answer_));
        answer_ = QStringLiteral("/proc/C.pdf");
        keys(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
        QCOMPARE(boxes_.size(), 2);
        QVERIFY(!QFile::exists(answer_));
        // A missing folder too.
        answer_ = home("no such folder/C.svg");
        keys(Qt::CTRL | Qt::Key_S);
        QCOMPARE(boxes_.size(), 3);
        QCOMPARE(entries(home()), QString());
    }

    // Ctrl+Shift+S: the chord's sheet, one box per position it has; Ctrl+P
    // sends the same sheet to the printer the dialog chose.
    void sheetSavedAndPrinted() {
        startOnC();
        answer_ = home("C.pdf");
        keys(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
        QCOMPARE(asked_.last().title, QStringLiteral("Сохранить лист аккорда"));
        QCOMPARE(asked_.last().filters, QStringList({"PDF (*.pdf)"}));
        const QString info = run(LADORIS_PDFINFO, {home("C.pdf")});
        QVERIFY2(info.contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(info));
        QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
        const QString text = run(LADORIS_PDFTOTEXT, {home("C.pdf"), "-"}).simplified();
        QVERIFY2(text.contains(f_->Memo1->toPlainText().simplified()), qPrintable(text));
        QCOMPARE(text.count(QStringLiteral("позиция")), 4);
        for (const char* label : {"позиция I · 1 из 6", "позиция III · 3 из 6",
                                  "позиция V · 4 из 6", "позиция VIII · 5 из 6"})
            QVERIFY2(text.contains(QString::fromUtf8(label)), label);

        // Printing: cancelled, nothing; chosen, the same sheet.
        keys(Qt::CTRL | Qt::Key_P);
        const QString printed = home("printed.pdf");
        ladoris::setPrintDialogHandler([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
            return true;
        });
        f_->boardItems()->printAction()->trigger();
        QCOMPARE(run(LADORIS_PDFTOTEXT, {printed, "-"}).simplified(), text);
        QCOMPARE(entries(home()), QStringLiteral("C.pdf printed.pdf"));
        QCOMPARE(boxes_.size(), 0);
    }

    // Ctrl+C on the board's step buttons copies the ChordPro line; in a text
    // field it copies the field's text.
    void chordProLine() {
        startOnC();
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        f_->BitBtn3->setFocus();
        keys(Qt::CTRL | Qt::Key_C, f_->BitBtn3);
        QCOMPARE(clipboard->text(), QStringLiteral("{define: C base-fret 1 frets x 3 2 0 1 0}"));
        QTest::keyClick(f_->BitBtn3, Qt::Key_PageDown);
        QTest::keyClick(f_->BitBtn3, Qt::Key_PageDown);  // position V
        keys(Qt::CTRL | Qt::Key_C, f_->BitBtn3);
        QCOMPARE(clipboard->text(), QStringLiteral("{define: C base-fret 5 frets x 3 1 1 1 4}"));

        f_->Edit1->setFocus();
        type("000300020399");
        f_->Edit3->setFocus();  // its text selected
        keys(Qt::CTRL | Qt::Key_C, f_->Edit3);
        QCOMPARE(clipboard->text(), QStringLiteral("00"));
        f_->boardItems()->copyChordProAction()->trigger();  // the menu's item
        QCOMPARE(clipboard->text(),
                 QStringLiteral("{define: Cadd9 base-fret 1 frets x 3 2 0 3 0}"));
        QCOMPARE(boxes_.size(), 0);
    }
};

QTEST_MAIN(DiagramsTest)
#include "diagrams_test.moc"
