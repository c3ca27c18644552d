#include "vcl/sdl/SdlVideo.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <wayland-client.h>

namespace vcl {

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Connects to the compositor at WAYLAND_DISPLAY on a connection of its own and looks for a
// wl_seat among its globals. The empty string when there is one, else why not.
std::string LookForSeat() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return "no Wayland compositor answers at WAYLAND_DISPLAY=" + Env("WAYLAND_DISPLAY");
    bool seat = false;
    wl_registry* registry = wl_display_get_registry(display);
    const wl_registry_listener listener = {
        [](void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
            if (!std::strcmp(interface, "wl_seat")) *static_cast<bool*>(data) = true;
        },
        [](void*, wl_registry*, uint32_t) {},
    };
    std::string reason;
    if (!registry || wl_registry_add_listener(registry, &listener, &seat) != 0 ||
        wl_display_roundtrip(display) < 0)
        reason = "the Wayland compositor at WAYLAND_DISPLAY=" + Env("WAYLAND_DISPLAY") +
                 " broke the connection";
    else if (!seat)
        reason = "the Wayland compositor at WAYLAND_DISPLAY=" + Env("WAYLAND_DISPLAY") +
                 " offers no input seat, which SDL's Wayland driver needs";
    if (registry) wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return reason;
}

// Chooses the driver before SDL does; the empty string, or why no driver can run.
std::string ChooseDriver() {
    const std::string asked = Env("SDL_VIDEODRIVER");
    const bool x11 = !Env("DISPLAY").empty();
    const bool wayland = !Env("WAYLAND_DISPLAY").empty();
    if (asked.empty()) {
        if (x11)
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        else if (wayland)
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
        else
            return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    }
    const bool onWayland = asked.empty() ? !x11 : asked.rfind("wayland", 0) == 0;
    if (!onWayland) return "";
    const std::string noSeat = LookForSeat();
    if (noSeat.empty()) return "";
    if (!x11) return noSeat;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    std::fprintf(stderr, "Note: %s; using X11 through DISPLAY=%s instead.\n", noSeat.c_str(),
                 Env("DISPLAY").c_str());
    return "";
}

// What failed when the chosen driver could not start.
std::string StartFailure(const char* wanted) {
    const std::string driver = wanted ? wanted : "";
    if (driver == "x11") return "no display server answers at DISPLAY=" + Env("DISPLAY");
    if (driver == "wayland")
        return "no Wayland compositor answers at WAYLAND_DISPLAY=" + Env("WAYLAND_DISPLAY") + " (" +
               TSdlVideo::Error() + ")";
    return TSdlVideo::Error();
}

} // namespace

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
    if (std::string reason = ChooseDriver(); !reason.empty()) return reason;
    const char* wanted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return StartFailure(wanted);
    std::string reason;
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible =
        driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy") ||
                   !std::strcmp(driver, "evdev"));
    if (invisible && !(wanted && std::strstr(wanted, driver)))
        reason = StartFailure("x11");
    else if (SDL_GetNumVideoDisplays() < 1)
        reason = Error();
    if (!reason.empty()) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return reason;
}

void TSdlVideo::Stop() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool TSdlVideo::OnWayland() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && !std::strcmp(driver, "wayland");
}

} // namespace vcl
