#include "platform/printOut.h"

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <limits.h>
#include <poll.h>
#include <unistd.h>

bool printWithoutWaiting(const std::string& text) {
    // A reader gone makes a write fail with EPIPE instead of ending the program.
    static const bool ignored = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
    (void)ignored;
    std::fflush(stdout);
    size_t done = 0;
    while (done < text.size()) {
        pollfd output = {STDOUT_FILENO, POLLOUT, 0};
        const int ready = poll(&output, 1, 0);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0 || (output.revents & POLLOUT) == 0) return false;  // it would wait
        // No more than a pipe takes at once when it says it takes more.
        const size_t chunk = text.size() - done < PIPE_BUF ? text.size() - done : PIPE_BUF;
        const ssize_t written = write(STDOUT_FILENO, text.data() + done, chunk);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += size_t(written);
    }
    return true;
}
