#include "vcl/sdl/SdlSignals.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace vcl {

namespace {

constexpr int EndingSignals[2] = {SIGINT, SIGTERM};
void (*gSdlHandlers[2])(int) = {nullptr, nullptr};
volatile std::sig_atomic_t gEndingSignal = 0;
// A pipe the handler writes a byte into, so that a wait on file descriptors wakes; made once
// per process, since a handler may run at any time.
int gWake[2] = {-1, -1};
// Set after the byte is written, so that looking for a signal costs no system call.
volatile std::sig_atomic_t gWoken = 0;

void RememberSignal(int signal) {
    const int saved = errno;
    gEndingSignal = signal;
    if (gWake[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = write(gWake[1], &byte, 1); // a full pipe wakes too
    }
    gWoken = 1;
    for (int i = 0; i < 2; ++i)
        if (EndingSignals[i] == signal && gSdlHandlers[i]) gSdlHandlers[i](signal);
    errno = saved;
}

} // namespace

void TSdlSignals::TakeOver() {
    if (gWake[0] < 0 && pipe2(gWake, O_CLOEXEC | O_NONBLOCK) != 0) gWake[0] = gWake[1] = -1;
    for (int i = 0; i < 2; ++i) {
        struct sigaction current {};
        if (sigaction(EndingSignals[i], nullptr, &current) != 0) continue;
        // SDL installs its plain handler only where the default one was; an ignored signal,
        // the default itself or a handler with SA_SIGINFO is not SDL's and is left alone.
        if ((current.sa_flags & SA_SIGINFO) || current.sa_handler == SIG_DFL ||
            current.sa_handler == SIG_IGN || current.sa_handler == RememberSignal)
            continue;
        gSdlHandlers[i] = current.sa_handler;
        current.sa_handler = RememberSignal;
        sigaction(EndingSignals[i], &current, nullptr);
    }
}

void TSdlSignals::GiveBack() {
    for (int i = 0; i < 2; ++i) {
        struct sigaction current {};
        if (!gSdlHandlers[i] || sigaction(EndingSignals[i], nullptr, &current) != 0) continue;
        if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == RememberSignal) {
            current.sa_handler = gSdlHandlers[i];
            sigaction(EndingSignals[i], &current, nullptr);
        }
        gSdlHandlers[i] = nullptr;
    }
}

int TSdlSignals::TakeSignal() {
    const int signal = gEndingSignal;
    gEndingSignal = 0;
    return signal;
}

int TSdlSignals::WakeFd() {
    return gWake[0];
}

bool TSdlSignals::Drain() {
    if (!gWoken) return false;
    gWoken = 0;
    char bytes[64];
    while (gWake[0] >= 0 && read(gWake[0], bytes, sizeof bytes) > 0) {
    }
    return true;
}

} // namespace vcl
