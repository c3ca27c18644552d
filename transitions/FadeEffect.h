#pragma once
// Crossfade, FadeBlack and FadeWhite: every pixel mixed from from to to, directly or through
// an opaque colour that the frame reaches half way. Every frame changes every pixel.

#include "transitions/MixEffect.h"
#include "transitions/PixelView.h"

namespace ombrix::transitions {

class TFadeEffect : public TMixEffect {
public:
    // A crossfade.
    explicit constexpr TFadeEffect(TEffect effect) : TMixEffect(effect) {}
    // A fade through color (0xAARRGGBB).
    constexpr TFadeEffect(TEffect effect, TPixel color)
        : TMixEffect(effect), FThrough(true), FColor(color) {}

    void Paint(const TFill& fill, const TRect& area, const TConstPixelView& from,
               const TConstPixelView& to, const TPixelView& out) const override;

protected:
    void PlanBetween(const TPlanRequest& request, TFramePlan& plan) const override;

private:
    bool FThrough = false;
    TPixel FColor = 0;
};

} // namespace ombrix::transitions
