#pragma once
// PushLeft, PushRight, PushUp and PushDown: both pictures move the named way by the same
// whole number of pixels, to following from in, edge to edge. A frame is two shifted copies.

#include "transitions/MixEffect.h"

namespace ombrix::transitions {

class TPushEffect : public TMixEffect {
public:
    using TMixEffect::TMixEffect;

    // How far both pictures have moved at a progress, in pixels of length (the width for
    // the pushes across, the height for the others).
    static int Distance(double progress, int length);

protected:
    void PlanBetween(const TPlanRequest& request, TFramePlan& plan) const override;
};

} // namespace ombrix::transitions
