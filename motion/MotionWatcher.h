#pragma once
// The reduced-motion preference, kept up to date while a program runs: read as
// ReadReducedMotion reads it, then changed by the settings portal's SettingChanged signal.
// It has no thread of its own: the program watches Descriptor() in its own wait (poll, a
// main loop's file watch) and calls Dispatch() when it is readable, or calls Dispatch() now
// and then; either way Dispatch() never waits. XSettings are read once, at the start.
//
//   TMotionWatcher watcher;
//   pollfd fd{watcher.Descriptor(), POLLIN, 0};        // -1 when there is nothing to watch
//   ... if (watcher.Dispatch()) the preference changed: watcher.Preference()

#include "motion/MotionAnswers.h"
#include "motion/MotionSources.h"

#include <memory>

namespace ombrix::motion {

class TPortalSettings;

class TMotionWatcher {
public:
    explicit TMotionWatcher(const TMotionSources& sources = TMotionSources::FromEnvironment());
    ~TMotionWatcher();
    TMotionWatcher(const TMotionWatcher&) = delete;
    TMotionWatcher& operator=(const TMotionWatcher&) = delete;

    TMotionPreference Preference() const { return FAnswers.Decide(); }

    // The session bus connection's descriptor; -1 when nothing can change (an override, no
    // bus, or the bus has gone).
    int Descriptor() const;
    // Takes the portal's changes without waiting; true when the preference has changed.
    // Call it once before the first wait on Descriptor(): a change may already have been read
    // from the connection while the watcher started.
    bool Dispatch();

private:
    TMotionAnswers FAnswers;
    std::unique_ptr<TPortalSettings> FPortal;
};

} // namespace ombrix::motion
