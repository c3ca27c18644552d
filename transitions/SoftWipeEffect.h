#pragma once
// SoftWipeRight, SoftWipeLeft, SoftWipeUp, SoftWipeDown: the wipes of the same names' Roll
// variants (uncovered from the left edge towards the right, and so on), behind an edge that
// blends the two pictures over a tenth of the width (or height).

#include "transitions/MixEffect.h"

#include <cstdint>
#include <vector>

namespace ombrix::transitions {

enum class TWipeDirection { Right, Left, Up, Down };

class TSoftWipeEffect : public TMixEffect {
public:
    explicit TSoftWipeEffect(TWipeDirection direction) : FDirection(direction) {}

protected:
    void Prepare(int width, int height) override;
    void RenderBetween(const TMixTarget& target, double progress) const override;

private:
    TWipeDirection FDirection;
    // A frame's weights of the columns, for a wipe across.
    mutable std::vector<uint16_t> FWeights;
};

} // namespace ombrix::transitions
