#pragma once
// The tuner's meter: a needle over a scale from -50 to +50 cents, green within
// kInTune cents of the note (as the reading is shown, to a tenth of a cent),
// none while nothing is heard.
//
// For screen readers it is a read-only slider whose value is the cents, with a
// description that says the reading in words ("E2, 6 струна, минус 12
// центов"). Qt 6.4 has no role for a level meter; a progress bar would be read
// as a percentage of progress, a slider's value is read as the cents
// themselves. The needle follows every reading at once, but the value and the
// description a screen reader is told of change at most once per
// kAnnounceInterval, the last reading of a busy stretch once it is over, so a
// reader can follow without being flooded.
#include <QString>
#include <QTimer>
#include <QWidget>
#include <optional>

class TuningMeter : public QWidget {
    Q_OBJECT
  public:
    static constexpr double kRange = 50;
    static constexpr double kInTune = 2;
    static constexpr int kAnnounceInterval = 500;  // milliseconds

    explicit TuningMeter(QWidget* parent = nullptr);

    // Shows `cents` (held to the scale), or no needle; `description` is the
    // reading in words, empty when there is nothing to say.
    void setReading(std::optional<double> cents, const QString& description);
    std::optional<double> cents() const { return cents_; }

    // What a screen reader was last told: the cents (0 without a reading) and
    // the description.
    double announcedValue() const { return announcedValue_; }
    QString announcedDescription() const { return accessibleDescription(); }

  signals:
    // A screen reader has been told of a new reading (its value, its
    // description or both); the window's labels carry the same description.
    void announced(const QString& description);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void announce();
    // Where the needle of `cents` is drawn, and whether green; none without a
    // reading. The meter is painted again only when that changes.
    struct Needle {
        int x;
        bool inTune;
        bool operator==(const Needle&) const = default;
    };
    std::optional<Needle> needle(std::optional<double> cents) const;
    QRect scale() const;

    std::optional<double> cents_;
    QString description_;
    double announcedValue_ = 0;
    bool pending_ = false;
    QTimer quiet_;  // runs for kAnnounceInterval after each announcement
};
