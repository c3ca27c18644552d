#include "transitions/HideEffect.h"

#include "transitions/StepGeometry.h"
#include "transitions/StepTimeline.h"

namespace ombrix::transitions {

void THideEffect::Plan(const TPlanRequest& request, TFramePlan& plan) const {
    const TStepTimeline timeline(request.Rate, request.FrameCount);
    if (PlanLastFrame(request, timeline, OtherPlain(), plan)) return;
    const TRect whole = plan.Whole();
    if (request.Position < 1) {
        PlanFirst(request, plan);
        return;
    }
    if (FEffect == TEffect::HideZoomOut) {
        PlanZoomOut(request, plan);
        return;
    }
    const int W = request.Width, H = request.Height;
    TRect frame = CentredRect(timeline.ShrinkingPercent(request.Position), W, H);
    if (FEffect == TEffect::HideImplode) {
        plan.AddInside(frame, MovingPlain(request), OtherPlain());
        return;
    }
    // ZoomIn: a rectangle with nothing in it draws nothing, so the area keeps the last frame
    // that drew, at the latest frame 1's, the whole picture.
    for (int k = TStepTimeline::FrameAt(request.Position); frame.IsEmpty() && k >= 1; --k)
        frame = CentredRect(timeline.ShrinkingPercent(k), W, H);
    plan.Add(whole, MovingCopy(request, frame, whole));
}

// Frame 0 copies with the previous transition's rectangle, over what the area showed: the to
// picture. The rectangle may reach outside the picture, or hold nothing.
void THideEffect::PlanFirst(const TPlanRequest& request, TFramePlan& plan) const {
    const TRect whole = plan.Whole();
    const TRect previous = request.PreviousFrame;
    if (FEffect == TEffect::HideImplode) {
        plan.AddInside(Intersect(previous, whole), MovingPlain(request), OtherPlain());
        return;
    }
    TRect written;
    if (!previous.IsEmpty())
        written = FEffect == TEffect::HideZoomIn
                      ? plan.AddCopy(whole, MovingCopy(request, previous, whole))
                      : plan.AddCopy(previous, MovingCopy(request, whole, previous));
    plan.AddRing(whole, written, OtherPlain());
}

// ZoomOut: the whole picture squeezed into each frame's rectangle in turn, each inside the
// one before, frame 1's the whole area; between two frames the next one's rectangle is
// already smaller. The tiles are the bands between them.
void THideEffect::PlanZoomOut(const TPlanRequest& request, TFramePlan& plan) const {
    const int W = request.Width, H = request.Height;
    const TRect whole = plan.Whole();
    const TStepTimeline timeline(request.Rate, request.FrameCount);
    const int last = TStepTimeline::FrameAt(request.Position);
    const int layers = request.Position > last ? last + 1 : last;
    auto frameOf = [&](int k) {
        return k <= last ? CentredRect(timeline.ShrinkingPercent(k), W, H)
                         : CentredRect(timeline.ShrinkingPercent(request.Position), W, H);
    };
    TRect frame = frameOf(1);
    for (int k = 1; k <= layers && !frame.IsEmpty(); ++k) {
        const TRect next = k < layers ? frameOf(k + 1) : TRect{};
        const TFill fill = MovingCopy(request, whole, frame);
        if (next.IsEmpty())
            plan.Add(frame, fill);
        else
            plan.AddRing(frame, next, fill);
        frame = next;
    }
}

} // namespace ombrix::transitions
