/*
 * Plans one fill over the whole area; only the progress decides which picture it takes.
 */
#include "transitions/NoneEffect.h"

namespace ombrix::transitions {

void TNoneEffect::Plan(const TPlanRequest& request, TFramePlan& plan) const {
    plan.Clear(request.Width, request.Height);
    plan.Add(plan.Whole(), request.Progress >= 1 ? MovingPlain(request) : OtherPlain());
}

} // namespace ombrix::transitions
