#include "transitions/SoftWipeEffect.h"

#include "transitions/CoverageRow.h"

#include <cmath>

namespace ombrix::transitions {

void TSoftWipeEffect::RenderBetween(const TMixTarget& target, double progress) const {
    const bool across = FDirection == TWipeDirection::Right || FDirection == TWipeDirection::Left;
    const int length = across ? target.Width : target.Height;
    const double soft = std::max(1.0, std::round(length * 0.1));
    // The middle of the soft edge runs from half its width before the first pixel to half its
    // width past the last, so that the first frame's shares are all 0 and the last's all 1.
    const double edge = -soft / 2 + progress * (length + soft);
    const bool reversed = FDirection == TWipeDirection::Left || FDirection == TWipeDirection::Up;
    // The share of "to" at position i along the wipe.
    auto share = [&](int i) {
        const double along = (reversed ? length - 1 - i : i) + 0.5;
        return std::clamp((edge - along) / soft + 0.5, 0.0, 1.0);
    };
    if (!across) {
        for (int y = 0; y < target.Height; ++y)
            MixPixels(target.OutRow(y), target.FromRow(y), target.ToRow(y), target.Width,
                      WeightOf(share(y)));
        return;
    }
    const double lo = edge - soft / 2 - 1, hi = edge + soft / 2 + 1;
    const TBand band =
        reversed ? TBand{int(std::floor(length - hi)) - 1, int(std::ceil(length - lo)) + 1}
                 : TBand{int(std::floor(lo)) - 1, int(std::ceil(hi)) + 1};
    for (int y = 0; y < target.Height; ++y)
        WriteCoverageRow(target, y, std::array<TBand, 1>{band}, share);
}

} // namespace ombrix::transitions
