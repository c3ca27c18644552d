#pragma once
// Pixelize: the picture turns into coarse blocks, which grow to a twelfth of the shorter side
// half way and shrink back to single pixels, while from gives way to to between a quarter and
// three quarters of the way. Each block takes the mixed colour of its middle pixel; the blocks
// lie on a grid from the area's top left corner.

#include "transitions/MixEffect.h"

namespace ombrix::transitions {

class TPixelizeEffect : public TMixEffect {
public:
    using TMixEffect::TMixEffect;

    // The block size at a progress for an area of this size.
    static int BlockSize(int width, int height, double progress);

    void Paint(const TFill& fill, const TRect& area, const TConstPixelView& from,
               const TConstPixelView& to, const TPixelView& out) const override;

protected:
    void PlanBetween(const TPlanRequest& request, TFramePlan& plan) const override;
};

} // namespace ombrix::transitions
