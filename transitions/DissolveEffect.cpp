#include "transitions/DissolveEffect.h"

#include "transitions/MixSpans.h"

#include <cmath>

namespace ombrix::transitions {

uint32_t TDissolveEffect::Level(double progress) {
    return static_cast<uint32_t>(std::lround(progress * 65536.0));
}

void TDissolveEffect::PlanBetween(const TPlanRequest& request, TFramePlan& plan) const {
    // Progress values with the same level give the same frame.
    plan.Add(plan.Whole(), Mixed(request, Level(request.Progress) / 65536.0));
}

void TDissolveEffect::Paint(const TFill& fill, const TRect& area, const TConstPixelView& from,
                            const TConstPixelView& to, const TPixelView& out) const {
    const uint32_t level = Level(fill.Value);
    ForEachSpan(area, from, to, out, Composited(fill), [&](const TMixSpan& s) {
        // A mask of all ones where the pixel has had its turn, so that the choice is
        // branch-free vector code.
        for (int i = 0; i < s.Count; ++i) {
            const uint32_t taken = 0u - static_cast<uint32_t>(Turn(s.X + i, s.Y) < level);
            s.Out[i] = (s.To[i] & taken) | (s.From[i] & ~taken);
        }
    });
}

} // namespace ombrix::transitions
