// The main window's own paths, offscreen, through the real TForm1 handlers:
// - a chord chosen in the chord-type list (ComboBox2Change: the summary, the
//   lookup, Memo2Count) up to its first fingering drawn on the fretboard, for
//   the chord with the most fingerings in the shipped library, for a chord of
//   2,400 fingerings in blocks of 10 under one header, each block closed by a
//   lone "*", and for a file of 20,000 repeated one-line blocks;
// - a typed fingering named (Edit6Change) when one file holds 11,000 lines that
//   match it;
// - a click on the fretboard up to the chord named in the result field, in the
//   data folder with the most fingering bytes the build writes, and the same
//   with the names window shown, up to its list named and painted;
// - the key that strums the fingering shown (F5) up to its first sample
//   handed to the audio device (SDL's disk driver): the first press in the
//   process loads SDL and opens the device, the later ones cut the strum
//   before with a fade of 5 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/cp1251.h"
#include "fingerings/lookup.h"
#include "platform/audio/soundoutput.h"
#include "platform/widgets/combobox.h"
#include "platform/widgets/errorbox.h"
#include "platform/widgets/lineedit.h"
#include "platform/widgets/memo.h"
#include "platform/widgets/picturebox.h"
#include "platform/widgets/usersettings.h"
#include "theory/theory.h"
#include "ui/form1.h"
#include "ui/namesform.h"

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

// A working directory of its own and a main window shown in it.
class Window {
  public:
    explicit Window(const std::function<void(const QString& dir)>& fill) {
        if (!dir_.isValid()) {
            std::abort();
        }
        fill(dir_.path());
        oldDir_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        form_ = std::make_unique<TForm1>(ladoris::kStandardTuning, settings_);
        Form1 = form_.get();
        form_->show();
        QApplication::processEvents();
    }
    ~Window() {
        Form1 = nullptr;
        form_.reset();
        QDir::setCurrent(oldDir_);
    }
    TForm1& form() { return *form_; }

    // Chooses the chord as the user does in the chord-type list, then paints.
    void choose(int root, int type) {
        form_->ComboBox1->setItemIndex(root);
        form_->ComboBox2->setItemIndex(type);
        form_->ComboBox2Change();
        form_->repaint();
    }

  private:
    QTemporaryDir dir_;
    QString oldDir_;
    ladoris::UserSettings settings_;
    std::unique_ptr<TForm1> form_;
};

void chooseChord(benchmark::State& state, Window& window, int root, int type) {
    for (auto _ : state) {
        window.choose(root, type);
    }
    state.counters["fingerings"] = window.form().Memo2->lineCount();
    state.counters["target_ms"] = 16;
}

QByteArray header(int type) {
    return "*" + QByteArray::fromStdString(
                     ladoris::utf8ToCp1251(ladoris::ChordTypeItems.at(static_cast<size_t>(type))));
}

void BM_ChooseShippedChordWithMostFingerings(benchmark::State& state) {
    // The chord with the most fingerings in the shipped library.
    const std::filesystem::path shipped = LADORIS_SHIPPED_DATA;
    int bestRoot = 0;
    int bestType = 0;
    size_t most = 0;
    const ladoris::NoteLetterTable letters = ladoris::noteLetters(ladoris::NamingMode::Europe);
    ladoris::TextFile reader;
    for (int root = 0; root < 12; ++root) {
        for (int type = 0; type < static_cast<int>(ladoris::ChordTypeItems.size()); ++type) {
            size_t lines = 0;
            ladoris::applicature(reader, shipped, letters.at(static_cast<size_t>(root)) + ".apl",
                                 header(type).toStdString(), [&](std::string_view) { ++lines; });
            if (lines > most) {
                most = lines;
                bestRoot = root;
                bestType = type;
            }
        }
    }
    Window window([&](const QString& dir) {
        for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
            if (entry.path().extension() == ".apl") {
                QFile::copy(QString::fromStdString(entry.path().string()),
                            dir + "/" + QString::fromStdString(entry.path().filename().string()));
            }
        }
    });
    chooseChord(state, window, bestRoot, bestType);
    state.SetLabel(letters.at(static_cast<size_t>(bestRoot)) + " " +
                   std::string(ladoris::ChordTypeItems.at(static_cast<size_t>(bestType))));
}

void BM_ChooseChordOf2400FingeringsInBlocksOf10(benchmark::State& state) {
    constexpr int kSus7 = 8;
    Window window([](const QString& dir) {
        QByteArray text;
        for (int i = 0; i < 2400; ++i) {
            if (i % 10 == 0) {
                text += header(kSus7) + "\r\n";
            }
            text += QByteArray::number(i % 13).rightJustified(2, '0') + " 02 00 01 00 " +
                    QByteArray::number(i / 13 % 16).rightJustified(2, '0') + "\r\n";
            if (i % 10 == 9) {
                text += "*\r\n";
            }
        }
        writeFile(dir + "/E.apl", text);
    });
    chooseChord(state, window, 4, kSus7);
}

void BM_Choose20000RepeatedBlocks(benchmark::State& state) {
    Window window([](const QString& dir) {
        QByteArray text;
        for (int i = 0; i < 20000; ++i) {
            text += header(0) + "\r\n00 01 00 02 03 99\r\n*\r\n";
        }
        writeFile(dir + "/C.apl", text);
    });
    chooseChord(state, window, 0, 0);
}

void BM_Identify11000Matches(benchmark::State& state) {
    Window window([](const QString& dir) {
        QByteArray text = "*\r\n";
        for (int i = 0; i < 11000; ++i) {
            text += "0\r\n";
        }
        writeFile(dir + "/Z.apl", text);
    });
    TForm1& f = window.form();
    const char* const frets[] = {"01", "02", "02", "03", "00", "99"};
    ladoris::LineEdit* const fields[] = {f.Edit1, f.Edit2, f.Edit3, f.Edit4, f.Edit5, f.Edit6};
    // Typed as a user types them (each field's handler runs), but for the last
    // field, whose handler the loop runs.
    for (int k = 0; k < 6; ++k) {
        const QSignalBlocker quiet(k == 5 ? fields[k] : nullptr);
        fields[k]->setText(QString::fromLatin1(frets[k]));
    }
    for (auto _ : state) {
        f.Edit7->setText(QString());
        f.Edit6Change();
        f.repaint();
    }
    state.counters["chars"] = static_cast<double>(f.Edit7->text().size());
    state.counters["target_ms"] = 100;
}

// The data folder with the most fingering bytes: the standard set or a tuning's.
std::filesystem::path biggestDataFolder() {
    std::filesystem::path biggest;
    std::uintmax_t most = 0;
    std::vector<std::filesystem::path> folders = {LADORIS_DATA_DIR};
    for (const auto& entry : std::filesystem::directory_iterator(LADORIS_DATA_DIR)) {
        if (entry.is_directory()) {
            folders.push_back(entry.path());
        }
    }
    for (const auto& folder : folders) {
        std::uintmax_t bytes = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() == ".apl") {
                bytes += entry.file_size();
            }
        }
        if (bytes > most) {
            most = bytes;
            biggest = folder;
        }
    }
    return biggest;
}

// A click on string 1 of the board, alternately at frets 3 and 5 (so that every
// click changes the shape), up to the chord named and the window painted; with
// `names`, the names window shown beside it, its list named afresh and painted
// too.
void clickOnTheBoard(benchmark::State& state, bool names) {
    const std::filesystem::path folder = biggestDataFolder();
    Window window([&](const QString& dir) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() == ".apl") {
                QFile::copy(QString::fromStdString(entry.path().string()),
                            dir + "/" + QString::fromStdString(entry.path().filename().string()));
            }
        }
    });
    TForm1& f = window.form();
    window.choose(0, 0);
    TNamesForm* list = nullptr;
    if (names) {
        f.showNames();
        list = f.namesForm();
        QApplication::processEvents();
    }
    bool atThree = false;
    for (auto _ : state) {
        atThree = !atThree;
        const QPointF at(35 * (atThree ? 3 : 5) + 38 - f.ImageTexture->x(),
                         150 - f.ImageTexture->y());
        QMouseEvent press(QEvent::MouseButtonPress, at, f.ImageTexture->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.ImageTexture, &press);
        f.repaint();
        if (list != nullptr) {
            list->repaint();
        }
    }
    state.counters["target_ms"] = 16.7;
    if (list != nullptr) {
        state.counters["names"] = static_cast<double>(list->rows().size());
    }
    state.SetLabel(
        folder.filename().string() + ": " +
        (list != nullptr ? list->rows().value(0) : f.Edit7->text().left(40)).toStdString());
}

void BM_ClickOnTheBoardToTheChordNamed(benchmark::State& state) {
    clickOnTheBoard(state, false);
}

void BM_ClickOnTheBoardToTheNamesListed(benchmark::State& state) {
    clickOnTheBoard(state, true);
}

// Milliseconds from F5 to the first sample of the strum handed to the audio
// device (the sound output notes when its audio thread first asks a sound for
// samples); negative when it never came within 5 s.
double keyToFirstSample(TForm1& f) {
    const auto pressed = std::chrono::steady_clock::now();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(&f, &press);
    QApplication::sendEvent(&f, &release);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        const auto* output = f.findChild<ladoris::SoundOutput*>();
        if (output != nullptr && output->lastStart() >= pressed) {
            return std::chrono::duration<double, std::milli>(output->lastStart() - pressed).count();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return -1;
}

void BM_StrumKeyToFirstSample(benchmark::State& state) {
    QTemporaryDir out;
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(out.path() + QStringLiteral("/played.raw")));
    Window window([](const QString& dir) {
        writeFile(dir + "/C.apl", header(0) + "\r\n00 01 00 02 03 99\r\n*\r\n");
    });
    TForm1& f = window.form();
    window.choose(0, 0);
    std::vector<double> later;
    double first = -1;
    for (auto _ : state) {
        const double ms = keyToFirstSample(f);
        if (ms < 0) {
            state.SkipWithError("the strum never reached the device");
            return;
        }
        if (first < 0) {
            first = ms;
        } else {
            later.push_back(ms);
        }
        // The strum rings on; the next press cuts it with a short fade first.
        QElapsedTimer ring;
        ring.start();
        while (ring.elapsed() < 300) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }
    std::sort(later.begin(), later.end());
    state.counters["first_ms"] = first;
    state.counters["median_ms"] = later.empty() ? 0 : later[later.size() / 2];
    state.counters["worst_ms"] = later.empty() ? 0 : later.back();
}

}  // namespace

BENCHMARK(BM_StrumKeyToFirstSample)->Iterations(11)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClickOnTheBoardToTheChordNamed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClickOnTheBoardToTheNamesListed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooseShippedChordWithMostFingerings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooseChordOf2400FingeringsInBlocksOf10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Choose20000RepeatedBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Identify11000Matches)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // A failure inside a handler must not wait for a click on a box.
    ladoris::setErrorBoxHandler([](const QString&, const QString& text) {
        std::fprintf(stderr, "error box: %s\n", qPrintable(text));
        std::abort();
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
