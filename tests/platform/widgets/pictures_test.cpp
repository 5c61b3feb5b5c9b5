// Labels, picture boxes and memos: sized to their texts, pictures unscaled, lines kept as a list.
#include "widgets_fixture.h"

class PictureTests : public QObject {
    Q_OBJECT
  private slots:
    void labelSizesToItsTextAndIsOpaque();
    void labelSizedHoweverItsTextIsSet();
    void labelSizedWhenShownWaitsWhileHidden();
    void pictureBoxDrawsUnscaledAndKeepsPictureOnFailure();
    void pictureBoxMakesLaterPictureOnceWhenNeeded();
    void memoLinesAreAList();
    void hiddenMemoShowsItsLinesWhenShown();
};

void PictureTests::labelSizesToItsTextAndIsOpaque() {
    QWidget parent;
    parent.resize(300, 60);
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 255));
    parent.setPalette(pal);
    parent.setAutoFillBackground(true);
    auto* label = new Label(&parent);
    label->move(10, 20);
    QCOMPARE(label->width(), 0);

    label->setText("Ре");
    const int shortWidth = label->width();
    QVERIFY(shortWidth > 0);
    QCOMPARE(label->height(), label->fontMetrics().height());
    label->setText("Аккорд не найден");
    QVERIFY(label->width() > shortWidth);
    QCOMPARE(label->pos(), QPoint(10, 20));

    QFont big = label->font();
    big.setPixelSize(30);
    big.setBold(true);
    const int before = label->width();
    label->setFont(big);
    QVERIFY(label->width() > before);
    QCOMPARE(label->height(), QFontMetrics(big).height());

    // Opaque: over a red picture the label's rectangle shows the parent's blue.
    auto* picture = new PictureBox(&parent);
    QImage red(300, 60, QImage::Format_RGB32);
    red.fill(Qt::red);
    picture->setImage(red);
    picture->resize(300, 60);
    label->raise();
    label->setText("..");
    const QImage shot = parent.grab().toImage();
    QCOMPARE(QColor(shot.pixel(label->x() + label->width() - 1, label->y())), QColor(0, 0, 255));
    QCOMPARE(QColor(shot.pixel(label->x() - 1, label->y())), QColor(Qt::red));

    label->setText("");
    QCOMPARE(label->width(), 0);
}

// Text set through a QLabel pointer, a connection to QLabel::setText or the text
// property sizes the label as well.
void PictureTests::labelSizedHoweverItsTextIsSet() {
    QWidget parent;
    parent.resize(300, 60);
    auto* label = new Label(&parent);
    QLabel* base = label;

    base->setText("Ре");  // parent not shown yet: sized when shown
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QCOMPARE(label->size(), label->sizeHint());
    QVERIFY(label->width() > 0);

    base->setText("Аккорд не найден");
    QTRY_COMPARE(label->size(), label->sizeHint());
    const int longWidth = label->width();
    base->setText("");
    QTRY_COMPARE(label->width(), 0);
    QVERIFY(label->setProperty("text", QStringLiteral("Аккорд не найден")));
    QCOMPARE(label->width(), longWidth);  // at once
}

// A label that is sized when shown keeps its size while hidden and takes the
// size of its text as it is shown; once shown, it follows its text at once.
void PictureTests::labelSizedWhenShownWaitsWhileHidden() {
    QWidget parent;
    parent.resize(300, 60);
    auto* label = new Label(&parent, Label::Sizing::WhenShown);
    label->setText("Аккорд");
    QCOMPARE(label->width(), 0);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QCOMPARE(label->size(), label->sizeHint());
    QVERIFY(label->width() > 0);
    const int shortWidth = label->width();
    label->setText("Аккорд не найден");
    QVERIFY(label->width() > shortWidth);
    parent.hide();
    label->setText("Ре");
    QVERIFY(label->width() > shortWidth);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QCOMPARE(label->size(), label->sizeHint());
}

void PictureTests::pictureBoxDrawsUnscaledAndKeepsPictureOnFailure() {
    namespace fs = std::filesystem;
    const fs::path old = fs::current_path();
    const fs::path dir = fs::temp_directory_path() / ("ladoris_pic_" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::current_path(dir);
    // A 2 x 2 24-bit bitmap, bottom-up: bottom row green, top row red.
    std::string bmp("BM", 2);
    auto put = [&bmp](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) {
            bmp += static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    };
    put(14 + 40 + 16, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(2, 4);
    put(2, 4);
    put(1, 2);
    put(24, 2);
    for (int i = 0; i < 6; ++i) {
        put(0, 4);
    }
    for (uint32_t c : {0x00FF00u, 0x00FF00u}) {
        put(c, 3);
    }
    put(0, 2);
    for (uint32_t c : {0xFF0000u, 0xFF0000u}) {
        put(c, 3);
    }
    put(0, 2);
    std::ofstream(dir / "Textura.BMP", std::ios::binary) << bmp;
    std::ofstream(dir / "broken.bmp", std::ios::binary) << "BMxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx";

    QWidget parent;
    parent.resize(10, 10);
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 255));
    parent.setPalette(pal);
    parent.setAutoFillBackground(true);
    auto* box = new PictureBox(&parent);
    box->setGeometry(1, 1, 4, 1);  // smaller than the picture in height
    box->loadFromFile("textura.bmp");
    QVERIFY(box->hasPicture());
    QCOMPARE(box->image().size(), QSize(2, 2));

    const QImage shot = parent.grab().toImage();
    QCOMPARE(QColor(shot.pixel(1, 1)), QColor(Qt::red));  // top-left, unscaled
    QCOMPARE(QColor(shot.pixel(2, 1)), QColor(Qt::red));
    QCOMPARE(QColor(shot.pixel(3, 1)), QColor(0, 0, 255));  // beyond the picture
    QCOMPARE(QColor(shot.pixel(1, 2)), QColor(0, 0, 255));  // clipped to the box

    auto failure = [box](const char* name) -> QString {
        try {
            box->loadFromFile(name);
        } catch (const Error& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    };
    QCOMPARE(failure("missing.bmp"), QStringLiteral("Cannot open file missing.bmp"));
    QCOMPARE(failure("broken.bmp"), QStringLiteral("Bitmap image is not valid"));
    QCOMPARE(box->image().size(), QSize(2, 2));  // the shown picture stays

    fs::current_path(old);
    fs::remove_all(dir);
}

// A picture given for later is made when first painted (or asked for), once;
// a picture set in the meantime replaces it unmade.
void PictureTests::pictureBoxMakesLaterPictureOnceWhenNeeded() {
    QWidget parent;
    parent.resize(10, 10);
    auto* box = new PictureBox(&parent);
    box->setGeometry(0, 0, 4, 4);
    int made = 0;
    const auto make = [&made] {
        ++made;
        QImage red(4, 4, QImage::Format_RGB32);
        red.fill(Qt::red);
        return red;
    };
    box->setImageLater(make);
    QCOMPARE(made, 0);
    QCOMPARE(QColor(parent.grab().toImage().pixel(1, 1)), QColor(Qt::red));
    QCOMPARE(made, 1);
    parent.grab();
    QVERIFY(box->hasPicture());
    QCOMPARE(made, 1);

    box->setImageLater(make);
    box->clearPicture();
    QVERIFY(!box->hasPicture());
    QCOMPARE(made, 1);

    // A failure to make it, of any kind, does not leave the painting: the box
    // stays empty and the error box shows it once, after the painting.
    BoxCatcher boxes;
    int failed = 0;
    box->setImageLater([&failed]() -> QImage {
        ++failed;
        throw std::bad_alloc();
    });
    parent.grab();
    QCOMPARE(failed, 1);
    QVERIFY(boxes.texts.isEmpty());
    QTRY_COMPARE(boxes.texts, QStringList{"std::bad_alloc."});
    parent.grab();
    QCOMPARE(failed, 1);
    QVERIFY(!box->hasPicture());
    QCOMPARE(boxes.texts.size(), 1);
}

void PictureTests::memoLinesAreAList() {
    Memo memo;
    memo.appendLine("01 02 02 03 00 99");
    memo.appendLine("a\nb");  // a lone LF does not split the line
    memo.appendLine("");
    QCOMPARE(memo.lineCount(), 3);
    QCOMPARE(memo.line(1), QStringLiteral("a\nb"));
    QCOMPARE(memo.line(3), QString());
    QCOMPARE(memo.line(-1), QString());
    memo.clearLines();
    QCOMPARE(memo.lineCount(), 0);
    QCOMPARE(memo.toPlainText(), QString());
    memo.setText("C E G");
    QCOMPARE(memo.lineCount(), 1);
    QCOMPARE(memo.toPlainText(), QStringLiteral("C E G"));
}

// A hidden memo keeps its lines without laying them out; they are what it
// shows once it is shown, and a shown memo takes each line at once.
void PictureTests::hiddenMemoShowsItsLinesWhenShown() {
    QWidget window;
    auto* memo = new Memo(&window);
    memo->appendLine("a");
    memo->appendLine("b");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(memo->toPlainText(), QStringLiteral("a\nb"));
    memo->appendLine("c");
    QCOMPARE(memo->toPlainText(), QStringLiteral("a\nb\nc"));
    memo->hide();
    memo->clearLines();
    memo->appendLine("d");
    QCOMPARE(memo->lineCount(), 1);
    memo->show();
    QCOMPARE(memo->toPlainText(), QStringLiteral("d"));
}

QTEST_MAIN(PictureTests)
#include "pictures_test.moc"
