#pragma once
// Starting SDL's video subsystem on a driver that shows windows, and SDL's error texts.
//
// The driver: X11 when DISPLAY is set, Wayland when only WAYLAND_DISPLAY is set, or what
// SDL_VIDEODRIVER asks for. SDL's Wayland driver crashes on a compositor that offers no input
// seat, so such a compositor is refused before SDL meets it, or X11 is used instead where
// DISPLAY is set (through Xwayland), with a note on the error stream.

#include <string>

namespace vcl {

class TSdlVideo {
public:
    // Starts SDL's video; the empty string on success, else why not (and nothing started).
    static std::string Start();
    // Stops what Start started.
    static void Stop();
    // SDL's last error as a readable text.
    static std::string Error();
    // True when the running driver is SDL's Wayland one.
    static bool OnWayland();
};

} // namespace vcl
