#pragma once
// How the SDL screen sleeps until the display has something for it: on the display
// connection's file descriptor where the driver has one, else in short slices. The waiter alone
// knows whether SDL must read the display; the screen only tells it when SDL has. Every sleep
// also watches one descriptor of the screen's own (the session bus that brings desktop
// settings), and notes when it was readable.

#include "vcl/screen/ScreenBackend.h"

#include <memory>
#include <utility>

struct SDL_Window;

namespace vcl {

class TSdlDisplayWaiter {
public:
    virtual ~TSdlDisplayWaiter() = default;

    // The best waiter for the display that shows the window.
    static std::unique_ptr<TSdlDisplayWaiter> For(SDL_Window* window);

    // True when SDL must read the display now: it sent something, or a read is due anyway.
    virtual bool PumpDue(TMicros now) = 0;
    // SDL has just read the display.
    virtual void Pumped(TMicros now) = 0;
    // Sleeps until the display has sent something, a signal has come or the deadline has come
    // (it may return earlier; the caller looks again).
    virtual void Wait(TMicros now, TMicros deadline) = 0;
    // True when waiting sleeps on the display connection itself rather than in slices.
    virtual bool OnDisplay() const = 0;
    // True once the display connection is gone.
    virtual bool Lost() const { return false; }
    // Like Lost, but also looks at the connection itself, for when nothing may have read it
    // lately: before closing windows, which on a dead connection would wait for ever.
    virtual bool LostNow() { return Lost(); }

    // The screen's own descriptor that every sleep watches too; -1 for none.
    void WatchAlso(int fd) { FAlso = fd; }
    // True when the screen's descriptor was found readable (or broken) since the last call.
    bool TakeAlsoReadable() { return std::exchange(FAlsoReadable, false); }

protected:
    // Sleeps until fd (if not negative) or the screen's descriptor is readable, a signal has
    // come or the deadline has come; true when fd is readable or broken.
    bool SleepOn(int fd, TMicros now, TMicros deadline);

private:
    int FAlso = -1;
    bool FAlsoReadable = false;
};

} // namespace vcl
