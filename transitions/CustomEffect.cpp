/*
 * Turns progress into a single tile over the whole area and, between the two ends, paints that
 * tile with the caller's function. Plan packs the composite flag into the fill's tag and the
 * progress into its value, and Paint unpacks both. Paint then takes the row writer if there is
 * one, else the mask, else the mix.
 */
#include "transitions/CustomEffect.h"

#include "pixels/MixRows.h"
#include "transitions/MixSpans.h"

namespace ombrix::transitions {

namespace px = ombrix::pixels;

void TCustomEffect::Reserve(int width, int height) {
    // Widening before the multiplication keeps a large area from overflowing int. Only capacity is
    // set here; Paint gives the mask its size.
    if (width > 0 && height > 0)
        FMaskBytes.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
}

void TCustomEffect::Plan(const TPlanRequest& request, TFramePlan& plan) const {
    plan.Clear(request.Width, request.Height);
    const bool composite = request.Composite;
    // Written as a negation so that a NaN progress also shows the from picture.
    if (!(request.Progress > 0))
        plan.Add(plan.Whole(), TFill::Plain(TPicture::From));
    else if (request.Progress >= 1)
        plan.Add(plan.Whole(), TFill::Plain(TPicture::To, composite));
    else
        plan.Add(plan.Whole(), TFill::Own(composite ? 1 : 0, request.Progress));
}

void TCustomEffect::Paint(const TFill& fill, const TRect& area, const TConstPixelView& from,
                          const TConstPixelView& to, const TPixelView& out) const {
    const double progress = fill.Value;
    const bool composite = (fill.Tag & 1) != 0;
    const int w = from.Width;
    if (FRows) {
        auto bytes = [](const TPixel* p) { return reinterpret_cast<const uint8_t*>(p); };
        // Without compositing the function gets each row of the area in one call, straight from
        // the pictures.
        if (!composite) {
            for (int y = area.Top; y < area.Bottom; ++y)
                FRows(FUser, progress, area.Left, y, area.Width(), bytes(from.Row(y) + area.Left),
                      bytes(to.Row(y) + area.Left),
                      reinterpret_cast<uint8_t*>(out.Row(y) + area.Left));
            return;
        }
        ForEachSpan(area, from, to, out, true, [&](const TMixSpan& s) {
            FRows(FUser, progress, s.X, s.Y, s.Count, bytes(s.From), bytes(s.To),
                  reinterpret_cast<uint8_t*>(s.Out));
        });
        return;
    }
    if (FMask) {
        // The whole area's mask, once for the part being painted.
        FMaskBytes.assign(static_cast<size_t>(w) * static_cast<size_t>(from.Height), 0);
        FMask(FUser, progress, FMaskBytes.data(), w, from.Height, w);
    }
    uint16_t weights[SpanPixels];
    ForEachSpan(area, from, to, out, composite, [&](const TMixSpan& s) {
        if (FMask) {
            // The mask is indexed by the span's place in the whole picture. Adding the top bit
            // keeps 127 as it is and turns 128 into 129 and 255 into 256.
            const uint8_t* mask = FMaskBytes.data() + static_cast<size_t>(s.Y) * w + s.X;
            // 0..255 as 0..256, so that 255 is to itself.
            for (int i = 0; i < s.Count; ++i)
                weights[i] = static_cast<uint16_t>(mask[i] + (mask[i] >> 7));
        } else {
            for (int i = 0; i < s.Count; ++i)
                weights[i] =
                    static_cast<uint16_t>(px::MixWeight(FMix(FUser, s.X + i, s.Y, progress)));
        }
        px::MixRowWeighted(s.Out, s.From, s.To, s.Count, weights);
    });
}

} // namespace ombrix::transitions
