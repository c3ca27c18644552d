#pragma once
// Crossfade, FadeBlack, FadeWhite: every pixel mixed from "from" to "to", directly or through
// an opaque colour reached half way.

#include "transitions/MixEffect.h"

#include <cstdint>
#include <optional>

namespace ombrix::transitions {

class TFadeEffect : public TMixEffect {
public:
    // Without a colour, a crossfade; with one (a 4-byte pixel value), a fade through it.
    explicit TFadeEffect(std::optional<uint32_t> through = std::nullopt) : FThrough(through) {}

protected:
    void RenderBetween(const TMixTarget& target, double progress) const override;

private:
    std::optional<uint32_t> FThrough;
};

} // namespace ombrix::transitions
