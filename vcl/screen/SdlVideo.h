#pragma once
// Starting SDL's video subsystem on a driver that shows windows, and SDL's error texts.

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
};

} // namespace vcl
