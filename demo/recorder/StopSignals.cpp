#include "demo/recorder/StopSignals.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t StopRequest = 0;

void OnStopSignal(int signal) {
    StopRequest = signal;
}

struct sigaction Previous[2];
constexpr int Signals[2] = {SIGINT, SIGTERM};

} // namespace

TStopSignals::TStopSignals() {
    StopRequest = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Restarted system calls, so that a write under way is not cut short; the default again
    // after the first, so that a second Ctrl+C ends a flush that takes too long.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int i = 0; i < 2; ++i)
        sigaction(Signals[i], &action, &Previous[i]);
}

TStopSignals::~TStopSignals() {
    for (int i = 0; i < 2; ++i)
        sigaction(Signals[i], &Previous[i], nullptr);
}

int TStopSignals::Received() const {
    return StopRequest;
}
