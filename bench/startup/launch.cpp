// Launcher of the start-up benchmark: starts a program with the first-paint
// watch preloaded and prints one line
//   <ms from the fork to the first painted window> <peak RSS in KiB> <class> <w>x<h>
//   <ms from the fork to the construction of QApplication> <minor page faults>
// The peak RSS is the child's (getrusage of the waited child), up to the
// moment the watch ends it right after that first paint.
//   launch <watch library> <program> [args...]
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

long long nowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <watch library> <program> [args...]\n", argv[0]);
        return 2;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        std::perror("pipe");
        return 2;
    }
    const long long start = nowNs();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        return 2;
    }
    if (pid == 0) {
        ::close(fds[0]);
        setenv("LD_PRELOAD", argv[1], 1);
        setenv("LADORIS_BENCH_FD", std::to_string(fds[1]).c_str(), 1);
        execv(argv[2], argv + 2);
        std::perror("execv");
        std::_Exit(127);
    }
    ::close(fds[1]);
    // A program that never paints is ended after this long.
    alarm(60);
    std::string line;
    char buf[512];
    for (;;) {
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n > 0) {
            line.append(buf, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        break;
    }
    ::close(fds[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            std::perror("wait4");
            return 2;
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || line.empty()) {
        std::fprintf(stderr, "%s: ended without a painted window (status %d): %s\n", argv[2],
                     status, line.c_str());
        return 1;
    }
    long long paint = 0;
    char name[256] = {};
    char size[64] = {};
    long long app = 0;
    if (std::sscanf(line.c_str(), "%lld %255s %63s %lld", &paint, name, size, &app) != 4) {
        std::fprintf(stderr, "unreadable report: %s\n", line.c_str());
        return 1;
    }
    std::printf("%.3f %ld %s %s %.3f %ld\n", static_cast<double>(paint - start) / 1e6,
                usage.ru_maxrss, name, size, static_cast<double>(app - start) / 1e6,
                usage.ru_minflt);
    return 0;
}
