/*
 * Ignores SIGPIPE for the object's lifetime when active, then puts the previous handler back.
 */
#include "demo/recorder/BrokenPipeReported.h"

#include <csignal>

TBrokenPipeReported::TBrokenPipeReported(bool active) : FActive(active) {
    if (FActive) FPrevious = std::signal(SIGPIPE, SIG_IGN);
}

TBrokenPipeReported::~TBrokenPipeReported() {
    if (FActive) std::signal(SIGPIPE, FPrevious);
}
