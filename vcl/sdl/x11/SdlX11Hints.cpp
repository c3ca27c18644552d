/*
 * Sets window properties that an X11 window manager reads, and withdraws a window, by calling Xlib
 * directly on the display and window id that SDL reports. The public functions first go through
 * X11Of and do nothing when it refuses, so a null window or one off X11 is accepted. The Xlib
 * entry points sit in one table, looked up once and shared. The setters end with a flush, Withdraw
 * with a round trip.
 */
#include "vcl/sdl/x11/SdlX11Hints.h"

#include <SDL.h>

#include <dlfcn.h>

#include <type_traits>
#include <vector>

// Last: the X11 headers define short macro names (None, Bool, Status) that nothing below uses.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace vcl::SdlX11Hints {

namespace {

// The few Xlib functions needed, from the libX11 that SDL loaded (the program links none).
struct TXlib {
    // decltype takes the signatures from the X11 headers without using the functions, so no link
    // reference to libX11 arises.
    decltype(&XGetWMHints) GetWMHints = nullptr;
    decltype(&XSetWMHints) SetWMHints = nullptr;
    decltype(&XAllocWMHints) AllocWMHints = nullptr;
    decltype(&XFree) Free = nullptr;
    decltype(&XInternAtom) InternAtom = nullptr;
    decltype(&XGetWindowProperty) GetWindowProperty = nullptr;
    decltype(&XChangeProperty) ChangeProperty = nullptr;
    decltype(&XFlush) Flush = nullptr;
    decltype(&XWithdrawWindow) WithdrawWindow = nullptr;
    decltype(&XSync) Sync = nullptr;
    bool Loaded = false;

    // The lookup runs once and its outcome is kept, a failure too. X11Of therefore calls this only
    // after SDL has reported an X11 window, when libX11 is in use.
    static const TXlib& Get() {
        static const TXlib xlib = [] {
            TXlib x;
            auto load = [](auto& f, const char* name) {
                f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(
                    dlsym(RTLD_DEFAULT, name));
                return f != nullptr;
            };
            // A plain & rather than && runs the lookups without short-circuiting; one missing
            // function makes Loaded false and turns off the whole table.
            x.Loaded = load(x.GetWMHints, "XGetWMHints") & load(x.SetWMHints, "XSetWMHints") &
                       load(x.AllocWMHints, "XAllocWMHints") & load(x.Free, "XFree") &
                       load(x.InternAtom, "XInternAtom") &
                       load(x.GetWindowProperty, "XGetWindowProperty") &
                       load(x.ChangeProperty, "XChangeProperty") & load(x.Flush, "XFlush") &
                       load(x.WithdrawWindow, "XWithdrawWindow") & load(x.Sync, "XSync");
            return x;
        }();
        return xlib;
    }
};

// Fills display and xwindow for a window on X11. The two may be set even when the result is false,
// so callers must not use them then.
bool X11Of(SDL_Window* window, Display*& display, Window& xwindow) {
    SDL_SysWMinfo info;
    // SDL reads this version to know which layout of info the caller was built with; it must be
    // set before the call.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return display != nullptr && TXlib::Get().Loaded;
}

} // namespace

void SetGroupLeader(SDL_Window* window, SDL_Window* leader) {
    Display *display = nullptr, *leaderDisplay = nullptr;
    Window xwindow = 0, xleader = 0;
    if (!X11Of(window, display, xwindow) || !X11Of(leader, leaderDisplay, xleader)) return;
    const TXlib& x = TXlib::Get();
    XWMHints* hints = x.GetWMHints(display, xwindow);
    // A window without the property gives null; the allocated structure starts zeroed, so only the
    // group flag will be set in it.
    if (!hints) hints = x.AllocWMHints();
    if (!hints) return;
    // Added to the flags already there, so that hints SDL set, such as input focus, survive the
    // rewrite.
    hints->flags |= WindowGroupHint;
    hints->window_group = xleader;
    x.SetWMHints(display, xwindow, hints);
    x.Free(hints);
    x.Flush(display);
}

// Edits the property in place, which a window manager reads when the window is mapped; for a
// mapped window the EWMH protocol wants a message to the root window instead.
void SetModal(SDL_Window* window, bool modal) {
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11Of(window, display, xwindow)) return;
    const TXlib& x = TXlib::Get();
    const Atom state = x.InternAtom(display, "_NET_WM_STATE", False);
    const Atom modalAtom = x.InternAtom(display, "_NET_WM_STATE_MODAL", False);
    // The states SDL set, less the modal one, then the modal one when asked.
    std::vector<Atom> atoms;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so at most 64 states are read. A missing property also
    // returns Success, with type None and no items.
    if (x.GetWindowProperty(display, xwindow, state, 0, 64, False, XA_ATOM, &type, &format, &count,
                            &after, &data) == Success &&
        data) {
        if (type == XA_ATOM && format == 32) {
            // Xlib hands out format 32 items as C longs, 8 bytes each on 64-bit Linux, which is
            // the size of Atom; an array of uint32_t would misread them.
            const auto* list = reinterpret_cast<const Atom*>(data);
            for (unsigned long i = 0; i < count; ++i)
                if (list[i] != modalAtom) atoms.push_back(list[i]);
        }
        x.Free(data);
    }
    // The old modal atom was filtered out above, so asking twice still leaves it in the list once.
    if (modal) atoms.push_back(modalAtom);
    x.ChangeProperty(display, xwindow, state, XA_ATOM, 32, PropModeReplace,
                     reinterpret_cast<const unsigned char*>(atoms.data()),
                     static_cast<int>(atoms.size()));
    x.Flush(display);
}

void SetDialogFunctions(SDL_Window* window) {
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11Of(window, display, xwindow)) return;
    const TXlib& x = TXlib::Get();
    // _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
    constexpr long functionsHint = 1, decorationsHint = 2;
    constexpr long moveFunction = 4, closeFunction = 32;
    constexpr long borderDecoration = 2, titleDecoration = 8, menuDecoration = 16;
    // Comes to flags 3, functions 36 and decorations 26. The array is of long because Xlib expects
    // that for format 32.
    const long hints[5] = {functionsHint | decorationsHint, moveFunction | closeFunction,
                           borderDecoration | titleDecoration | menuDecoration, 0, 0};
    const Atom motif = x.InternAtom(display, "_MOTIF_WM_HINTS", False);
    x.ChangeProperty(display, xwindow, motif, motif, 32, PropModeReplace,
                     reinterpret_cast<const unsigned char*>(hints), 5);
    x.Flush(display);
}

bool Withdraw(SDL_Window* window) {
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11Of(window, display, xwindow)) return false;
    const TXlib& x = TXlib::Get();
    // Besides unmapping, this sends the root window a synthetic UnmapNotify, so that the window
    // manager lets go of an iconified window as well.
    x.WithdrawWindow(display, xwindow, DefaultScreen(display));
    // A round trip: the server's UnmapNotify is in the queue after it, and a connection that
    // breaks meanwhile ends the call instead of a wait for an event that never comes.
    x.Sync(display, False);
    return true;
}

} // namespace vcl::SdlX11Hints
