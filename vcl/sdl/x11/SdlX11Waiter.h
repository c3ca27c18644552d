#pragma once
// Waiting on the X11 connection under SDL: the connection's socket tells of new input, once
// Xlib has sent what it holds and its own queue is empty. A broken connection is noticed here
// too: Xlib would otherwise end the process.

#include "vcl/sdl/SdlDisplayWaiter.h"

struct _XDisplay;

namespace vcl {

class TSdlX11Waiter : public TSdlDisplayWaiter {
public:
    // The waiter for the window's X11 connection, or null when it is not on X11 or the
    // libX11 that SDL loaded lacks what is needed.
    static std::unique_ptr<TSdlX11Waiter> For(SDL_Window* window);
    // A new connection starts unbroken; call when SDL's video starts afresh.
    static void NewConnection();
    // True once the process's X11 connection is gone.
    static bool ConnectionLost();

    bool PumpDue(TMicros now) override;
    void Pumped(TMicros now) override;
    void Wait(TMicros now, TMicros deadline) override;
    bool OnDisplay() const override { return true; }
    bool Lost() const override { return ConnectionLost(); }
    bool LostNow() override;

private:
    TSdlX11Waiter(_XDisplay* display, int fd) : FDisplay(display), FFd(fd) {}
    // Sends what Xlib holds and reads what the server sent; true when events are queued.
    bool EventsQueued();

    _XDisplay* FDisplay;
    int FFd;
    TMicros FLastPump = 0; // when SDL last read the display
    TMicros FLookedAt = 0; // when the connection was last found empty
    bool FReady = false;   // the connection has something for SDL
};

} // namespace vcl
