#pragma once
// BlindsHorizontal and BlindsVertical: the area is cut into ten bands (rows of bands, or
// columns of them), and each opens on to from its top (or left) edge, one after another:
// a band starts when the one before it is half open. Edges fall on whole pixels, so that a
// frame is copies of the two pictures and only the strips that opened change.

#include "transitions/MixEffect.h"

namespace ombrix::transitions {

class TBlindsEffect : public TMixEffect {
public:
    using TMixEffect::TMixEffect;

    static constexpr int Bands = 10;
    // How far band i of count is open at a progress, 0..1.
    static double Opening(int band, int count, double progress);

    int MaxTiles(int) const override { return 2 * Bands; }

protected:
    void PlanBetween(const TPlanRequest& request, TFramePlan& plan) const override;
};

} // namespace ombrix::transitions
