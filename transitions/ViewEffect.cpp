/*
 * Gives the growing-effect base the two things it asks for: how the picture fills the frame, which
 * varies by effect, and the centred frame itself, which does not.
 */
#include "transitions/ViewEffect.h"

#include "transitions/StepGeometry.h"

namespace ombrix::transitions {

TGrowingEffect::TGrowth TViewEffect::Growth() const {
    switch (FEffect) {
    case TEffect::ViewExplode:
        return TGrowth::Uncover;
    case TEffect::ViewZoomIn:
        return TGrowth::Squeeze;
    default:
        return TGrowth::Stretch;
    }
}

TRect TViewEffect::Frame(double percent, int width, int height) const {
    return CentredRect(percent, width, height);
}

} // namespace ombrix::transitions
