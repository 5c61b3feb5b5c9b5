// Preloaded into a Qt Widgets program (LD_PRELOAD) by the start-up benchmark's
// launcher: watches the application's events from the moment QApplication is
// constructed, and once the first top-level window of the program has been
// painted, writes "<CLOCK_MONOTONIC ns> <class name> <width>x<height> <ns>" to
// the file descriptor named by LADORIS_BENCH_FD and ends the process at once;
// the last figure is the time at which QApplication was being constructed. The program itself is
// not changed. A dialog (an error box) painted before it is reported as
// "dialog <class name> <title>" and ends the process with exit code 3.
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

long long nowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

long long appConstructedNs = 0;

int reportFd() {
    const char* fd = std::getenv("LADORIS_BENCH_FD");
    return fd != nullptr ? std::atoi(fd) : -1;
}

void report(const std::string& line, int exitCode) {
    const int fd = reportFd();
    if (fd >= 0) {
        const std::string text = line + "\n";
        [[maybe_unused]] const ssize_t n = ::write(fd, text.data(), text.size());
    }
    std::_Exit(exitCode);
}

class FirstPaintWatch : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || done_ || !watched->isWidgetType()) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        QWidget* window = widget->window();
        if (qobject_cast<QDialog*>(window) != nullptr) {
            done_ = true;
            report(std::string("dialog ") + window->metaObject()->className() + " " +
                       window->windowTitle().toStdString(),
                   3);
        }
        if (window->windowType() != Qt::Window) {
            return false;
        }
        done_ = true;
        const std::string name = std::string(window->metaObject()->className()) + " " +
                                 std::to_string(window->width()) + "x" +
                                 std::to_string(window->height());
        // Runs once the paint event in hand, and the flush of the window's
        // backing store that follows it, are done.
        QTimer::singleShot(0, [name] {
            report(std::to_string(nowNs()) + " " + name + " " + std::to_string(appConstructedNs),
                   0);
        });
        return false;
    }

  private:
    bool done_ = false;
};

void installWatch() {
    appConstructedNs = nowNs();
    QCoreApplication* app = QCoreApplication::instance();
    if (app != nullptr && reportFd() >= 0) {
        app->installEventFilter(new FirstPaintWatch(app));
    }
}

}  // namespace

// Called from QCoreApplication's constructor.
Q_COREAPP_STARTUP_FUNCTION(installWatch)
