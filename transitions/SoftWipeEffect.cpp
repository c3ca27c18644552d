#include "transitions/SoftWipeEffect.h"

#include "transitions/MixRows.h"

#include <algorithm>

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
    // Across, every row has the same weights: worked out once for the frame. They only rise
    // (or only fall) along the row, so a row is a copy of one picture, the mixed edge and a
    // copy of the other.
    for (int x = 0; x < length; ++x)
        FWeights[x] = static_cast<uint16_t>(WeightOf(share(x)));
    auto plain = [](uint16_t weight) { return weight == 0 || weight == FullWeight; };
    int head = 0, tail = length;
    if (plain(FWeights[0]))
        while (head < length && FWeights[head] == FWeights[0])
            ++head;
    if (plain(FWeights[length - 1]))
        while (tail > head && FWeights[tail - 1] == FWeights[length - 1])
            --tail;
    for (int y = 0; y < target.Height; ++y) {
        uint8_t* out = target.OutRow(y);
        const uint8_t* from = target.FromRow(y);
        const uint8_t* to = target.ToRow(y);
        CopyPixels(out, FWeights[0] ? to : from, head);
        MixPixelsWeighted(out + 4 * head, from + 4 * head, to + 4 * head, tail - head,
                          FWeights.data() + head);
        CopyPixels(out + 4 * tail, (FWeights[length - 1] ? to : from) + 4 * tail, length - tail);
    }
}

void TSoftWipeEffect::Prepare(int width, int) {
    FWeights.resize(static_cast<size_t>(width));
}

} // namespace ombrix::transitions
