#pragma once
// CircleOpen and CircleClose: to shows inside a circle about the centre that grows from a
// point until it covers the corners (open), or from stays inside one that shrinks to a point
// (close). The edge is antialiased over a pixel.

#include "transitions/ShapeEffect.h"

namespace ombrix::transitions {

class TIrisEffect : public TShapeEffect {
public:
    using TShapeEffect::TShapeEffect;

    void Paint(const TFill& fill, const TRect& area, const TConstPixelView& from,
               const TConstPixelView& to, const TPixelView& out) const override;

protected:
    void PlanBetween(const TPlanRequest& request, TFramePlan& plan) const override;
};

} // namespace ombrix::transitions
