#include "transitions/PixelizeEffect.h"

#include "transitions/MixRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ombrix::transitions {

int TPixelizeEffect::BlockSize(int width, int height, double progress) {
    const int largest = std::max(1, std::min(width, height) / 12);
    const double rise = 1 - std::abs(2 * progress - 1);
    return 1 + int(std::lround(rise * (largest - 1)));
}

void TPixelizeEffect::RenderBetween(const TMixTarget& target, double progress) const {
    const int w = target.Width, h = target.Height;
    const int block = BlockSize(w, h, progress);
    const unsigned weight = WeightOf((progress - 0.25) * 2);
    if (block == 1) {
        for (int y = 0; y < h; ++y)
            MixPixels(target.OutRow(y), target.FromRow(y), target.ToRow(y), w, weight);
        return;
    }
    for (int top = 0; top < h; top += block) {
        const int bottom = std::min(h, top + block);
        const int sampleY = std::min(h - 1, top + block / 2);
        const auto* from = reinterpret_cast<const uint32_t*>(target.FromRow(sampleY));
        const auto* to = reinterpret_cast<const uint32_t*>(target.ToRow(sampleY));
        uint8_t* first = target.OutRow(top);
        for (int left = 0; left < w; left += block) {
            const int sampleX = std::min(w - 1, left + block / 2);
            FillPixels(first + 4 * left, MixPixel(from[sampleX], to[sampleX], weight),
                       std::min(block, w - left));
        }
        // The block's other rows repeat its first.
        for (int y = top + 1; y < bottom; ++y)
            CopyPixels(target.OutRow(y), first, w);
    }
}

} // namespace ombrix::transitions
