#pragma once
// TNoneEffect: the cut. Its one frame is the to picture; at any progress below 1 the from one.

#include "transitions/ClassicEffect.h"

namespace ombrix::transitions {

class TNoneEffect : public TClassicEffect {
public:
    constexpr TNoneEffect() : TClassicEffect(TEffect::None) {}
    int FrameCount(int) const override { return 1; }
    void Plan(const TPlanRequest& request, TFramePlan& plan) const override;
};

} // namespace ombrix::transitions
