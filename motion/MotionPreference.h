#pragma once
// What the desktop asks of programs about motion, and where that answer came from.

namespace ombrix::motion {

// The source that decided, in the order they are asked.
enum class TMotionSource {
    None,        // nothing said anything: no preference
    Environment, // OMBRIX_REDUCED_MOTION=1 or 0
    Portal,      // the settings portal on the session bus
    XSettings,   // the X display's XSettings manager (Gtk/EnableAnimations)
};

struct TMotionPreference {
    bool Reduce = false;
    TMotionSource Source = TMotionSource::None;

    friend bool operator==(const TMotionPreference&, const TMotionPreference&) = default;
};

// A short name of the source for people ("the settings portal"); never null.
const char* SourceName(TMotionSource source);
// One short line for an About box, e.g. "Reduced motion: on (settings portal)"; a constant
// text, never null.
const char* Describe(const TMotionPreference& preference);

} // namespace ombrix::motion
