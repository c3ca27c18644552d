/*
 * Plans one frame by asking the subclass for a rectangle at the timeline's percentage and turning
 * it into one or two tiles, as Growth() directs. PlanLastFrame gets the plan first, and the whole
 * is read from it only afterwards.
 */
#include "transitions/GrowingEffect.h"

#include "transitions/StepTimeline.h"

namespace ombrix::transitions {

void TGrowingEffect::Plan(const TPlanRequest& request, TFramePlan& plan) const {
    const TStepTimeline timeline(request.Rate, request.FrameCount);
    if (PlanLastFrame(request, timeline, MovingPlain(request), plan)) return;
    const TRect whole = plan.Whole();
    // Each frame covers all that the smaller ones before it drew.
    const TRect frame =
        Frame(timeline.GrowingPercent(request.Position), request.Width, request.Height);
    if (frame.IsEmpty()) {
        plan.Add(whole, OtherPlain());
        return;
    }
    switch (Growth()) {
    case TGrowth::Uncover:
        plan.AddInside(frame, MovingPlain(request), OtherPlain());
        break;
    case TGrowth::Squeeze:
        plan.AddInside(frame, MovingCopy(request, whole, frame), OtherPlain());
        break;
    case TGrowth::Stretch:
        // Source and destination are swapped against Squeeze: a 50x40 frame of a 100x80 picture is
        // magnified twofold and leaves no rest to fill.
        plan.Add(whole, MovingCopy(request, frame, whole));
        break;
    }
}

} // namespace ombrix::transitions
