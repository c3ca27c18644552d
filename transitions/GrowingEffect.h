#pragma once
// TGrowingEffect: the classic effects whose frame grows by the rate from nothing to the whole
// picture (the View effects' centred rectangle, the wipes' moving edge). Before the last frame
// the from picture shows where the frame draws nothing; the moving picture fills the frame in
// one of three ways.

#include "transitions/ClassicEffect.h"

namespace ombrix::transitions {

class TGrowingEffect : public TClassicEffect {
public:
    using TClassicEffect::TClassicEffect;
    void Plan(const TPlanRequest& request, TFramePlan& plan) const final;

protected:
    // Uncover: the picture inside the frame unscaled; Squeeze: the whole picture squeezed into
    // the frame; Stretch: the frame's part stretched over the whole area.
    enum class TGrowth { Uncover, Squeeze, Stretch };
    virtual TGrowth Growth() const = 0;
    // The frame percent of the way, in a width x height picture.
    virtual TRect Frame(double percent, int width, int height) const = 0;
};

} // namespace ombrix::transitions
