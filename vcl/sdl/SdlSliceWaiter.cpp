/*
 * Sleeps to the deadline, but for no more than 2 ms.
 */
#include "vcl/sdl/SdlSliceWaiter.h"

#include <algorithm>

namespace vcl {

void TSdlSliceWaiter::Wait(TMicros now, TMicros deadline) {
    constexpr TMicros slice = 2000;
    SleepOn(-1, now, std::min(deadline, now + slice));
}

} // namespace vcl
