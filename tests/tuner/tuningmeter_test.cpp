// The tuner's meter: where its needle stands and in which colour, when it is
// painted again, and what a screen reader is told of it, and how often.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QElapsedTimer>
#include <QImage>
#include <QtTest>
#include <cmath>
#include <optional>
#include <vector>

#include "tuner/tuningmeter.h"

namespace {

// Counts the paint events of the object it watches.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(int& count) : count_(count) {}
    bool eventFilter(QObject*, QEvent* event) override {
        count_ += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }

  private:
    int& count_;
};

}  // namespace

class TuningMeterTest : public QObject {
    Q_OBJECT
  private slots:
    // The meter tells a screen reader its value and the reading in words, at
    // most once in half a second however often the reading changes, and the
    // last reading of a busy stretch once it is over.
    void tellsAtMostTwiceASecond() {
        TuningMeter meter;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&meter);
        QCOMPARE(a->role(), QAccessible::Slider);
        QVERIFY(a->state().readOnly);
        QAccessibleValueInterface* v = a->valueInterface();
        QVERIFY(v != nullptr);
        QCOMPARE(v->minimumValue().toDouble(), -50.0);
        QCOMPARE(v->maximumValue().toDouble(), 50.0);

        QElapsedTimer clock;
        clock.start();
        std::vector<qint64> told;
        connect(&meter, &TuningMeter::announced, &meter, [&] { told.push_back(clock.elapsed()); });
        // A hundred readings a second for 1.6 seconds, each one different.
        int n = 0;
        QTimer feed;
        connect(&feed, &QTimer::timeout, &meter, [&] {
            const double cents = -20 + (n++ % 40);
            meter.setReading(cents, QString("E2, %1").arg(cents));
        });
        feed.start(10);
        QVERIFY(QTest::qWaitFor([&] { return n >= 160 && clock.elapsed() >= 1600; }, 10000));
        feed.stop();
        meter.setReading(-12.04, "E2, 6 струна, минус 12 центов");
        QVERIFY(QTest::qWaitFor(
            [&] { return a->text(QAccessible::Description) == "E2, 6 струна, минус 12 центов"; },
            2000));
        QCOMPARE(v->currentValue().toDouble(), -12.0);
        QCOMPARE(meter.cents(), -12.04);
        QVERIFY(told.size() >= 3 && told.size() <= 5);
        for (size_t i = 1; i < told.size(); ++i) {
            QVERIFY2(told[i] - told[i - 1] >= TuningMeter::kAnnounceInterval,
                     qPrintable(QString::number(told[i] - told[i - 1])));
        }
    }

    // The needle stands at its cents on the scale from -50 to +50, green within
    // 2 cents as the reading is shown and red beyond; the meter is painted
    // again when the needle moves or changes colour, not for a reading that
    // leaves it where it is.
    void showsTheNeedle() {
        TuningMeter meter;
        meter.resize(136, 24);
        int paints = 0;
        PaintCounter counter(paints);
        meter.installEventFilter(&counter);
        meter.show();
        QVERIFY(QTest::qWaitForWindowExposed(&meter));
        const struct {
            std::optional<double> cents;
            bool moves;          // the needle moves or changes colour
            const char* colour;  // of the needle: "green", "red" or "" for none
            int x;               // where, within the scale's 128 pixels from 4 to 132
        } steps[] = {
            {10.0, true, "red", 4 + 77},   {10.02, false, "red", 4 + 77},
            {1.96, true, "green", 4 + 67}, {-2.04, true, "green", 4 + 61},
            {2.06, true, "red", 4 + 67},   {-80.0, true, "red", 4},
            {-50.0, false, "red", 4},      {50.0, true, "red", 4 + 128},
            {std::nullopt, true, "", 0},   {std::nullopt, false, "", 0},
        };
        for (const auto& step : steps) {
            QCoreApplication::processEvents();
            const int painted = paints;
            meter.setReading(step.cents, QString());
            if (!step.moves) {
                QCoreApplication::processEvents();
                QCOMPARE(paints, painted);
                continue;
            }
            QVERIFY(QTest::qWaitFor([&] { return paints > painted; }, 2000));
            const QImage image = meter.grab().toImage();
            QString seen;
            int at = -1;
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, 12);
                if (c.green() > 120 && c.red() < 60 && c.blue() < 60) {
                    seen = "green";
                } else if (c.red() > 150 && c.green() < 60 && c.blue() < 60) {
                    seen = "red";
                } else {
                    continue;
                }
                at = at < 0 ? x + 1 : at;  // the needle is 3 pixels wide: its middle
            }
            QCOMPARE(seen, QString(step.colour));
            if (step.cents) {
                QVERIFY2(std::abs(at - step.x) <= 1, qPrintable(QString::number(at)));
            }
        }
    }
};

QTEST_MAIN(TuningMeterTest)
#include "tuningmeter_test.moc"
