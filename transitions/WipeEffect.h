#pragma once
// TWipeEffect: the twelve wipes, the frames of MoveRightEdge, MoveLeftEdge, MoveTopEdge and
// MoveBottomEdge: one edge of a frame moves by the rate across the picture from the opposite
// side. Roll uncovers the to picture inside the frame unscaled, Slide squeezes the whole
// picture into it, Stretch stretches the frame of the opposite edge over the whole area.

#include "transitions/ClassicEffect.h"
#include "transitions/StepGeometry.h"

namespace ombrix::transitions {

class TWipeEffect : public TClassicEffect {
public:
    using TClassicEffect::TClassicEffect;
    void Plan(const TPlanRequest& request, TFramePlan& plan) const override;

    // The edge that moves: the direction's own for Roll and Slide, the opposite for Stretch.
    TEdge MovingEdge() const;
};

} // namespace ombrix::transitions
