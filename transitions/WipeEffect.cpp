#include "transitions/WipeEffect.h"

#include "transitions/StepTimeline.h"

namespace ombrix::transitions {

namespace {

enum class TVariant { Roll, Slide, Stretch };

int Offset(TEffect effect) {
    return static_cast<int>(effect) - static_cast<int>(TEffect::WipeRightRoll);
}

TVariant VariantOf(TEffect effect) {
    return static_cast<TVariant>(Offset(effect) % 3);
}

} // namespace

TEdge TWipeEffect::MovingEdge() const {
    // Right, Left, Up (the top edge) and Down (the bottom edge); Stretch moves the opposite.
    static constexpr TEdge Own[4] = {TEdge::Right, TEdge::Left, TEdge::Top, TEdge::Bottom};
    static constexpr TEdge Opposite[4] = {TEdge::Left, TEdge::Right, TEdge::Bottom, TEdge::Top};
    const int direction = Offset(FEffect) / 3;
    return VariantOf(FEffect) == TVariant::Stretch ? Opposite[direction] : Own[direction];
}

void TWipeEffect::Plan(const TPlanRequest& request, TFramePlan& plan) const {
    plan.Clear(request.Width, request.Height);
    const TRect whole = plan.Whole();
    const TStepTimeline timeline(request.Rate, request.FrameCount);
    if (timeline.Final(request.Position)) {
        plan.Add(whole, MovingPlain(request));
        return;
    }
    // Each frame covers all that the ones before it drew.
    const TRect frame = EdgeRect(MovingEdge(), timeline.GrowingPercent(request.Position),
                                 request.Width, request.Height);
    if (frame.IsEmpty()) {
        plan.Add(whole, OtherPlain());
        return;
    }
    switch (VariantOf(FEffect)) {
    case TVariant::Roll:
        plan.AddInside(frame, MovingPlain(request), OtherPlain());
        break;
    case TVariant::Slide:
        plan.AddInside(frame, MovingCopy(request, whole, frame), OtherPlain());
        break;
    case TVariant::Stretch:
        plan.Add(whole, MovingCopy(request, frame, whole));
        break;
    }
}

} // namespace ombrix::transitions
