#pragma once
// TPyMotionWatcher: an ombrix_motion_watcher for Python, the desktop's reduced-motion
// preference kept up to date from a program's own event loop.

#include "ombrix/ombrix.h"

#include <string>

namespace ombrix::python {

class TPyMotionWatcher {
public:
    // Reads the preference with the interpreter's lock released (a bounded wait).
    TPyMotionWatcher();
    ~TPyMotionWatcher();
    TPyMotionWatcher(const TPyMotionWatcher&) = delete;
    TPyMotionWatcher& operator=(const TPyMotionWatcher&) = delete;

    bool Reduced() const;
    std::string Description() const;
    // The descriptor to watch for reading; -1 when nothing can change.
    int Descriptor() const;
    // Takes the changes without waiting; true when the preference changed.
    bool Dispatch();

private:
    ombrix_motion_watcher* FWatcher = nullptr;
};

} // namespace ombrix::python
