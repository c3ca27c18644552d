#include "vcl/sdl/wayland/SdlWaylandShell.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

#include <dlfcn.h>
#include <wayland-client.h>

namespace vcl::SdlWaylandShell {

namespace {

struct libdecor_frame;

// libdecor's functions, from the copy that serves the toplevel: its listener lies in it.
struct TLibdecor {
    using TGetToplevel = void* (*)(libdecor_frame*);
    using TUnref = void (*)(libdecor_frame*);
    using TUnsetCapabilities = void (*)(libdecor_frame*, int);
    TGetToplevel GetToplevel = nullptr;
    TUnref Unref = nullptr;
    TUnsetCapabilities UnsetCapabilities = nullptr;

    static bool Of(wl_proxy* toplevel, TLibdecor& lib) {
        Dl_info where{};
        const void* listener = wl_proxy_get_listener(toplevel);
        if (!listener || !dladdr(listener, &where) || !where.dli_fname ||
            !std::strstr(where.dli_fname, "libdecor"))
            return false; // SDL's own xdg_toplevel, without libdecor
        void* handle = dlopen(where.dli_fname, RTLD_NOW | RTLD_NOLOAD);
        if (!handle) return false;
        lib.GetToplevel =
            reinterpret_cast<TGetToplevel>(dlsym(handle, "libdecor_frame_get_xdg_toplevel"));
        lib.Unref = reinterpret_cast<TUnref>(dlsym(handle, "libdecor_frame_unref"));
        lib.UnsetCapabilities = reinterpret_cast<TUnsetCapabilities>(
            dlsym(handle, "libdecor_frame_unset_capabilities"));
        dlclose(handle); // still loaded: SDL holds it
        return lib.GetToplevel && lib.Unref && lib.UnsetCapabilities;
    }
};

// libdecor's actions (enum libdecor_capabilities).
constexpr int ResizeAction = 1 << 1, MinimizeAction = 1 << 2, FullscreenAction = 1 << 3;

// The libdecor frame SDL keeps for the window, or null.
libdecor_frame* FrameOf(SDL_Window* window, TLibdecor& lib) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND)
        return nullptr;
    // SDL names the frame's toplevel while it keeps the frame.
    auto* toplevel = reinterpret_cast<wl_proxy*>(info.info.wl.xdg_toplevel);
    if (!toplevel || !TLibdecor::Of(toplevel, lib)) return nullptr;
    // libdecor listens to its toplevel with the frame as the listener's data.
    auto* frame = static_cast<libdecor_frame*>(wl_proxy_get_user_data(toplevel));
    if (!frame || lib.GetToplevel(frame) != static_cast<void*>(toplevel)) return nullptr;
    return frame;
}

} // namespace

bool ReleaseFrame(SDL_Window* window) {
    // A version of SDL that lets the frame go on hiding names no toplevel for a hidden window.
    if (!window || (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN)) return false;
    TLibdecor lib;
    libdecor_frame* frame = FrameOf(window, lib);
    if (!frame) return false;
    lib.Unref(frame);
    return true;
}

void MakeDialog(SDL_Window* window) {
    TLibdecor lib;
    if (libdecor_frame* frame = FrameOf(window, lib))
        lib.UnsetCapabilities(frame, ResizeAction | MinimizeAction | FullscreenAction);
}

} // namespace vcl::SdlWaylandShell
