#include "transitions/RowPainter.h"

#include "pixels/AlphaBlend.h"
#include "pixels/PixelRows.h"

#include <algorithm>

namespace ombrix::transitions {

namespace {

pixels::TPlane Plane(const TConstPixelView& view) {
    // The kernels read a source through the same plane type as they write a target.
    return pixels::TPlane{reinterpret_cast<pixels::TPixel*>(const_cast<std::uint8_t*>(view.Pixels)),
                          view.Width, view.Height, view.Stride / 4};
}

pixels::TBox Box(const TRect& r) {
    return pixels::TBox{r.Left, r.Top, r.Right, r.Bottom};
}

// The first lines of a run of n pixels that is about to be read, at most eight.
void Prefetch(const pixels::TPixel* run, int n) {
    const char* at = reinterpret_cast<const char*>(run);
    const int lines = std::min(8, (n + 15) / 16);
    for (int line = 0; line < lines; ++line)
        __builtin_prefetch(at + 64 * line);
}

// Column tables for this many rows' worth of columns: the outer rings of a zoom's frame, each
// scaled by its own table, find room; what is left (the inner, smaller rings of a long one) is
// copied a rectangle at a time.
constexpr size_t TableRows = 64;

} // namespace

void TRowPainter::Reserve(int columns, int tiles) {
    const size_t fills = static_cast<size_t>(std::max(tiles, 1));
    FFills.reserve(fills);
    // A kept frame's parts are the pieces of its changed tiles; more are written in turns.
    FParts.reserve(4 * fills);
    FOrder.reserve(4 * fills);
    FActive.reserve(4 * fills);
    FColumns.resize(TableRows * static_cast<size_t>(std::max(columns, 1)));
    FCopy.Reserve(columns);
}

void TRowPainter::Begin(const TEffectModel& effect, const TConstPixelView& from,
                        const TConstPixelView& to, const TPixelView& out) {
    FEffect = &effect;
    FFrom = from;
    FTo = to;
    FOut = out;
    FTarget = Plane(out);
    FFills.clear();
    FParts.clear();
    FColumnsUsed = 0;
}

void TRowPainter::PaintWhole(const TRect& area, const TFill& fill) {
    if (fill.Kind == TFillKind::Custom) {
        FEffect->Paint(fill, area, FFrom, FTo, FOut);
        return;
    }
    const pixels::TPlane source = Plane(fill.Source == TPicture::From ? FFrom : FTo);
    const pixels::TPlane other = Plane(fill.Source == TPicture::From ? FTo : FFrom);
    const pixels::TBox part = Box(area);
    if (!fill.Scaled) {
        if (!fill.Blend) {
            FCopy.CopyUnscaled(FTarget, part, source, fill.ShiftX, fill.ShiftY);
            return;
        }
        const TRect shifted{area.Left + fill.ShiftX, area.Top + fill.ShiftY,
                            area.Right + fill.ShiftX, area.Bottom + fill.ShiftY};
        FCopy.Blend(FTarget, part, part, other, source, Box(shifted));
        return;
    }
    if (fill.Blend)
        FCopy.Blend(FTarget, Box(fill.Dest), part, other, source, Box(fill.SourceRect));
    else
        FCopy.CopyScaled(FTarget, Box(fill.Dest), part, source, Box(fill.SourceRect));
}

// The fill's entry, made when it first comes: -1 for one painted a rectangle at a time.
int TRowPainter::Prepare(const TFill& fill) {
    for (int i = static_cast<int>(FFills.size()) - 1; i >= 0; --i)
        if (FFills[i].Fill == fill) return FFills[i].Map == -2 ? -1 : i;
    if (FFills.size() == FFills.capacity()) return -1;
    TPrepared f;
    f.Fill = fill;
    f.Blend = fill.Blend;
    f.Source = Plane(fill.Source == TPicture::From ? FFrom : FTo);
    f.Other = Plane(fill.Source == TPicture::From ? FTo : FFrom);
    const int w = FTarget.Width, h = FTarget.Height;
    f.Scaled = fill.Scaled;
    if (!fill.Scaled) {
        // Output (x, y) from source (x + ShiftX, y + ShiftY).
        f.Valid =
            pixels::Clip(pixels::TBox{0, 0, w, h}, pixels::TBox{-fill.ShiftX, -fill.ShiftY,
                                                                w - fill.ShiftX, h - fill.ShiftY});
    } else {
        const pixels::TBox d = Box(fill.Dest), s = Box(fill.SourceRect);
        f.Valid = pixels::CopiedPart(d, pixels::TBox{0, 0, w, h}, w, h, s);
        f.Column = pixels::TNearestAxis{d.Left, d.Width(), s.Left, s.Width()};
        f.Row = pixels::TNearestAxis{d.Top, d.Height(), s.Top, s.Height()};
        if (d.Width() != s.Width() && !f.Valid.Empty()) {
            const size_t n = static_cast<size_t>(f.Valid.Width());
            if (FColumnsUsed + n > FColumns.size()) {
                f.Map = -2;
                FFills.push_back(f);
                return -1;
            }
            f.Map = static_cast<int>(FColumnsUsed);
            // The mapping's division once, then its steps: each column adds 2 Sn to the
            // numerator over 2 Dn.
            const long long den = 2 * f.Column.Dn, step = 2 * f.Column.Sn;
            long long num = (2LL * (f.Valid.Left - f.Column.D0) + 1) * f.Column.Sn;
            long long q = num / den, r = num % den;
            const long long stepQ = step / den, stepR = step % den;
            int32_t* table = FColumns.data() + FColumnsUsed;
            for (size_t i = 0; i < n; ++i) {
                table[i] = static_cast<int32_t>(f.Column.S0 + q);
                q += stepQ;
                r += stepR;
                if (r >= den) {
                    ++q;
                    r -= den;
                }
            }
            FColumnsUsed += n;
        }
    }
    FFills.push_back(f);
    return static_cast<int>(FFills.size()) - 1;
}

void TRowPainter::Add(const TRect& area, const TFill& fill) {
    if (area.IsEmpty()) return;
    const int index = fill.Kind == TFillKind::Custom ? -1 : Prepare(fill);
    if (index < 0) {
        PaintWhole(area, fill);
        return;
    }
    const pixels::TBox part = pixels::Clip(Box(area), FFills[index].Valid);
    if (part.Empty()) return;
    if (FParts.size() == FParts.capacity()) Finish();
    FParts.push_back(TPart{part, index});
}

// The source row of output row y, the mapping's division carried on from the row before.
int TRowPainter::SourceRow(TPrepared& f, int y) {
    // The left and right parts of a ring share a fill, and so a row.
    if (y == f.NextY - 1) return f.LastRow;
    const long long den = 2 * f.Row.Dn;
    if (y != f.NextY) {
        const long long num = (2LL * (y - f.Row.D0) + 1) * f.Row.Sn;
        f.RowQuotient = num / den;
        f.RowRemainder = num % den;
    }
    const int row = static_cast<int>(f.Row.S0 + f.RowQuotient);
    const long long step = 2 * f.Row.Sn;
    f.RowQuotient += step / den;
    f.RowRemainder += step % den;
    if (f.RowRemainder >= den) {
        ++f.RowQuotient;
        f.RowRemainder -= den;
    }
    f.NextY = y + 1;
    f.LastRow = row;
    return row;
}

void TRowPainter::PaintRow(const TPart& part, int y) {
    TPrepared& f = FFills[part.Fill];
    const int l = part.Area.Left, n = part.Area.Right - part.Area.Left;
    pixels::TPixel* out = FTarget.Row(y) + l;
    const pixels::TPixel* under = f.Blend ? f.Other.Row(y) + l : nullptr;
    // Each part's source row starts away from where the one before it ended: its first lines are
    // asked for ahead, as the hardware prefetcher would for a run.
    const bool more = y + 1 < part.Area.Bottom;
    if (!f.Scaled) {
        const pixels::TPixel* in = f.Source.Row(y + f.Fill.ShiftY) + l + f.Fill.ShiftX;
        if (more) Prefetch(in + f.Source.Stride, n);
        if (f.Blend)
            pixels::BlendRow(out, under, in, n);
        else
            pixels::CopyRow(out, in, static_cast<size_t>(n));
        return;
    }
    const int row = SourceRow(f, y);
    const pixels::TPixel* in = f.Source.Row(row);
    const int32_t* columns = f.Map < 0 ? nullptr : FColumns.data() + f.Map + (l - f.Valid.Left);
    const int first = columns ? columns[0] : l - static_cast<int>(f.Column.D0 - f.Column.S0);
    // The next output row's source row, which SourceRow has already worked out.
    const int next = static_cast<int>(f.Row.S0 + f.RowQuotient);
    if (more && next != row) Prefetch(f.Source.Row(next) + first, n);
    if (!columns) {
        // The same width: a shifted copy of the source row.
        const pixels::TPixel* at = in + first;
        if (f.Blend)
            pixels::BlendRow(out, under, at, n);
        else
            pixels::CopyRow(out, at, static_cast<size_t>(n));
        return;
    }
    if (f.Blend)
        pixels::BlendGatherRow(out, under, in, columns, n);
    else
        pixels::GatherNearestRow(out, in, columns, n, f.Source.Width, f.Column);
}

void TRowPainter::Finish() {
    if (FParts.empty()) return;
    FOrder.clear();
    for (int i = 0; i < static_cast<int>(FParts.size()); ++i)
        FOrder.push_back(i);
    std::sort(FOrder.begin(), FOrder.end(),
              [&](int a, int b) { return FParts[a].Area.Top < FParts[b].Area.Top; });
    FActive.clear();
    size_t next = 0;
    for (int y = FParts[FOrder[0]].Area.Top; !FActive.empty() || next < FOrder.size();) {
        if (FActive.empty()) y = std::max(y, FParts[FOrder[next]].Area.Top);
        for (; next < FOrder.size() && FParts[FOrder[next]].Area.Top == y; ++next) {
            const int left = FParts[FOrder[next]].Area.Left;
            auto at = std::find_if(FActive.begin(), FActive.end(),
                                   [&](int p) { return FParts[p].Area.Left > left; });
            FActive.insert(at, FOrder[next]);
        }
        for (int p : FActive)
            PaintRow(FParts[p], y);
        ++y;
        std::erase_if(FActive, [&](int p) { return FParts[p].Area.Bottom == y; });
    }
    FParts.clear();
}

} // namespace ombrix::transitions
