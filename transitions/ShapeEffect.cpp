#include "transitions/ShapeEffect.h"

#include "pixels/AlphaBlend.h"
#include "pixels/MixRows.h"
#include "pixels/PixelRows.h"
#include "transitions/MixSpans.h"

#include <algorithm>
#include <cmath>

namespace ombrix::transitions {

namespace px = ombrix::pixels;

namespace {

// A cover held to the row, with no outer picture's columns, and no inner ones, as values that
// leave a strip's bounds alone: InnerBegin past InnerEnd, OuterBegin past OuterEnd.
TRowCover Normalized(TRowCover c, int width) {
    c.OuterBegin = std::clamp(c.OuterBegin, 0, width);
    c.OuterEnd = std::clamp(c.OuterEnd, 0, width);
    if (c.OuterBegin >= c.OuterEnd) return {c.Inner, width, width, 0, 0};
    c.InnerBegin = std::clamp(c.InnerBegin, c.OuterBegin, c.OuterEnd);
    c.InnerEnd = std::clamp(c.InnerEnd, c.OuterBegin, c.OuterEnd);
    if (c.InnerBegin >= c.InnerEnd) c.InnerBegin = width, c.InnerEnd = 0;
    return c;
}

// What the rows of a strip agree on: the outer picture where each row has it, the inner
// picture where each row has it.
TRowCover Merged(const TRowCover& a, const TRowCover& b) {
    return {a.Inner, std::min(a.OuterBegin, b.OuterBegin), std::max(a.InnerBegin, b.InnerBegin),
            std::min(a.InnerEnd, b.InnerEnd), std::max(a.OuterEnd, b.OuterEnd)};
}

// The fills of a frame's tiles: each picture as it is, and the edge.
struct TStripFills {
    TFill From, To, Edge;
};

void AddStrip(const TRowCover& c, int top, int bottom, const TStripFills& fills, TFramePlan& plan) {
    const int w = plan.Whole().Width();
    const TFill& inner = c.Inner == TPicture::To ? fills.To : fills.From;
    const TFill& outer = c.Inner == TPicture::To ? fills.From : fills.To;
    const TFill& edge = fills.Edge;
    auto add = [&](int left, int right, const TFill& fill) {
        plan.Add(TRect{left, top, right, bottom}, fill);
    };
    if (c.OuterBegin >= c.OuterEnd) {
        add(0, w, outer);
        return;
    }
    add(0, c.OuterBegin, outer);
    if (c.InnerBegin < c.InnerEnd) {
        add(c.OuterBegin, c.InnerBegin, edge);
        add(c.InnerBegin, c.InnerEnd, inner);
        add(c.InnerEnd, c.OuterEnd, edge);
    } else {
        add(c.OuterBegin, c.OuterEnd, edge);
    }
    add(c.OuterEnd, w, outer);
}

} // namespace

namespace {

// A position on the real line as a column, held to -1 .. width + 1 (NaN to -1).
int ColumnOf(double x, int width) {
    if (!(x > -1)) return -1;
    if (x > width + 1) return width + 1;
    return static_cast<int>(std::floor(x));
}

} // namespace

TRowCover SpanCover(TPicture inner, const TRowSpan& span, int width) {
    // Column x has a share above 0 where x > Begin - reach, and of 1 where x >= Begin + reach;
    // a column's margin on every side keeps rounding out.
    return {inner, ColumnOf(span.Begin - span.BeginReach, width),
            ColumnOf(span.Begin + span.BeginReach + 2, width),
            ColumnOf(span.End - span.EndReach, width),
            ColumnOf(span.End + span.EndReach + 2, width)};
}

TRowSpan HalfLine(double a, double b) {
    constexpr double Far = TRowSpan::Far;
    if (std::abs(a) > 1e-12) {
        const double edge = -b / a, reach = 1 / std::abs(a);
        return a > 0 ? TRowSpan{edge, reach, Far, 0} : TRowSpan{-Far, 0, edge, reach};
    }
    // An edge along the row: all inner, all outer, or near it all edge.
    if (b >= 1) return {};
    if (b <= -1) return {Far, 0, -Far, 0};
    return {0, Far, Far, 0};
}

void TShapeEffect::PlanShape(const TShapeFrame& frame, const TPlanRequest& request,
                             TFramePlan& plan) {
    const int w = request.Width, h = request.Height;
    const int stripRows = std::max(1, (h + Strips - 1) / Strips);
    const TStripFills fills{Shown(request, TPicture::From), Shown(request, TPicture::To),
                            Mixed(request, request.Progress)};
    int y = 0;
    while (y < h) {
        const int top = y;
        TRowCover previous = Normalized(frame.Cover(y), w);
        TRowCover merged = previous;
        // Rows like the one before always join; others until the strip is high enough.
        for (++y; y < h; ++y) {
            const TRowCover row = Normalized(frame.Cover(y), w);
            if (row == previous) continue;
            if (y - top >= stripRows || row.Inner != merged.Inner) break;
            merged = Merged(merged, row);
            previous = row;
        }
        AddStrip(merged, top, y, fills, plan);
    }
}

void TShapeEffect::PaintShape(const TShapeFrame& frame, const TFill& fill, const TRect& area,
                              const TConstPixelView& from, const TConstPixelView& to,
                              const TPixelView& out) {
    const bool composite = Composited(fill);
    TPixel composited[SpanPixels];
    uint16_t weights[SpanPixels];
    for (int y = area.Top; y < area.Bottom; ++y) {
        const TRowCover c = Normalized(frame.Cover(y), from.Width);
        const bool innerTo = c.Inner == TPicture::To;
        const TPixel* f = from.Row(y);
        const TPixel* t = to.Row(y);
        TPixel* o = out.Row(y);
        // Columns begin..end of one picture as it is, or of the edge, inside the area.
        auto copy = [&](int begin, int end, bool inner) {
            begin = std::max(begin, area.Left), end = std::min(end, area.Right);
            if (begin >= end) return;
            const bool fromTo = inner == innerTo;
            if (fromTo && composite)
                px::BlendRow(o + begin, f + begin, t + begin, end - begin);
            else
                px::CopyRow(o + begin, (fromTo ? t : f) + begin, static_cast<size_t>(end - begin));
        };
        auto edge = [&](int begin, int end) {
            begin = std::max(begin, area.Left), end = std::min(end, area.Right);
            for (int x = begin; x < end; x += SpanPixels) {
                const int n = std::min(SpanPixels, end - x);
                frame.Shares(y, x, n, weights);
                const TPixel* shown =
                    composite ? px::BlendedRow(composited, f + x, t + x, n) : t + x;
                px::MixRowWeighted(o + x, innerTo ? f + x : shown, innerTo ? shown : f + x, n,
                                   weights);
            }
        };
        if (c.OuterBegin >= c.OuterEnd) {
            copy(0, from.Width, false);
            continue;
        }
        copy(0, c.OuterBegin, false);
        if (c.InnerBegin < c.InnerEnd) {
            edge(c.OuterBegin, c.InnerBegin);
            copy(c.InnerBegin, c.InnerEnd, true);
            edge(c.InnerEnd, c.OuterEnd);
        } else {
            edge(c.OuterBegin, c.OuterEnd);
        }
        copy(c.OuterEnd, from.Width, false);
    }
}

} // namespace ombrix::transitions
