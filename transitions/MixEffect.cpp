/*
 * Settles the two end frames and leaves those between to PlanBetween, then supplies the fills that
 * such plans are made of. The request's composite flag reaches painting only through these fills.
 */
#include "transitions/MixEffect.h"

namespace ombrix::transitions {

void TMixEffect::Plan(const TPlanRequest& request, TFramePlan& plan) const {
    // The negated test below also sends a NaN progress to the from picture.
    plan.Clear(request.Width, request.Height);
    // The ends are the pictures themselves, whatever an effect's geometry would round to.
    if (!(request.Progress > 0))
        plan.Add(plan.Whole(), Shown(request, TPicture::From));
    else if (request.Progress >= 1)
        plan.Add(plan.Whole(), Shown(request, TPicture::To));
    else
        PlanBetween(request, plan);
}

TFill TMixEffect::Mixed(const TPlanRequest& request, double progress) {
    // Progress goes into the fill's value, so mixed fills of two different progresses compare
    // unequal.
    return TFill::Own(request.Composite ? 1 : 0, progress);
}

TFill TMixEffect::Shown(const TPlanRequest& request, TPicture picture) {
    return TFill::Plain(picture, request.Composite && picture == TPicture::To);
}

TFill TMixEffect::Moved(const TPlanRequest& request, TPicture picture, const TRect& source,
                        const TRect& dest) {
    return TFill::Copy(picture, source, dest, request.Composite && picture == TPicture::To);
}

} // namespace ombrix::transitions
