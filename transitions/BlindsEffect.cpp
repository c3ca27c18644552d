#include "transitions/BlindsEffect.h"

#include <algorithm>
#include <cmath>

namespace ombrix::transitions {

namespace {

constexpr double Stagger = 0.5; // a band starts when the one before is this far open

} // namespace

double TBlindsEffect::Opening(int band, int count, double progress) {
    const double span = 1 + (count - 1) * Stagger;
    return std::clamp(progress * span - band * Stagger, 0.0, 1.0);
}

void TBlindsEffect::PlanBetween(const TPlanRequest& request, TFramePlan& plan) const {
    const bool horizontal = FEffect == TEffect::BlindsHorizontal;
    const int length = horizontal ? request.Height : request.Width;
    const int count = std::min(Bands, length);
    // A band's span across the bands as a rectangle of the area.
    auto span = [&](int begin, int end) {
        return horizontal ? TRect{0, begin, request.Width, end}
                          : TRect{begin, 0, end, request.Height};
    };
    for (int i = 0; i < count; ++i) {
        const int begin = i * length / count, end = (i + 1) * length / count;
        const int open =
            begin +
            static_cast<int>(std::lround(Opening(i, count, request.Progress) * (end - begin)));
        plan.Add(span(begin, open), Shown(request, TPicture::To));
        plan.Add(span(open, end), Shown(request, TPicture::From));
    }
}

} // namespace ombrix::transitions
