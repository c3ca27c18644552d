#pragma once
// Waiting without a display connection to sleep on: SDL reads the display on every look and
// input is looked for every 2 ms; a signal wakes the sleep at once.

#include "vcl/sdl/SdlDisplayWaiter.h"

namespace vcl {

class TSdlSliceWaiter : public TSdlDisplayWaiter {
public:
    bool PumpDue(TMicros) override { return true; }
    void Pumped(TMicros) override {}
    void Wait(TMicros now, TMicros deadline) override;
    bool OnDisplay() const override { return false; }
};

} // namespace vcl
