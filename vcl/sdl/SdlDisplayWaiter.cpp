/*
 * Picks the way of waiting that fits the window's display and gives the waiters their common
 * sleep, which watches the display, the signals and the screen's own descriptor together.
 */
#include "vcl/sdl/SdlDisplayWaiter.h"

#include "vcl/sdl/SdlSignals.h"
#include "vcl/sdl/SdlSliceWaiter.h"
#include "vcl/sdl/wayland/SdlWaylandWaiter.h"
#include "vcl/sdl/x11/SdlX11Waiter.h"

#include <algorithm>
#include <ctime>

#include <poll.h>

namespace vcl {

std::unique_ptr<TSdlDisplayWaiter> TSdlDisplayWaiter::For(SDL_Window* window) {
    if (auto x11 = TSdlX11Waiter::For(window)) return x11;
    if (auto wayland = TSdlWaylandWaiter::For(window)) return wayland;
    return std::make_unique<TSdlSliceWaiter>();
}

// A deadline already past gives a zero timeout, so the descriptors are still checked once without
// sleeping. With 1,500,000 microseconds left, tv_sec is 1 and tv_nsec 500,000,000.
bool TSdlDisplayWaiter::SleepOn(int fd, TMicros now, TMicros deadline) {
    pollfd fds[3] = {{fd, POLLIN, 0}, {TSdlSignals::WakeFd(), POLLIN, 0}, {FAlso, POLLIN, 0}};
    timespec timeout{};
    if (deadline != NoDeadline) {
        const TMicros left = std::max<TMicros>(0, deadline - now);
        timeout.tv_sec = left / 1000000;
        timeout.tv_nsec = static_cast<long>(left % 1000000) * 1000;
    }
    // ppoll sleeps to the microsecond; a negative descriptor is skipped.
    const int ready = ppoll(fds, 3, deadline == NoDeadline ? nullptr : &timeout, nullptr);
    // Set here but cleared only by TakeAlsoReadable, so a later sleep cannot lose the news.
    if (ready > 0 && fds[2].revents != 0) FAlsoReadable = true;
    return ready > 0 && fds[0].revents != 0;
}

} // namespace vcl
