#pragma once
// BlindsHorizontal and BlindsVertical: the area is cut into ten bands (rows of bands, or
// columns of them), and each opens on "to" from its top (or left) edge, one after another:
// each band starts when the one before is half open. Edges fall on whole pixels.

#include "transitions/MixEffect.h"

namespace ombrix::transitions {

class TBlindsEffect : public TMixEffect {
public:
    explicit TBlindsEffect(bool horizontal) : FHorizontal(horizontal) {}

    static constexpr int Bands = 10;
    // How far band i of count is open at progress, 0..1.
    static double Opening(int band, int count, double progress);

protected:
    void RenderBetween(const TMixTarget& target, double progress) const override;

private:
    bool FHorizontal;
};

} // namespace ombrix::transitions
