// Preloaded into a real program to count the frames it draws: every
// glutSwapBuffers of the window that shows its scene is counted on its way to
// the toolkit: the program's first window, or the one SWAP_COUNTER_WINDOW
// numbers (2 for the lab's scene pane). On SIGUSR1 the next swap appends
// "<frames> <monotonic ns>" to the file SWAP_COUNTER_FILE names; the first
// swap appends "first <realtime ns> <realtime ns when loaded>", for start-up
// times, and the part of them that the dynamic loader takes.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <GL/freeglut.h>

namespace {

volatile std::sig_atomic_t reportPending = 0;
long long frames = 0;

long long nanoseconds(clockid_t clock) {
    timespec now;
    clock_gettime(clock, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

void append(const char* line) {
    const char* path = std::getenv("SWAP_COUNTER_FILE");
    if (path == nullptr) return;
    const int file = open(path, O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (file < 0) return;
    ssize_t ignored = write(file, line, __builtin_strlen(line));
    (void)ignored;
    close(file);
}

void onReportSignal(int) {
    reportPending = 1;
}

long long loadedAt = 0;  // realtime ns once the program's libraries are loaded

__attribute__((constructor)) void installHandler() {
    loadedAt = nanoseconds(CLOCK_REALTIME);
    std::signal(SIGUSR1, onReportSignal);
}

}  // namespace

extern "C" void glutSwapBuffers() {
    static const auto real = reinterpret_cast<void (*)()>(dlsym(RTLD_NEXT, "glutSwapBuffers"));
    static const auto currentWindow =
        reinterpret_cast<int (*)()>(dlsym(RTLD_NEXT, "glutGetWindow"));
    static const int counted = std::getenv("SWAP_COUNTER_WINDOW") != nullptr
                                   ? std::atoi(std::getenv("SWAP_COUNTER_WINDOW"))
                                   : 1;
    if (currentWindow() == counted) {
        char line[64];
        if (frames++ == 0) {
            std::snprintf(line, sizeof line, "first %lld %lld\n", nanoseconds(CLOCK_REALTIME),
                          loadedAt);
            append(line);
        }
        if (reportPending) {
            reportPending = 0;
            std::snprintf(line, sizeof line, "%lld %lld\n", frames, nanoseconds(CLOCK_MONOTONIC));
            append(line);
        }
    }
    real();
}
