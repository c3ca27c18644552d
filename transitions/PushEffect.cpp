/*
 * Splits the area at one seam and fills each side with a copy from one picture. The distance is
 * rounded once per frame and used for the sources and destinations of both copies, so each copy
 * keeps its size and the two meet without a gap or overlap.
 */
#include "transitions/PushEffect.h"

#include <cmath>

namespace ombrix::transitions {

int TPushEffect::Distance(double progress, int length) {
    return static_cast<int>(std::lround(progress * length));
}

void TPushEffect::PlanBetween(const TPlanRequest& request, TFramePlan& plan) const {
    const int w = request.Width, h = request.Height;
    const bool across = FEffect == TEffect::PushLeft || FEffect == TEffect::PushRight;
    const int d = Distance(request.Progress, across ? w : h);
    auto copy = [&](TPicture picture, const TRect& source, const TRect& dest) {
        plan.Add(dest, Moved(request, picture, source, dest));
    };
    switch (FEffect) {
    case TEffect::PushLeft: // from leaves on the left, to comes in on the right
        // With w 100 and d 30, columns 30 to 99 of from land on 0 to 69, and columns 0 to 29 of to
        // on 70 to 99.
        copy(TPicture::From, {d, 0, w, h}, {0, 0, w - d, h});
        copy(TPicture::To, {0, 0, d, h}, {w - d, 0, w, h});
        break;
    case TEffect::PushRight:
        copy(TPicture::To, {w - d, 0, w, h}, {0, 0, d, h});
        copy(TPicture::From, {0, 0, w - d, h}, {d, 0, w, h});
        break;
    case TEffect::PushUp:
        copy(TPicture::From, {0, d, w, h}, {0, 0, w, h - d});
        copy(TPicture::To, {0, 0, w, d}, {0, h - d, w, h});
        break;
    default: // PushDown
        copy(TPicture::To, {0, h - d, w, h}, {0, 0, w, d});
        copy(TPicture::From, {0, 0, w, h - d}, {0, d, w, h});
        break;
    }
}

} // namespace ombrix::transitions
