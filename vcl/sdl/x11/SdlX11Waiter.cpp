#include "vcl/sdl/x11/SdlX11Waiter.h"

#include <SDL.h>

#include <dlfcn.h>
#include <poll.h>
#include <sys/socket.h>

// Last: the X11 headers define short macro names (None, Bool, Status) that nothing below uses.
#include <SDL_syswm.h>

namespace vcl {

namespace {

// Set by Xlib when the display connection breaks; there is one connection per process.
bool gDisplayLost = false;

// Xlib's XEventsQueued, from the libX11 that SDL loaded.
using TEventsQueued = int (*)(Display*, int);
TEventsQueued gEventsQueued = nullptr;

// Xlib ends the process when the connection breaks, unless both its error handler and
// (libX11 1.7 and later) its exit handler return: then the program hears Quit and can close
// down in order, and Xlib ignores further calls on the dead connection.
bool SurviveLostConnection(Display* display) {
    using TIOHandler = int (*)(Display*);
    using TSetIOHandler = TIOHandler (*)(TIOHandler);
    using TExitHandler = void (*)(Display*, void*);
    using TSetExitHandler = void (*)(Display*, TExitHandler, void*);
    auto setHandler = reinterpret_cast<TSetIOHandler>(dlsym(RTLD_DEFAULT, "XSetIOErrorHandler"));
    auto setExit = reinterpret_cast<TSetExitHandler>(dlsym(RTLD_DEFAULT, "XSetIOErrorExitHandler"));
    if (!setHandler || !setExit) return false;
    TIOHandler onError = [](Display*) {
        gDisplayLost = true;
        return 0;
    };
    TExitHandler onExit = [](Display*, void*) { gDisplayLost = true; };
    setHandler(onError);
    setExit(display, onExit, nullptr);
    return true;
}

} // namespace

std::unique_ptr<TSdlX11Waiter> TSdlX11Waiter::For(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    if (!gEventsQueued)
        gEventsQueued = reinterpret_cast<TEventsQueued>(dlsym(RTLD_DEFAULT, "XEventsQueued"));
    if (!gEventsQueued) return nullptr;
    Display* display = info.info.x11.display;
    // Without the handlers a lost display still ends the process, but the wait is sound.
    SurviveLostConnection(display);
    return std::unique_ptr<TSdlX11Waiter>(new TSdlX11Waiter(display, ConnectionNumber(display)));
}

void TSdlX11Waiter::NewConnection() {
    gDisplayLost = false;
}

bool TSdlX11Waiter::ConnectionLost() {
    return gDisplayLost;
}

bool TSdlX11Waiter::LostNow() {
    if (gDisplayLost) return true;
    // A server that has gone leaves the socket hung up, or readable with nothing to read.
    pollfd p{FFd, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) return false;
    char byte;
    if ((p.revents & (POLLHUP | POLLERR)) || recv(FFd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0)
        gDisplayLost = true;
    return gDisplayLost;
}

bool TSdlX11Waiter::EventsQueued() {
    return gEventsQueued(FDisplay, QueuedAfterFlush) > 0;
}

bool TSdlX11Waiter::PumpDue(TMicros now) {
    if (gDisplayLost) return false;
    // SDL also does work of its own in a pump (deferred focus changes, input methods, signals):
    // it gets a pump at least this often even when the display sends nothing.
    constexpr TMicros keepAlive = 10000;
    // Input that comes less than this after the connection was last found empty waits for the
    // next look; a wait that follows sees it at once.
    constexpr TMicros fresh = 200;
    if (FReady || now - FLastPump >= keepAlive) return true;
    if (now - FLookedAt < fresh) return false;
    FLookedAt = now;
    return FReady = EventsQueued();
}

void TSdlX11Waiter::Pumped(TMicros now) {
    FReady = false;
    FLastPump = FLookedAt = now;
}

void TSdlX11Waiter::Wait(TMicros now, TMicros deadline) {
    if (gDisplayLost) {
        SleepOn(-1, now, deadline);
        return;
    }
    // Any call into Xlib that waits for a reply (grabbing the mouse, a present) reads the
    // events that arrived meanwhile into Xlib's queue, where the socket does not show them.
    if (FReady || (FReady = EventsQueued())) return;
    if (SleepOn(FFd, now, deadline)) FReady = true;
}

} // namespace vcl
