#pragma once
// The spans a mixing effect paints its own fills in: the rows of an area in runs of at most
// SpanPixels pixels, each with its pixels of from, to and the output. Where to is composited
// over from, a span's to pixels are composited on the stack first, so that every effect mixes
// from with what the last frame shows.

#include "pixels/AlphaBlend.h"
#include "transitions/PixelView.h"
#include "transitions/Rect.h"

#include <algorithm>

namespace ombrix::transitions {

inline constexpr int SpanPixels = 256;

struct TMixSpan {
    int X = 0, Y = 0, Count = 0;
    const TPixel* From = nullptr;
    const TPixel* To = nullptr;
    TPixel* Out = nullptr;
};

template <class TPaint>
void ForEachSpan(const TRect& area, const TConstPixelView& from, const TConstPixelView& to,
                 const TPixelView& out, bool composite, TPaint&& paint) {
    TPixel composited[SpanPixels];
    for (int y = area.Top; y < area.Bottom; ++y) {
        const TPixel* f = from.Row(y);
        const TPixel* t = to.Row(y);
        TPixel* o = out.Row(y);
        for (int x = area.Left; x < area.Right; x += SpanPixels) {
            const int n = std::min(SpanPixels, area.Right - x);
            const TPixel* shown =
                composite ? pixels::BlendedRow(composited, f + x, t + x, n) : t + x;
            paint(TMixSpan{x, y, n, f + x, shown, o + x});
        }
    }
}

} // namespace ombrix::transitions
