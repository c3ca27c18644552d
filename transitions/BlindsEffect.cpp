#include "transitions/BlindsEffect.h"

#include "transitions/MixRows.h"

#include <algorithm>
#include <cmath>

namespace ombrix::transitions {

namespace {

constexpr double Stagger = 0.5; // a band starts when the one before is this far open

} // namespace

double TBlindsEffect::Opening(int band, int count, double progress) {
    const double span = 1 + (count - 1) * Stagger;
    return std::clamp(progress * span - band * Stagger, 0.0, 1.0);
}

void TBlindsEffect::RenderBetween(const TMixTarget& target, double progress) const {
    const int length = FHorizontal ? target.Height : target.Width;
    const int count = std::min(Bands, length);
    // Where the open part of each band ends, as a position across the bands.
    int openEnd[Bands];
    for (int i = 0; i < count; ++i) {
        const int begin = i * length / count, end = (i + 1) * length / count;
        openEnd[i] = begin + int(std::lround(Opening(i, count, progress) * (end - begin)));
    }
    if (FHorizontal) {
        for (int i = 0; i < count; ++i)
            for (int y = i * length / count; y < (i + 1) * length / count; ++y)
                CopyPixels(target.OutRow(y), y < openEnd[i] ? target.ToRow(y) : target.FromRow(y),
                           target.Width);
        return;
    }
    for (int y = 0; y < target.Height; ++y) {
        uint8_t* out = target.OutRow(y);
        for (int i = 0; i < count; ++i) {
            const int begin = i * length / count, end = (i + 1) * length / count;
            CopyPixels(out + 4 * begin, target.ToRow(y) + 4 * begin, openEnd[i] - begin);
            CopyPixels(out + 4 * openEnd[i], target.FromRow(y) + 4 * openEnd[i], end - openEnd[i]);
        }
    }
}

} // namespace ombrix::transitions
