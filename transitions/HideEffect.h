#pragma once
// THideEffect: HideImplode, HideZoomIn and HideZoomOut, the frames of ShrinkFrame: the from
// picture is taken off through a centred rectangle that shrinks by the rate from the whole
// picture, revealing the to picture, which the last frame shows whole. Implode cuts the
// picture down unscaled, ZoomIn magnifies the rectangle's part of it over the whole area, and
// ZoomOut squeezes the whole picture into the rectangle, leaving the larger frames before it
// around it. The first frame copies with the rectangle the previous transition left.

#include "transitions/ClassicEffect.h"

namespace ombrix::transitions {

class THideEffect : public TClassicEffect {
public:
    using TClassicEffect::TClassicEffect;
    // ZoomOut's earlier frames stay: four bands each.
    int MaxTiles(int frameCount) const override { return 4 * frameCount + 16; }
    void Plan(const TPlanRequest& request, TFramePlan& plan) const override;

protected:
    TPicture Moving() const override { return TPicture::From; }

private:
    void PlanFirst(const TPlanRequest& request, TFramePlan& plan) const;
    void PlanZoomOut(const TPlanRequest& request, TFramePlan& plan) const;
};

} // namespace ombrix::transitions
