#include "transitions/FadeEffect.h"

#include "transitions/MixRows.h"

namespace ombrix::transitions {

void TFadeEffect::RenderBetween(const TMixTarget& target, double progress) const {
    if (!FThrough) {
        const unsigned weight = WeightOf(progress);
        for (int y = 0; y < target.Height; ++y)
            MixPixels(target.OutRow(y), target.FromRow(y), target.ToRow(y), target.Width, weight);
        return;
    }
    // Towards the colour in the first half, away from it in the second.
    const bool first = progress < 0.5;
    const unsigned weight =
        first ? WeightOf(progress * 2) : FullWeight - WeightOf(progress * 2 - 1);
    for (int y = 0; y < target.Height; ++y)
        MixPixelsWithColor(target.OutRow(y), first ? target.FromRow(y) : target.ToRow(y), *FThrough,
                           target.Width, weight);
}

} // namespace ombrix::transitions
