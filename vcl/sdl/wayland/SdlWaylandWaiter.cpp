#include "vcl/sdl/wayland/SdlWaylandWaiter.h"

#include <SDL.h>

#include <algorithm>

#include <poll.h>
#include <wayland-client.h>

#include <SDL_syswm.h>

namespace vcl {

namespace {

// SDL also does work of its own in a pump (key repeat, deferred window changes): it gets a pump
// at least this often even when the compositor sends nothing, and every 5 ms while a key is
// held, so that repeated keys keep their pace.
constexpr TMicros keepAlive = 10000;
constexpr TMicros repeatPace = 5000;
// Input that comes less than this after the connection was last found empty waits for the next
// look; a wait that follows sees it at once.
constexpr TMicros fresh = 200;

} // namespace

std::unique_ptr<TSdlWaylandWaiter> TSdlWaylandWaiter::For(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND ||
        !info.info.wl.display)
        return nullptr;
    return std::unique_ptr<TSdlWaylandWaiter>(new TSdlWaylandWaiter(info.info.wl.display));
}

bool TSdlWaylandWaiter::Lost() const {
    return wl_display_get_error(FDisplay) != 0;
}

bool TSdlWaylandWaiter::KeyHeld() {
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    return keys && std::any_of(keys, keys + count, [](Uint8 down) { return down != 0; });
}

bool TSdlWaylandWaiter::PumpDue(TMicros now) {
    if (Lost()) return false;
    if (FReady || now - FLastPump >= keepAlive) return true;
    if (now - FLookedAt < fresh) return false;
    FLookedAt = now;
    if (now - FLastPump >= repeatPace && KeyHeld()) return true;
    return FReady = Read(now, now);
}

void TSdlWaylandWaiter::Pumped(TMicros now) {
    FReady = false;
    FLastPump = FLookedAt = now;
}

bool TSdlWaylandWaiter::Read(TMicros now, TMicros deadline) {
    // Refused while events wait in the queue: SDL must dispatch them first.
    if (wl_display_prepare_read(FDisplay) != 0) return true;
    // A full socket (EAGAIN) sends the rest on the next flush; the requests stay queued.
    wl_display_flush(FDisplay);
    const bool readable = SleepOn(wl_display_get_fd(FDisplay), now, deadline);
    if (!readable) {
        wl_display_cancel_read(FDisplay);
        return false;
    }
    // Reads into the queues; a broken connection shows as the display's error, and SDL's pump
    // then ends quietly.
    wl_display_read_events(FDisplay);
    return true;
}

void TSdlWaylandWaiter::Wait(TMicros now, TMicros deadline) {
    if (Lost()) {
        SleepOn(-1, now, deadline);
        return;
    }
    if (FReady) return;
    if (KeyHeld()) deadline = std::min(deadline, FLastPump + repeatPace);
    FReady = Read(now, deadline);
}

} // namespace vcl
