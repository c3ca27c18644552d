#include "transitions/CustomEffect.h"

#include "transitions/MixRows.h"

namespace ombrix::transitions {

void TCustomEffect::Prepare(int width, int height) {
    if (FMask) FMaskBytes.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    FWeights.resize(static_cast<size_t>(width));
}

void TCustomEffect::RenderBetween(const TMixTarget& target, double progress) const {
    const int w = target.Width, h = target.Height;
    if (FRow) {
        for (int y = 0; y < h; ++y)
            FRow(FUser, progress, y, target.FromRow(y), target.ToRow(y), target.OutRow(y), w);
        return;
    }
    if (FMask) {
        FMaskBytes.assign(FMaskBytes.size(), 0);
        FMask(FUser, progress, FMaskBytes.data(), w, h, w);
    }
    for (int y = 0; y < h; ++y) {
        if (FMask) {
            const uint8_t* mask = FMaskBytes.data() + static_cast<size_t>(y) * w;
            // 0..255 as 0..256, so that 255 is "to" itself.
            for (int x = 0; x < w; ++x)
                FWeights[x] = static_cast<uint16_t>(mask[x] + (mask[x] >> 7));
        } else {
            for (int x = 0; x < w; ++x)
                FWeights[x] = static_cast<uint16_t>(WeightOf(FMix(FUser, x, y, progress)));
        }
        MixPixelsWeighted(target.OutRow(y), target.FromRow(y), target.ToRow(y), w, FWeights.data());
    }
}

} // namespace ombrix::transitions
