#pragma once
// TWipeEffect: the twelve wipes, the frames of MoveRightEdge, MoveLeftEdge, MoveTopEdge and
// MoveBottomEdge: one edge of a frame moves by the rate across the picture from the opposite
// side. Roll uncovers the to picture inside the frame unscaled, Slide squeezes the whole
// picture into it, Stretch stretches the frame of the opposite edge over the whole area.

#include "transitions/GrowingEffect.h"
#include "transitions/StepGeometry.h"

namespace ombrix::transitions {

class TWipeEffect : public TGrowingEffect {
public:
    using TGrowingEffect::TGrowingEffect;

    // The edge that moves: the direction's own for Roll and Slide, the opposite for Stretch.
    TEdge MovingEdge() const;

protected:
    TGrowth Growth() const override;
    TRect Frame(double percent, int width, int height) const override;
};

} // namespace ombrix::transitions
