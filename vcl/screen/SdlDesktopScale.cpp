#include "vcl/screen/SdlDesktopScale.h"

#include <SDL.h>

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

// The output's scale on Wayland, where SDL lists the output's own size in pixels as its
// first mode and gives the desktop in the compositor's scaled units.
double WaylandOutputScale() {
    SDL_DisplayMode native, desktop;
    if (SDL_GetDisplayMode(0, 0, &native) != 0 || SDL_GetDesktopDisplayMode(0, &desktop) != 0)
        return 0;
    if (native.w <= 0 || desktop.w <= 0) return 0;
    return double(native.w) / double(desktop.w);
}

} // namespace

TDesktopScaleSources SdlDesktopScaleSources() {
    TDesktopScaleSources sources;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && !std::strcmp(driver, "x11")) sources.XResources = XResourceText();
    ReadScaleVariables(sources);
    if (driver && !std::strcmp(driver, "wayland")) sources.WaylandScale = WaylandOutputScale();
    return sources;
}

} // namespace vcl
