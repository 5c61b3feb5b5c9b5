// Tunings as the main window switches them, offscreen, through the real TForm1:
// - a shipped tuning chosen in the board's "Строй" (drop D and standard by
//   turns, C major chosen and the note ruler shown) up to the window painted
//   in the new folder: the chord looked up again, the ruler loaded, the tuner
//   told, the title and the settings written ("switch_ms", the median, against
//   100 ms);
// - a tuning of one's own typed into "Свой строй…" and confirmed, up to its
//   folder made in a fresh user data folder and its C major painted: each run
//   in a process of its own (a process keeps the tones it has made for its
//   next folder), timed there from OK to the paint, with the CPU time of that
//   process ("made_ms" and "cpu_ms", medians, against 2 s on two CPUs:
//   scripts/bench.sh runs this on two).
// The user's settings go to a folder of the run's own.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "made.h"
#include "platform/widgets/combobox.h"
#include "platform/widgets/errorbox.h"
#include "platform/widgets/memo.h"
#include "platform/widgets/usersettings.h"
#include "tuner/form2.h"
#include "ui/form1.h"
#include "ui/tuningdialog.h"

namespace {

constexpr const char* kMakeOne = "--make-one";
QString gProgram;  // this program's file, absolute: the windows move the working directory

double cpuMs() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void failed(const QString&, const QString& text) {
    std::fprintf(stderr, "error box: %s\n", qPrintable(text));
    std::abort();
}

// The windows as the program makes them, in the standard folder, C major chosen.
struct Windows {
    explicit Windows(const ladoris::tunings::Places& places) {
        QDir::setCurrent(QStringLiteral(LADORIS_DATA_DIR));
        form = std::make_unique<TForm1>(ladoris::kStandardTuning, settings, places);
        Form1 = form.get();
        form->FormCreate();
        tuner = std::make_unique<TForm2>(settings);
        Form2 = tuner.get();
        tuner->FormCreate();
        form->show();
        form->ComboBox1->setItemIndex(0);
        form->ComboBox1Change();
        QApplication::processEvents();
    }
    ~Windows() {
        Form2 = nullptr;
        Form1 = nullptr;
    }
    ladoris::UserSettings settings;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TForm2> tuner;
};

void BM_ShippedTuningSwitched(benchmark::State& state) {
    QTemporaryDir userData;
    Windows w({std::filesystem::path(LADORIS_DATA_DIR), userData.path().toStdString()});
    w.form->Button1Click();  // the note ruler: a picture of each folder's
    QAction* dropD = w.form->findChild<QAction*>("TuningAction_drop-d");
    QAction* standard = w.form->findChild<QAction*>("TuningAction_standard");
    std::vector<double> ms;
    bool toDropD = true;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        (toDropD ? dropD : standard)->trigger();
        w.form->repaint();
        ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        toDropD = !toDropD;
    }
    if (w.form->Memo2->lineCount() == 0) {
        state.SkipWithError("no fingering shown after the switch");
    }
    std::sort(ms.begin(), ms.end());
    state.counters["switch_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
    state.counters["target_switch_ms"] = 100;
}
BENCHMARK(BM_ShippedTuningSwitched)->Iterations(40)->Unit(benchmark::kMillisecond);

// One run in this process: prints the wall and CPU milliseconds from OK to
// the paint.
int makeOne(const char* userData) {
    Windows w({std::filesystem::path(LADORIS_DATA_DIR), userData});
    w.form->CustomTuningClick();
    ladoris::TuningDialog* dialog = w.form->tuningDialog();
    dialog->edit()->setText(QStringLiteral("C2 G2 C3 G3 C4 E4"));
    const double cpuStart = cpuMs();
    QElapsedTimer timer;
    timer.start();
    dialog->accept();
    // The event loop as the program runs it (sleeping between events), looked
    // at every millisecond: no busy wait takes a CPU from the making.
    QEventLoop loop;
    QTimer look;
    look.callOnTimeout([&] {
        if (!w.form->makingTuning()) {
            loop.quit();
        }
    });
    look.start(1);
    loop.exec();
    w.form->repaint();
    const double wall = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    const double cpu = cpuMs() - cpuStart;
    if (w.form->Memo2->lines().value(0) != QStringLiteral("00 00 00 00 00 00")) {
        std::fprintf(stderr, "open C's C major is not shown\n");
        return 1;
    }
    std::printf("%.3f %.3f\n", wall, cpu);
    return 0;
}

void BM_OwnTuningMadeAndShown(benchmark::State& state) {
    QTemporaryDir root;
    std::vector<double> wall;
    std::vector<double> cpu;
    for (auto _ : state) {
        const QString userData = root.filePath(QString::number(wall.size()));
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(gProgram, {QString::fromLatin1(kMakeOne), userData});
        double w = 0;
        double c = 0;
        if (!child.waitForFinished(60000) || child.exitCode() != 0 ||
            std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf", &w, &c) != 2) {
            state.SkipWithError("the tuning was not made and shown");
            break;
        }
        state.SetIterationTime(w / 1000);
        wall.push_back(w);
        cpu.push_back(c);
        QDir(userData).removeRecursively();
    }
    reportMade(state, wall, cpu);
}
BENCHMARK(BM_OwnTuningMadeAndShown)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir config;  // the settings the windows write
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    gProgram = QCoreApplication::applicationFilePath();
    ladoris::setErrorBoxHandler(failed);
    if (argc == 3 && std::strcmp(argv[1], kMakeOne) == 0) {
        return makeOne(argv[2]);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
