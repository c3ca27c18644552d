#pragma once
// Where the reduced-motion preference is looked for: the override, the session bus and the
// X display. Taken from the environment by default; tests and programs may name their own.

#include <chrono>
#include <optional>
#include <string>

namespace ombrix::motion {

struct TMotionSources {
    // OMBRIX_REDUCED_MOTION's value, if set: "1" forces reduced motion on, "0" off; any other
    // value is passed over.
    std::optional<std::string> Override;
    // The session bus's address (DBUS_SESSION_BUS_ADDRESS, else XDG_RUNTIME_DIR/bus when that
    // socket exists); empty for none. Only local (unix:) addresses are tried.
    std::string BusAddress;
    // The X display (DISPLAY); empty for none.
    std::string Display;
    // How long all the questions together may take; a source that has not answered by then
    // counts as silent.
    std::chrono::milliseconds Budget{60};

    static TMotionSources FromEnvironment();
};

} // namespace ombrix::motion
