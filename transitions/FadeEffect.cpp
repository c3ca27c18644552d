/*
 * Plans a frame as one tile over the whole area that carries the progress, from which Paint later
 * derives a single mixing weight for every pixel. The pictures are mixed either directly or by way
 * of a colour.
 */
#include "transitions/FadeEffect.h"

#include "pixels/MixRows.h"
#include "transitions/MixSpans.h"

namespace ombrix::transitions {

namespace px = ombrix::pixels;

void TFadeEffect::PlanBetween(const TPlanRequest& request, TFramePlan& plan) const {
    plan.Add(plan.Whole(), Mixed(request, request.Progress));
}

void TFadeEffect::Paint(const TFill& fill, const TRect& area, const TConstPixelView& from,
                        const TConstPixelView& to, const TPixelView& out) const {
    const double progress = fill.Value;
    if (!FThrough) {
        const unsigned weight = px::MixWeight(progress);
        ForEachSpan(area, from, to, out, Composited(fill),
                    [&](const TMixSpan& s) { px::MixRow(s.Out, s.From, s.To, s.Count, weight); });
        return;
    }
    // Towards the colour in the first half, away from it in the second.
    const bool first = progress < 0.5;
    // The halves mirror each other: progress 0.25 gives MixWeight(0.5), and 0.75 gives FullWeight
    // less that same weight.
    const unsigned weight =
        first ? px::MixWeight(progress * 2) : px::FullWeight - px::MixWeight(progress * 2 - 1);
    ForEachSpan(area, from, to, out, Composited(fill) && !first, [&](const TMixSpan& s) {
        px::MixRowWithColor(s.Out, first ? s.From : s.To, FColor, s.Count, weight);
    });
}

} // namespace ombrix::transitions
