#pragma once
// Waiting on the Wayland connection under SDL, with libwayland-client's protocol for a second
// reader of a display: prepare to read (refused while events wait to be dispatched), flush,
// poll the connection, then read the events into their queues for SDL or cancel the read.

#include "vcl/sdl/SdlDisplayWaiter.h"

struct wl_display;

namespace vcl {

class TSdlWaylandWaiter : public TSdlDisplayWaiter {
public:
    // The waiter for the window's Wayland connection, or null when it is not on Wayland.
    static std::unique_ptr<TSdlWaylandWaiter> For(SDL_Window* window);

    bool PumpDue(TMicros now) override;
    void Pumped(TMicros now) override;
    void Wait(TMicros now, TMicros deadline) override;
    bool OnDisplay() const override { return true; }
    bool Lost() const override;

private:
    explicit TSdlWaylandWaiter(wl_display* display) : FDisplay(display) {}
    // Flushes and reads what the compositor sent, waiting for it until the deadline at most;
    // true when SDL has events to dispatch.
    bool Read(TMicros now, TMicros deadline);
    // SDL repeats a held key itself, in its pumps.
    static bool KeyHeld();

    wl_display* FDisplay;
    TMicros FLastPump = 0;
    TMicros FLookedAt = 0;
    bool FReady = false;
};

} // namespace vcl
