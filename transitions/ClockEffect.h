#pragma once
// ClockWipe: a hand sweeps clockwise from twelve o'clock about the centre and "to" shows in
// the sector it has passed. Both edges of the sector are antialiased over one pixel.

#include "transitions/MixEffect.h"

namespace ombrix::transitions {

class TClockEffect : public TMixEffect {
protected:
    void RenderBetween(const TMixTarget& target, double progress) const override;
};

} // namespace ombrix::transitions
