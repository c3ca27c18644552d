/*
 * Builds a frame from three adjoining rectangles, two curtains of the moving picture and the other
 * picture in the gap between them, or from the moving picture alone at the last frame.
 */
#include "transitions/CurtainEffect.h"

#include "transitions/StepGeometry.h"
#include "transitions/StepTimeline.h"

namespace ombrix::transitions {

void TCurtainEffect::Plan(const TPlanRequest& request, TFramePlan& plan) const {
    const TStepTimeline timeline(request.Rate, request.FrameCount);
    // This call also clears the plan, so it has to come before the first Add even when it returns
    // false.
    if (PlanLastFrame(request, timeline, MovingPlain(request), plan)) return;
    const bool vertical = FEffect == TEffect::VertCurtainRoll;
    const double percent = timeline.GrowingPercent(request.Position);
    const int W = request.Width, H = request.Height;
    const TRect first = FirstCurtain(vertical, percent, W, H);
    const TRect second = SecondCurtain(vertical, percent, W, H, vertical ? H : W);
    // The curtains span the area across; between them the from picture.
    const TRect middle =
        vertical ? TRect{0, first.Bottom, W, second.Top} : TRect{first.Right, 0, second.Left, H};
    plan.Add(first, MovingPlain(request));
    plan.Add(middle, OtherPlain());
    plan.Add(second, MovingPlain(request));
}

} // namespace ombrix::transitions
