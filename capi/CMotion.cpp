// The C interface's reduced-motion preference, over the engine's reader and watcher.

#include "ombrix/ombrix.h"

#include "LastError.h"

#include "motion/MotionWatcher.h"
#include "motion/ReducedMotion.h"

#include <exception>
#include <new>

namespace motion = ombrix::motion;
using ombrix::capi::Fail;
using ombrix::capi::GuardedNew;

struct ombrix_motion_watcher {
    motion::TMotionWatcher Watcher;
};

namespace {

// The preference as read now; a reader that fails (out of memory) says nothing, as a missing
// source does.
motion::TMotionPreference ReadNow() {
    try {
        return motion::ReadReducedMotion();
    } catch (...) {
        return {};
    }
}

} // namespace

extern "C" {

int ombrix_reduced_motion(void) {
    return ReadNow().Reduce ? 1 : 0;
}

const char* ombrix_reduced_motion_description(void) {
    return motion::Describe(ReadNow());
}

ombrix_motion_watcher* ombrix_motion_watcher_new(void) {
    return GuardedNew([] { return new ombrix_motion_watcher{}; });
}

void ombrix_motion_watcher_free(ombrix_motion_watcher* w) {
    delete w;
}

int ombrix_motion_watcher_descriptor(const ombrix_motion_watcher* w) {
    if (!w) return Fail("the motion watcher is NULL");
    return w->Watcher.Descriptor();
}

int ombrix_motion_watcher_dispatch(ombrix_motion_watcher* w) {
    if (!w) return Fail("the motion watcher is NULL");
    try {
        return w->Watcher.Dispatch() ? 1 : 0;
    } catch (...) {
        // A change that could not be taken (out of memory) is no change.
        return 0;
    }
}

int ombrix_motion_watcher_reduced(const ombrix_motion_watcher* w) {
    if (!w) return Fail("the motion watcher is NULL");
    return w->Watcher.Preference().Reduce ? 1 : 0;
}

const char* ombrix_motion_watcher_description(const ombrix_motion_watcher* w) {
    if (!w) {
        Fail("the motion watcher is NULL");
        return nullptr;
    }
    return motion::Describe(w->Watcher.Preference());
}

} // extern "C"
