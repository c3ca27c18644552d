#pragma once
// TCurtainEffect: SideCurtainRoll and VertCurtainRoll, the frames of MoveSideCurtains and
// MoveVertCurtains: two curtains of the to picture, unscaled, open from the left and right
// edges (top and bottom) towards the middle by the rate, over half the picture's extent rounded
// down; an odd middle column (row) shows only in the final frame.

#include "transitions/ClassicEffect.h"

namespace ombrix::transitions {

class TCurtainEffect : public TClassicEffect {
public:
    using TClassicEffect::TClassicEffect;
    void Plan(const TPlanRequest& request, TFramePlan& plan) const override;
};

} // namespace ombrix::transitions
