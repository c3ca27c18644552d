#pragma once
// DiagonalTopLeft, DiagonalTopRight, DiagonalBottomLeft and DiagonalBottomRight: to comes in
// from the named corner behind a straight edge parallel to the other diagonal, which sweeps to
// the opposite corner. The edge is antialiased over a pixel.

#include "transitions/ShapeEffect.h"

namespace ombrix::transitions {

class TDiagonalEffect : public TShapeEffect {
public:
    using TShapeEffect::TShapeEffect;

    void Paint(const TFill& fill, const TRect& area, const TConstPixelView& from,
               const TConstPixelView& to, const TPixelView& out) const override;

protected:
    void PlanBetween(const TPlanRequest& request, TFramePlan& plan) const override;
};

} // namespace ombrix::transitions
