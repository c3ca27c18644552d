#include "vcl/sdl/SdlDesktopScale.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include <dlfcn.h>

namespace vcl {

namespace {

// The root window's RESOURCE_MANAGER text (what xrdb loaded), read on a short connection of
// our own: SDL shows its connection only through a window, and the forms are scaled before
// the first window exists. Xlib's functions come from the libX11 that SDL loaded.
std::string XResourceText() {
    struct _XDisplay;
    using TOpen = _XDisplay* (*)(const char*);
    using TResources = char* (*)(_XDisplay*);
    using TClose = int (*)(_XDisplay*);
    auto open = reinterpret_cast<TOpen>(dlsym(RTLD_DEFAULT, "XOpenDisplay"));
    auto resources = reinterpret_cast<TResources>(dlsym(RTLD_DEFAULT, "XResourceManagerString"));
    auto close = reinterpret_cast<TClose>(dlsym(RTLD_DEFAULT, "XCloseDisplay"));
    if (!open || !resources || !close) return {};
    _XDisplay* display = open(nullptr);
    if (!display) return {};
    const char* text = resources(display); // owned by the connection
    std::string result = text ? text : "";
    close(display);
    return result;
}

} // namespace

// SDL lists the output's own size in pixels as its first mode and gives the desktop in the
// compositor's scaled units. A compositor scaling by a fraction asks clients for the next whole
// scale and shrinks what they draw, as it advertises; the ratio of the two sizes is the fraction.
int SdlWaylandOutputScale() {
    SDL_DisplayMode native, desktop;
    if (SDL_GetDisplayMode(0, 0, &native) != 0 || SDL_GetDesktopDisplayMode(0, &desktop) != 0)
        return 1;
    if (native.w <= 0 || desktop.w <= 0 || native.w <= desktop.w) return 1;
    return std::min(5, (native.w + desktop.w - 1) / desktop.w);
}

TDesktopScaleSources SdlDesktopScaleSources() {
    TDesktopScaleSources sources;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && !std::strcmp(driver, "x11")) sources.XResources = XResourceText();
    ReadScaleVariables(sources);
    if (driver && !std::strcmp(driver, "wayland")) sources.WaylandScale = SdlWaylandOutputScale();
    return sources;
}

} // namespace vcl
