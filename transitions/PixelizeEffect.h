#pragma once
// Pixelize: the picture turns into coarse blocks, which grow to a twelfth of the shorter side
// half way and shrink back to single pixels, while "from" gives way to "to" between a quarter
// and three quarters of the way. Each block takes the mixed colour of its middle pixel.

#include "transitions/MixEffect.h"

namespace ombrix::transitions {

class TPixelizeEffect : public TMixEffect {
public:
    // The block size at progress for an area of this size.
    static int BlockSize(int width, int height, double progress);

protected:
    void RenderBetween(const TMixTarget& target, double progress) const override;
};

} // namespace ombrix::transitions
