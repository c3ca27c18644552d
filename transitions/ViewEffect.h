#pragma once
// TViewEffect: ViewExplode, ViewZoomIn and ViewZoomOut, the frames of GrowFrame: a centred
// rectangle grows by the rate from nothing to the whole picture. Explode shows the to picture
// inside it unscaled, ZoomIn the whole picture squeezed into it, ZoomOut its part stretched
// over the whole area; the from picture shows where the frame draws nothing.

#include "transitions/GrowingEffect.h"

namespace ombrix::transitions {

class TViewEffect : public TGrowingEffect {
public:
    using TGrowingEffect::TGrowingEffect;

protected:
    TGrowth Growth() const override;
    TRect Frame(double percent, int width, int height) const override;
};

} // namespace ombrix::transitions
