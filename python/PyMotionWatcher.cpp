/*
 * Wraps one C watcher handle: the constructor makes it, the destructor frees it and the other
 * methods pass it to the C interface.
 */
#include "PyMotionWatcher.h"

#include "PyTransition.h"

namespace ombrix::python {

TPyMotionWatcher::TPyMotionWatcher() {
    {
        py::gil_scoped_release unlocked;
        FWatcher = ombrix_motion_watcher_new();
    }
    // The block above has ended, so the interpreter's lock is held again when this throws.
    if (!FWatcher) RaiseLastError();
}

TPyMotionWatcher::~TPyMotionWatcher() {
    ombrix_motion_watcher_free(FWatcher);
}

bool TPyMotionWatcher::Reduced() const {
    return ombrix_motion_watcher_reduced(FWatcher) == 1;
}

std::string TPyMotionWatcher::Description() const {
    return ombrix_motion_watcher_description(FWatcher);
}

int TPyMotionWatcher::Descriptor() const {
    return ombrix_motion_watcher_descriptor(FWatcher);
}

bool TPyMotionWatcher::Dispatch() {
    return ombrix_motion_watcher_dispatch(FWatcher) == 1;
}

} // namespace ombrix::python
