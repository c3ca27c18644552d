#pragma once
// TClassicEffect: what TOmbrix's twenty-one effects share as effect models: their name and
// ordinal, the step model's frame count and the two pictures' parts. The picture an effect
// moves is composited over the other where the request asks for alpha.

#include "transitions/NamedEffect.h"
#include "transitions/StepTimeline.h"

namespace ombrix::transitions {

class TClassicEffect : public TNamedEffect {
public:
    using TNamedEffect::TNamedEffect;

protected:
    // The picture the effect moves: to for the effects that bring it on, from for Hide.
    virtual TPicture Moving() const { return TPicture::To; }
    TPicture Other() const { return Moving() == TPicture::To ? TPicture::From : TPicture::To; }
    // The moving picture's copy area [dest] from [sourceRect]; its plain self.
    TFill MovingCopy(const TPlanRequest& request, const TRect& sourceRect,
                     const TRect& dest) const {
        return TFill::Copy(Moving(), sourceRect, dest, request.Composite);
    }
    TFill MovingPlain(const TPlanRequest& request) const {
        return TFill::Plain(Moving(), request.Composite);
    }
    TFill OtherPlain() const { return TFill::Plain(Other()); }
    // Clears the plan to the request's area and, at the timeline's last frame, fills it all
    // with last: then the plan is done (true).
    static bool PlanLastFrame(const TPlanRequest& request, const TStepTimeline& timeline,
                              const TFill& last, TFramePlan& plan) {
        plan.Clear(request.Width, request.Height);
        if (!timeline.Final(request.Position)) return false;
        plan.Add(plan.Whole(), last);
        return true;
    }
};

} // namespace ombrix::transitions
