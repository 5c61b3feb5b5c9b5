#pragma once
// What SDL's disk driver wrote of a play: the 16-bit mono samples at 44100
// frames a second, and how strong a frequency is in a stretch of them.
#include <QFile>
#include <QList>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace diskplay {

constexpr double kRate = 44100.0;

inline QList<qint16> samplesIn(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    QList<qint16> samples;
    samples.reserve(bytes.size() / 2);
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        samples.append(qFromLittleEndian<qint16>(bytes.constData() + i));
    }
    return samples;
}

// The first sample that is not silence; samples.size() when there is none.
inline qsizetype onset(const QList<qint16>& samples) {
    return std::find_if(samples.begin(), samples.end(), [](qint16 v) { return v != 0; }) -
           samples.begin();
}

// The magnitude at `hz` of the Hann-windowed spectrum of `samples` from `from`
// to `to` seconds.
inline double magnitudeAt(const QList<qint16>& samples, double from, double to, double hz) {
    const auto first = static_cast<qsizetype>(from * kRate);
    const auto count = static_cast<qsizetype>((to - from) * kRate);
    double re = 0.0;
    double im = 0.0;
    for (qsizetype i = 0; i < count && first + i < samples.size(); ++i) {
        const double window = 0.5 - 0.5 * std::cos(2.0 * M_PI * i / (count - 1));
        const double phase = 2.0 * M_PI * hz * i / kRate;
        const double v = window * samples[first + i];
        re += v * std::cos(phase);
        im -= v * std::sin(phase);
    }
    return std::hypot(re, im);
}

// Equal temperament at A4 = 440 Hz, written out here: the tests' expected
// frequencies.
inline double midiHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace diskplay
