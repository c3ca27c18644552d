#include "pixels/RectCopy.h"

#include "pixels/AlphaBlend.h"
#include "pixels/PixelRows.h"

#include <algorithm>
#include <cstring>

namespace ombrix::pixels {

namespace {

// Destinations larger than the caches are written with streaming stores, which skip reading
// each line before it is overwritten.
constexpr long long StreamingBytes = 8LL * 1024 * 1024;

// The columns of c whose source, by the monotonic mapping, lies inside a source width: one run.
void SourceRun(const TBox& c, const TNearestAxis& column, int sourceWidth, int& x0, int& x1) {
    x0 = c.Left;
    x1 = c.Right;
    while (x0 < x1 && column(x0) < 0)
        ++x0;
    while (x1 > x0 && column(x1 - 1) >= sourceWidth)
        --x1;
}

// The rows of c whose source row lies inside a source height, alike.
void SourceRows(const TBox& c, const TNearestAxis& row, int sourceHeight, int& y0, int& y1) {
    y0 = c.Top;
    y1 = c.Bottom;
    while (y0 < y1 && row(y0) < 0)
        ++y0;
    while (y1 > y0 && row(y1 - 1) >= sourceHeight)
        --y1;
}

} // namespace

TBox CopiedPart(const TBox& d, const TBox& clip, int sourceWidth, int sourceHeight, const TBox& s) {
    if (d.Empty() || s.Empty()) return {};
    const TBox c = Clip(d, clip);
    if (c.Empty()) return {};
    TBox part;
    SourceRun(c, TNearestAxis{d.Left, d.Width(), s.Left, s.Width()}, sourceWidth, part.Left,
              part.Right);
    SourceRows(c, TNearestAxis{d.Top, d.Height(), s.Top, s.Height()}, sourceHeight, part.Top,
               part.Bottom);
    return part.Empty() ? TBox{} : part;
}

// How a scaled copy makes each row it writes from its source row.
struct TRectCopy::TRowScaling {
    enum TKind { SameWidth, OnePixelWide, Halve, EveryStep, Replicate, Gather };
    TKind Kind;
    int X0, X1;      // destination columns whose source lies inside the source pixels
    int FirstColumn; // source column of X0
    int Step;        // EveryStep: source columns per destination column
    int Factor;      // Replicate: destination columns per source column
    int Phase;       // Replicate: where X0 lies inside its run
    int SourceWidth; // the pixels of a source row
    bool Streaming;  // rows written with streaming stores
    bool Buffered;   // a scaled row made in the row buffer first, then streamed out
    int Width() const { return X1 - X0; }
};

void TRectCopy::Reserve(int columns) {
    if (columns <= 0) return;
    if (FColumnMap.size() < static_cast<size_t>(columns)) FColumnMap.resize(columns);
    if (FRowBuffer.size() < static_cast<size_t>(columns)) FRowBuffer.resize(columns);
}

TBox TRectCopy::Copy(const TPlane& target, const TBox& d, const TBox& clip, const TPlane& source,
                     const TBox& s) {
    if (d.Empty() || s.Empty() || target.Empty() || source.Empty()) return {};
    const TBox c = Clip(d, clip);
    if (c.Empty()) return {};
    if (d.Width() == s.Width() && d.Height() == s.Height())
        return CopyUnscaled(target, c, source, s.Left - d.Left, s.Top - d.Top);
    return CopyScaled(target, d, c, source, s);
}

TBox TRectCopy::CopyScaled(const TPlane& target, const TBox& d, const TBox& c, const TPlane& source,
                           const TBox& s) {
    const TNearestAxis column{d.Left, d.Width(), s.Left, s.Width()};
    const TNearestAxis row{d.Top, d.Height(), s.Top, s.Height()};
    TRowScaling scaling{};
    if (!ChooseScaling(c, source, column, row, scaling)) return {};
    return ScaleRows(scaling, target, c, source, row);
}

TBox TRectCopy::CopyUnscaled(const TPlane& target, const TBox& c, const TPlane& src, int dx,
                             int dy) {
    // Columns whose source lies inside the source pixels.
    const int x0 = std::max<int>(c.Left, -dx);
    const int x1 = std::min<int>(c.Right, src.Width - dx);
    const int y0 = std::max<int>(c.Top, -dy);
    const int y1 = std::min<int>(c.Bottom, src.Height - dy);
    if (x0 >= x1 || y0 >= y1) return {};
    const TBox written{x0, y0, x1, y1};
    const size_t bytes = sizeof(TPixel) * (x1 - x0);
    const bool streaming =
        src.Pixels != target.Pixels && static_cast<long long>(bytes) * (y1 - y0) > StreamingBytes;
    // Whole rows of two buffers without padding are one block: one big copy runs faster
    // than a row at a time (and avoids per-row string-copy start-up).
    if (src.Pixels != target.Pixels && x0 == 0 && x1 == target.Width &&
        target.Stride == target.Width && x0 + dx == 0 && src.Stride == src.Width &&
        src.Width == target.Width) {
        if (streaming) {
            StreamRow(target.Row(y0), src.Row(y0 + dy), static_cast<size_t>(x1 - x0) * (y1 - y0));
            StreamDone();
        } else {
            std::memcpy(target.Row(y0), src.Row(y0 + dy), bytes * (y1 - y0));
        }
        return written;
    }
    if (streaming) {
        for (int y = y0; y < y1; ++y)
            StreamRow(target.Row(y) + x0, src.Row(y + dy) + x0 + dx, x1 - x0);
        StreamDone();
        return written;
    }
    // Within one buffer, copying downwards must start at the bottom row.
    const bool upwards = src.Pixels == target.Pixels && dy < 0;
    if (upwards) {
        for (int y = y1 - 1; y >= y0; --y)
            CopyRow(target.Row(y) + x0, src.Row(y + dy) + x0 + dx, x1 - x0);
    } else {
        for (int y = y0; y < y1; ++y)
            CopyRow(target.Row(y) + x0, src.Row(y + dy) + x0 + dx, x1 - x0);
    }
    return written;
}

bool TRectCopy::ChooseScaling(const TBox& c, const TPlane& src, const TNearestAxis& column,
                              const TNearestAxis& row, TRowScaling& k) {
    SourceRun(c, column, src.Width, k.X0, k.X1);
    if (k.X0 >= k.X1) return false;
    k.SourceWidth = src.Width;
    k.FirstColumn = column(k.X0);
    const long long dw = column.Dn, sw = column.Sn;
    // Shrinking by a whole factor reads every step-th pixel, growing by one repeats every
    // pixel factor times: no table needed.
    if (sw == dw) {
        k.Kind = TRowScaling::SameWidth;
    } else if (sw == 1) {
        k.Kind = TRowScaling::OnePixelWide;
    } else if (sw % dw == 0) {
        k.Step = static_cast<int>(sw / dw);
        k.Kind = k.Step == 2 ? TRowScaling::Halve : TRowScaling::EveryStep;
    } else if (dw % sw == 0) {
        k.Kind = TRowScaling::Replicate;
        k.Factor = static_cast<int>(dw / sw);
        k.Phase = static_cast<int>((k.X0 - column.D0) % k.Factor);
    } else {
        k.Kind = TRowScaling::Gather;
        if (FColumnMap.size() < static_cast<size_t>(k.Width())) FColumnMap.resize(k.Width());
        for (int i = 0; i < k.Width(); ++i)
            FColumnMap[i] = column(k.X0 + i);
    }
    // Destinations larger than the caches are written with streaming stores, unless fewer
    // rows are written than read (streaming then loses to the reads). A gathered row is made
    // in a buffer first, so that a repeated row is copied from the cache.
    k.Streaming = row.Dn >= row.Sn &&
                  static_cast<long long>(k.Width()) * (c.Bottom - c.Top) * 4 > StreamingBytes;
    k.Buffered =
        k.Streaming && k.Kind != TRowScaling::SameWidth && k.Kind != TRowScaling::OnePixelWide;
    if (k.Buffered && FRowBuffer.size() < static_cast<size_t>(k.Width()))
        FRowBuffer.resize(k.Width());
    return true;
}

void TRectCopy::ScaleRow(const TRowScaling& k, TPixel* to, const TPixel* in) {
    const int n = k.Width();
    switch (k.Kind) {
    case TRowScaling::Halve:
        HalveRow(to, in + k.FirstColumn, n);
        break;
    case TRowScaling::EveryStep:
        StepRow(to, in + k.FirstColumn, n, k.Step);
        break;
    case TRowScaling::Replicate:
        ReplicateRow(to, in + k.FirstColumn, n, k.Factor, k.Phase);
        break;
    case TRowScaling::Gather:
        GatherRow(to, in, FColumnMap.data(), n, k.SourceWidth);
        break;
    case TRowScaling::SameWidth:
        CopyRow(to, in + k.FirstColumn, n);
        break;
    case TRowScaling::OnePixelWide:
        std::fill_n(to, n, in[k.FirstColumn]);
        break;
    }
}

TBox TRectCopy::ScaleRows(const TRowScaling& k, const TPlane& target, const TBox& c,
                          const TPlane& src, const TNearestAxis& sourceRow) {
    const int n = k.Width();
    const TPixel* last = nullptr; // the row written last, where a streamed copy reads it
    int previousRow = -1, previousY = -1;
    int firstY = -1, endY = -1;
    for (int y = c.Top; y < c.Bottom; ++y) {
        const int row = sourceRow(y);
        if (row < 0 || row >= src.Height) continue;
        TPixel* out = target.Row(y) + k.X0;
        if (row == previousRow && previousY == y - 1) {
            // Upscaled rows repeat: copy the row just written.
            if (!k.Streaming)
                CopyRow(out, target.Row(y - 1) + k.X0, n);
            else if (k.Kind == TRowScaling::OnePixelWide)
                StreamFill(out, src.Row(row)[k.FirstColumn], n);
            else
                StreamRow(out, last, n);
        } else {
            const TPixel* in = src.Row(row);
            const int next = y + 1 < c.Bottom ? sourceRow(y + 1) : row;
            if (next != row && next < src.Height) PrefetchRow(src.Row(next) + k.FirstColumn);
            if (!k.Streaming) {
                ScaleRow(k, out, in);
            } else if (k.Kind == TRowScaling::SameWidth) {
                last = in + k.FirstColumn;
                StreamRow(out, last, n);
            } else if (k.Kind == TRowScaling::OnePixelWide) {
                StreamFill(out, in[k.FirstColumn], n);
            } else {
                ScaleRow(k, FRowBuffer.data(), in);
                last = FRowBuffer.data();
                StreamRow(out, last, n);
            }
        }
        previousRow = row;
        previousY = y;
        if (firstY < 0) firstY = y;
        endY = y + 1;
    }
    if (k.Streaming) StreamDone();
    return firstY < 0 ? TBox{} : TBox{k.X0, firstY, k.X1, endY};
}

TBox TRectCopy::Blend(const TPlane& target, const TBox& d, const TBox& clip, const TPlane& under,
                      const TPlane& source, const TBox& s) {
    if (d.Empty() || s.Empty() || target.Empty() || source.Empty()) return {};
    const TBox c = Clip(d, clip);
    if (c.Empty()) return {};
    const TNearestAxis column{d.Left, d.Width(), s.Left, s.Width()};
    const TNearestAxis sourceRow{d.Top, d.Height(), s.Top, s.Height()};
    int x0 = 0, x1 = 0;
    SourceRun(c, column, source.Width, x0, x1);
    if (x0 >= x1) return {};
    const int n = x1 - x0;
    const bool sameWidth = d.Width() == s.Width();
    if (!sameWidth) {
        if (FColumnMap.size() < static_cast<size_t>(n)) FColumnMap.resize(n);
        for (int i = 0; i < n; ++i)
            FColumnMap[i] = column(x0 + i);
    }
    int firstY = -1, endY = -1;
    for (int y = c.Top; y < c.Bottom; ++y) {
        const int row = sourceRow(y);
        if (row < 0 || row >= source.Height) continue;
        const TPixel* in = source.Row(row);
        TPixel* out = target.Row(y) + x0;
        const TPixel* beneath = under.Row(y) + x0;
        if (sameWidth)
            BlendRow(out, beneath, in + column(x0), n);
        else
            BlendGatherRow(out, beneath, in, FColumnMap.data(), n);
        if (firstY < 0) firstY = y;
        endY = y + 1;
    }
    return firstY < 0 ? TBox{} : TBox{x0, firstY, x1, endY};
}

} // namespace ombrix::pixels
