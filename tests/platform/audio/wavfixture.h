#pragma once
// Short generated wave files whose samples say which tone they belong to and
// where in it they stand, and a reader for what SDL's disk driver wrote, so a
// test can tell exactly which tone sounded, from where, and how often.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdint>
#include <vector>

namespace wavfixture {

constexpr int kRate = 44100;
// Frames per tone: 4096 (about 93 ms), so that sample i of tone k is k * 4096 + i,
// never zero, and the last sample of tone 7 is 32767.
constexpr int kFrames = 4096;

inline QByteArray le32(quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

inline QByteArray le16(quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    return QByteArray(b, 2);
}

// A wave file of any format: the "fmt " chunk's fields (and `fmtExtra` after
// them), then a data chunk that claims `claimed` bytes and holds `data`.
struct Format {
    quint16 tag = 1;  // PCM
    quint16 channels = 1;
    quint32 rate = kRate;
    quint16 bits = 16;
    quint16 blockAlign = 2;
    QByteArray fmtExtra;
};
inline QByteArray wavFile(const Format& f, const QByteArray& data, quint32 claimed) {
    const QByteArray fmt = le16(f.tag) + le16(f.channels) + le32(f.rate) +
                           le32(f.rate * f.blockAlign) + le16(f.blockAlign) + le16(f.bits) +
                           f.fmtExtra;
    QByteArray body = "WAVE" + ("fmt " + le32(static_cast<quint32>(fmt.size())) + fmt) + "data" +
                      le32(claimed) + data;
    return "RIFF" + le32(static_cast<quint32>(body.size())) + body;
}

inline QByteArray wavBytes(int tone, int frames = kFrames, int rate = kRate) {
    QByteArray data;
    for (int i = 0; i < frames; ++i) {
        data += le16(static_cast<quint16>(tone * kFrames + (i % kFrames)));
    }
    Format f;
    f.rate = static_cast<quint32>(rate);
    return wavFile(f, data, static_cast<quint32>(data.size()));
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Makes `dir` the working directory with the tones "1.wav" to "<tones>.wav",
// and sends SDL's output to the disk driver's file `dir`/out.raw, returned in
// `out`. False when a step fails.
inline bool setUpToneDir(const QTemporaryDir& dir, int tones, QString* out) {
    if (!dir.isValid() || !QDir::setCurrent(dir.path())) {
        return false;
    }
    *out = dir.filePath(QStringLiteral("out.raw"));
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", out->toLocal8Bit());
    for (int k = 1; k <= tones; ++k) {
        if (!writeFile(dir.filePath(QString::number(k) + QStringLiteral(".wav")), wavBytes(k))) {
            return false;
        }
    }
    return true;
}

inline std::vector<int16_t> readSamples(const QString& path) {
    QFile f(path);
    std::vector<int16_t> out;
    if (!f.open(QIODevice::ReadOnly)) {
        return out;
    }
    const QByteArray b = f.readAll();
    for (qsizetype i = 0; i + 1 < b.size(); i += 2) {
        out.push_back(qFromLittleEndian<int16_t>(b.constData() + i));
    }
    return out;
}

// A stretch of sound between silences.
struct Run {
    int tone = 0;        // which tone the first sample belongs to
    int from = 0;        // offset in the tone of the first sample
    int length = 0;      // frames
    bool intact = true;  // every sample follows its predecessor within one tone
    int gapBefore = 0;   // silent frames before it (from the previous run's end)
};

inline std::vector<Run> runs(const std::vector<int16_t>& s) {
    std::vector<Run> out;
    int silent = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == 0) {
            ++silent;
            continue;
        }
        const int tone = s[i] / kFrames;
        const int at = s[i] % kFrames;
        const bool afterSound = i > 0 && s[i - 1] != 0;
        if (afterSound && s[i] == s[i - 1] + 1 && at != 0) {
            ++out.back().length;  // the next sample of the same tone
        } else if (afterSound && !(at == 0 && s[i - 1] % kFrames == kFrames - 1)) {
            out.back().intact = false;  // a jump in the middle of the sound
            ++out.back().length;
        } else {
            out.push_back(Run{tone, at, 1, true, silent});  // a new start
        }
        silent = 0;
    }
    return out;
}

}  // namespace wavfixture
