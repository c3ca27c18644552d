#pragma once
// SoftWipeRight, SoftWipeLeft, SoftWipeUp and SoftWipeDown: the wipes of the same names' Roll
// variants (uncovered from the left edge towards the right, and so on), behind an edge that
// blends the two pictures over a tenth of the width (or height).

#include "transitions/ShapeEffect.h"

namespace ombrix::transitions {

class TSoftWipeEffect : public TShapeEffect {
public:
    using TShapeEffect::TShapeEffect;

    void Paint(const TFill& fill, const TRect& area, const TConstPixelView& from,
               const TConstPixelView& to, const TPixelView& out) const override;

protected:
    void PlanBetween(const TPlanRequest& request, TFramePlan& plan) const override;
};

} // namespace ombrix::transitions
