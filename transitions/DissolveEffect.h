#pragma once
// Dissolve: pixel by pixel, in a fixed pseudo-random order, from gives way to to. A pixel's
// turn is a hash of its position alone: the same order on every run and machine, and the same
// for a pixel whatever the picture's size. The hash is worked out as the pixels are written,
// so that the effect holds no table.

#include "transitions/MixEffect.h"

#include <cstdint>

namespace ombrix::transitions {

class TDissolveEffect : public TMixEffect {
public:
    using TMixEffect::TMixEffect;

    // The turn of the pixel at (x, y), 0..65535: it shows to once progress × 65536 has passed
    // it. A 32-bit integer hash with good avalanche (two multiply-xorshift rounds).
    static constexpr uint16_t Turn(int x, int y) {
        uint32_t h = static_cast<uint32_t>(y) * 0x10000u + static_cast<uint32_t>(x);
        h ^= h >> 16;
        h *= 0x7feb352du;
        h ^= h >> 15;
        h *= 0x846ca68bu;
        h ^= h >> 16;
        return static_cast<uint16_t>(h >> 16);
    }
    // The turns below which pixels show to at a progress.
    static uint32_t Level(double progress);

    void Paint(const TFill& fill, const TRect& area, const TConstPixelView& from,
               const TConstPixelView& to, const TPixelView& out) const override;

protected:
    void PlanBetween(const TPlanRequest& request, TFramePlan& plan) const override;
};

} // namespace ombrix::transitions
