#include "transitions/DissolveEffect.h"

#include <cmath>

namespace ombrix::transitions {

uint16_t TDissolveEffect::Turn(int x, int y) {
    // A 32-bit integer hash with good avalanche (two multiply-xorshift rounds); only the
    // position goes in, so that the order is a fact of the pixel, not of the run.
    uint32_t h = static_cast<uint32_t>(y) * 0x10000u + static_cast<uint32_t>(x);
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return static_cast<uint16_t>(h >> 16);
}

void TDissolveEffect::Prepare(int width, int height) {
    FTurns.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            FTurns[static_cast<size_t>(y) * width + x] = Turn(x, y);
}

void TDissolveEffect::RenderBetween(const TMixTarget& target, double progress) const {
    const uint32_t level = static_cast<uint32_t>(std::lround(progress * 65536.0));
    for (int y = 0; y < target.Height; ++y) {
        const uint16_t* turns = FTurns.data() + static_cast<size_t>(y) * target.Width;
        const auto* from = reinterpret_cast<const uint32_t*>(target.FromRow(y));
        const auto* to = reinterpret_cast<const uint32_t*>(target.ToRow(y));
        auto* out = reinterpret_cast<uint32_t*>(target.OutRow(y));
        // A mask of all ones where the pixel has had its turn, so that the choice is
        // branch-free vector code.
        for (int x = 0; x < target.Width; ++x) {
            const uint32_t taken = 0u - uint32_t(turns[x] < level);
            out[x] = (to[x] & taken) | (from[x] & ~taken);
        }
    }
}

} // namespace ombrix::transitions
