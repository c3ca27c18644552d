#pragma once
// ClockWipe: a hand sweeps clockwise from twelve o'clock about the centre, and to shows in the
// sector it has passed. Both edges of the sector are antialiased over a pixel.

#include "transitions/ShapeEffect.h"

namespace ombrix::transitions {

class TClockEffect : public TShapeEffect {
public:
    using TShapeEffect::TShapeEffect;

    void Paint(const TFill& fill, const TRect& area, const TConstPixelView& from,
               const TConstPixelView& to, const TPixelView& out) const override;

protected:
    void PlanBetween(const TPlanRequest& request, TFramePlan& plan) const override;
};

} // namespace ombrix::transitions
