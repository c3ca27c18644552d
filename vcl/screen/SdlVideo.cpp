#include "vcl/screen/SdlVideo.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace vcl {

std::string TSdlVideo::Error() {
    const char* text = SDL_GetError();
    if (!text || !*text) return "unknown error";
    for (const char* c = text; *c; ++c)
        if (static_cast<unsigned char>(*c) < 0x20 || static_cast<unsigned char>(*c) > 0x7E)
            return "no video driver could start"; // SDL left no message, only stale bytes
    return text;
}

// SDL falls back to drivers that show nothing (offscreen, dummy); those count only when asked
// for by SDL_VIDEODRIVER.
std::string TSdlVideo::Start() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Error();
    std::string reason;
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* wanted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool invisible =
        driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy") ||
                   !std::strcmp(driver, "evdev"));
    if (invisible && !(wanted && std::strstr(wanted, driver))) {
        const char* display = std::getenv("DISPLAY");
        reason = display && *display
                     ? std::string("no display server answers at DISPLAY=") + display
                     : "DISPLAY is not set";
    } else if (SDL_GetNumVideoDisplays() < 1) {
        reason = Error();
    }
    if (!reason.empty()) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return reason;
}

void TSdlVideo::Stop() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace vcl
