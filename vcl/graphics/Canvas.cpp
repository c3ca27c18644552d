#include "vcl/graphics/Canvas.h"

#include "vcl/graphics/Graphic.h"
#include "vcl/graphics/PixelRows.h"

#include <algorithm>
#include <cstring>

namespace vcl {

namespace {

// Rectangles in plain ints, so that origin offsets never saturate mid-computation.
struct IRect {
    int L, T, R, B;
    int W() const { return R - L; }
    int H() const { return B - T; }
    bool Empty() const { return R <= L || B <= T; }
};

IRect Clip(const IRect& a, const TRect& b) {
    return IRect{std::max<int>(a.L, b.Left), std::max<int>(a.T, b.Top), std::min<int>(a.R, b.Right),
                 std::min<int>(a.B, b.Bottom)};
}

IRect Moved(const TRect& r, int dx, int dy) {
    return IRect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

TRect Narrow(const IRect& r) {
    return TRect(r.L, r.T, r.R, r.B);
}

// Destinations larger than the caches are written with streaming stores, which skip reading
// each line before it is overwritten.
constexpr long long StreamingBytes = 8LL * 1024 * 1024;

} // namespace

TCanvas::TCanvas() {
    FFont.SetColor(clWindowText);
}
TCanvas::~TCanvas() = default;

void TCanvas::Changed(const TRect&) {}

TRect TCanvas::ToTarget(const TRect& rect) const {
    IRect r = Clip(Moved(rect, FOriginX, FOriginY), FClip);
    return r.Empty() ? TRect() : Narrow(r);
}

TRect TCanvas::ClipRect() {
    Prepare();
    return FClip.IsEmpty() ? TRect() : FClip.Offset(-FOriginX, -FOriginY);
}

namespace {

// Fills a rectangle of a target. Wide rows are copies of one row filled in the scratch row:
// the copy reads from the cache and writes whole lines with string stores, which need not read
// each line first as ordinary stores do.
void FillArea(const TPixelView& target, const TRect& r, TPixel pixel,
              std::vector<TPixel>& scratch) {
    const size_t width = r.Width();
    constexpr size_t WideRow = 256;
    if (width < WideRow || r.Height() == 1) {
        for (int y = r.Top; y < r.Bottom; ++y)
            std::fill_n(target.Row(y) + r.Left, width, pixel);
        return;
    }
    if (scratch.size() < width) scratch.resize(width);
    std::fill_n(scratch.data(), width, pixel);
    for (int y = r.Top; y < r.Bottom; ++y)
        rows::CopyRow(target.Row(y) + r.Left, scratch.data(), width);
}

} // namespace

void TCanvas::FillTarget(const TRect& r, TPixel pixel) {
    if (r.IsEmpty()) return;
    FillArea(FTarget, r, pixel, FRowBuffer);
    Changed(r);
}

void TCanvas::FillRect(const TRect& rect) {
    Prepare();
    if (FBrush.Style == bsClear) return;
    FillTarget(ToTarget(rect), ResolvePixel(FBrush.Color));
}

void TCanvas::FillRects(std::span<const TRect> rects, std::span<const TColor> colours) {
    Prepare();
    TRect changed;
    for (size_t i = 0; i < rects.size() && i < colours.size(); ++i) {
        const TRect r = ToTarget(rects[i]);
        if (r.IsEmpty()) continue;
        FillArea(FTarget, r, ResolvePixel(colours[i]), FRowBuffer);
        changed = Union(changed, r);
    }
    if (!changed.IsEmpty()) Changed(changed);
}

void TCanvas::FrameRect(const TRect& rect) {
    if (rect.IsEmpty()) return;
    Prepare();
    TPixel p = ResolvePixel(FBrush.Color);
    FillTarget(ToTarget(TRect(rect.Left, rect.Top, rect.Right, rect.Top + 1)), p);
    FillTarget(ToTarget(TRect(rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom)), p);
    FillTarget(ToTarget(TRect(rect.Left, rect.Top, rect.Left + 1, rect.Bottom)), p);
    FillTarget(ToTarget(TRect(rect.Right - 1, rect.Top, rect.Right, rect.Bottom)), p);
}

void TCanvas::Rectangle(const TRect& rect) {
    if (rect.IsEmpty()) return;
    Prepare();
    if (FBrush.Style != bsClear)
        FillTarget(ToTarget(TRect(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1)),
                   ResolvePixel(FBrush.Color));
    if (FPen.Style == psClear) return;
    TBrush saved = FBrush;
    FBrush.Color = FPen.Color;
    FBrush.Style = bsSolid;
    FrameRect(rect);
    FBrush = saved;
}

void TCanvas::DrawFocusRect(const TRect& rect) {
    if (rect.IsEmpty()) return;
    Prepare();
    auto invert = [this](int x, int y) {
        int tx = x + FOriginX, ty = y + FOriginY;
        if (FClip.Contains(tx, ty)) FTarget.Row(ty)[tx] ^= 0xFFFFFF;
    };
    // Every other pixel along the outline, as a dotted line.
    for (int x = rect.Left; x < rect.Right; x += 2) {
        invert(x, rect.Top);
        if (rect.Bottom - 1 > rect.Top) invert(x, rect.Bottom - 1);
    }
    for (int y = rect.Top + 2; y < rect.Bottom - 1; y += 2) {
        invert(rect.Left, y);
        if (rect.Right - 1 > rect.Left) invert(rect.Right - 1, y);
    }
    Changed(ToTarget(rect));
}

void TCanvas::MoveTo(int x, int y) {
    FPenPos = TPoint{x, y};
}

void TCanvas::LineTo(int x, int y) {
    Prepare();
    if (FPen.Style != psClear) DrawLine(FPenPos.X, FPenPos.Y, x, y);
    FPenPos = TPoint{x, y};
}

void TCanvas::DrawLine(int x0, int y0, int x1, int y1) {
    TPixel p = ResolvePixel(FPen.Color);
    // Straight lines are fills; the end point is left out.
    if (y0 == y1) {
        TRect r = x1 > x0 ? TRect(x0, y0, x1, y0 + 1) : TRect(x1 + 1, y0, x0 + 1, y0 + 1);
        FillTarget(ToTarget(r), p);
        return;
    }
    if (x0 == x1) {
        TRect r = y1 > y0 ? TRect(x0, y0, x0 + 1, y1) : TRect(x0, y1 + 1, x0 + 1, y0 + 1);
        FillTarget(ToTarget(r), p);
        return;
    }
    // Bresenham, the last point left out.
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    TRect touched;
    while (x0 != x1 || y0 != y1) {
        int tx = x0 + FOriginX, ty = y0 + FOriginY;
        if (FClip.Contains(tx, ty)) {
            FTarget.Row(ty)[tx] = p;
            touched = Union(touched, TRect(tx, ty, tx + 1, ty + 1));
        }
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
    if (!touched.IsEmpty()) Changed(touched);
}

TColor TCanvas::Pixel(int x, int y) {
    Prepare();
    int tx = x + FOriginX, ty = y + FOriginY;
    if (!FClip.Contains(tx, ty)) return -1;
    return PixelToColor(FTarget.Row(ty)[tx]);
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    Prepare();
    int tx = x + FOriginX, ty = y + FOriginY;
    if (!FClip.Contains(tx, ty)) return;
    FTarget.Row(ty)[tx] = ResolvePixel(color);
    Changed(TRect(tx, ty, tx + 1, ty + 1));
}

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect) {
    if (dest.IsEmpty() || sourceRect.IsEmpty()) return;
    Prepare();
    source.Prepare();
    TPixelView src = source.FTarget;
    if (FTarget.Empty() || src.Empty()) return;
    IRect d = Moved(dest, FOriginX, FOriginY);
    IRect s = Moved(sourceRect, source.FOriginX, source.FOriginY);
    IRect c = Clip(d, FClip);
    if (c.Empty()) return;

    // A copy within one pixel buffer reads from a snapshot of the source, so that rows it
    // has already written are never read back.
    if (src.Pixels == FTarget.Pixels && !(d.W() == s.W() && d.H() == s.H())) {
        IRect part = Clip(s, TRect(0, 0, src.Width, src.Height));
        if (part.Empty()) return;
        FOverlapCopy.resize(static_cast<size_t>(part.W()) * part.H());
        for (int y = part.T; y < part.B; ++y)
            std::memcpy(&FOverlapCopy[static_cast<size_t>(y - part.T) * part.W()],
                        src.Row(y) + part.L, sizeof(TPixel) * part.W());
        // The snapshot stands where the part stood: shift the source rectangle with it.
        src = TPixelView{FOverlapCopy.data(), part.W(), part.H(), part.W()};
        s = IRect{s.L - part.L, s.T - part.T, s.R - part.L, s.B - part.T};
    }
    TRect dn = TRect(d.L, d.T, d.R, d.B), cn = Narrow(c), sn = TRect(s.L, s.T, s.R, s.B);
    if (d.W() == s.W() && d.H() == s.H())
        CopyUnscaled(dn, cn, src, sn);
    else
        CopyScaled(dn, cn, src, sn);
}

void TCanvas::CopyUnscaled(const TRect& d, const TRect& c, const TPixelView& src, const TRect& s) {
    const int dx = s.Left - d.Left, dy = s.Top - d.Top;
    // Columns whose source lies inside the source pixels.
    const int x0 = std::max<int>(c.Left, -dx);
    const int x1 = std::min<int>(c.Right, src.Width - dx);
    const int y0 = std::max<int>(c.Top, -dy);
    const int y1 = std::min<int>(c.Bottom, src.Height - dy);
    if (x0 >= x1 || y0 >= y1) return;
    const size_t bytes = sizeof(TPixel) * (x1 - x0);
    const bool streaming =
        src.Pixels != FTarget.Pixels && static_cast<long long>(bytes) * (y1 - y0) > StreamingBytes;
    // Whole rows of two buffers without padding are one block: one big copy runs faster
    // than a row at a time (and avoids per-row string-copy start-up).
    if (src.Pixels != FTarget.Pixels && x0 == 0 && x1 == FTarget.Width &&
        FTarget.Stride == FTarget.Width && x0 + dx == 0 && src.Stride == src.Width &&
        src.Width == FTarget.Width) {
        if (streaming) {
            rows::StreamRow(FTarget.Row(y0), src.Row(y0 + dy),
                            static_cast<size_t>(x1 - x0) * (y1 - y0));
            rows::StreamDone();
        } else {
            std::memcpy(FTarget.Row(y0), src.Row(y0 + dy), bytes * (y1 - y0));
        }
        Changed(TRect(x0, y0, x1, y1));
        return;
    }
    if (streaming) {
        for (int y = y0; y < y1; ++y)
            rows::StreamRow(FTarget.Row(y) + x0, src.Row(y + dy) + x0 + dx, x1 - x0);
        rows::StreamDone();
        Changed(TRect(x0, y0, x1, y1));
        return;
    }
    // Within one buffer, copying downwards must start at the bottom row.
    const bool upwards = src.Pixels == FTarget.Pixels && dy < 0;
    if (upwards) {
        for (int y = y1 - 1; y >= y0; --y)
            rows::CopyRow(FTarget.Row(y) + x0, src.Row(y + dy) + x0 + dx, x1 - x0);
    } else {
        for (int y = y0; y < y1; ++y)
            rows::CopyRow(FTarget.Row(y) + x0, src.Row(y + dy) + x0 + dx, x1 - x0);
    }
    Changed(TRect(x0, y0, x1, y1));
}

// The nearest-neighbour mapping along one axis: destination d of d0 .. d0 + dn maps to source
// s0 + ((2 (d - d0) + 1) * sn) div (2 * dn).
struct TCanvas::TNearest {
    long long D0, Dn, S0, Sn;
    int operator()(int d) const {
        return static_cast<int>(S0 + ((2LL * (d - D0) + 1) * Sn) / (2 * Dn));
    }
};

// How a scaled copy makes each row it writes from its source row.
struct TCanvas::TRowScaling {
    enum TKind { SameWidth, OnePixelWide, Halve, EveryStep, Replicate, Gather };
    TKind Kind;
    int X0, X1;      // destination columns whose source lies inside the source pixels
    int FirstColumn; // source column of X0
    int Step;        // EveryStep: source columns per destination column
    int Factor;      // Replicate: destination columns per source column
    int Phase;       // Replicate: where X0 lies inside its run
    bool Streaming;  // rows written with streaming stores
    bool Buffered;   // a scaled row made in the row buffer first, then streamed out
    int Width() const { return X1 - X0; }
};

void TCanvas::CopyScaled(const TRect& d, const TRect& c, const TPixelView& src, const TRect& s) {
    const TNearest column{d.Left, d.Width(), s.Left, s.Width()};
    const TNearest row{d.Top, d.Height(), s.Top, s.Height()};
    TRowScaling scaling{};
    if (ChooseScaling(c, src, column, row, scaling)) ScaleRows(scaling, c, src, row);
}

bool TCanvas::ChooseScaling(const TRect& c, const TPixelView& src, const TNearest& column,
                            const TNearest& row, TRowScaling& k) {
    // The mapping is monotonic, so the columns that land inside the source form one run.
    k.X0 = c.Left;
    k.X1 = c.Right;
    while (k.X0 < k.X1 && column(k.X0) < 0)
        ++k.X0;
    while (k.X1 > k.X0 && column(k.X1 - 1) >= src.Width)
        --k.X1;
    if (k.X0 >= k.X1) return false;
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
        FColumnMap.resize(k.Width());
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
    if (k.Buffered) FRowBuffer.resize(k.Width());
    return true;
}

void TCanvas::ScaleRow(const TRowScaling& k, TPixel* to, const TPixel* in) {
    const int n = k.Width();
    switch (k.Kind) {
    case TRowScaling::Halve:
        rows::HalveRow(to, in + k.FirstColumn, n);
        break;
    case TRowScaling::EveryStep:
        rows::StepRow(to, in + k.FirstColumn, n, k.Step);
        break;
    case TRowScaling::Replicate:
        rows::ReplicateRow(to, in + k.FirstColumn, n, k.Factor, k.Phase);
        break;
    case TRowScaling::Gather:
        rows::GatherRow(to, in, FColumnMap.data(), n);
        break;
    case TRowScaling::SameWidth:
        rows::CopyRow(to, in + k.FirstColumn, n);
        break;
    case TRowScaling::OnePixelWide:
        std::fill_n(to, n, in[k.FirstColumn]);
        break;
    }
}

void TCanvas::ScaleRows(const TRowScaling& k, const TRect& c, const TPixelView& src,
                        const TNearest& sourceRow) {
    const int n = k.Width();
    const TPixel* last = nullptr; // the row written last, where a streamed copy reads it
    int previousRow = -1, previousY = -1;
    TRect written;
    for (int y = c.Top; y < c.Bottom; ++y) {
        const int row = sourceRow(y);
        if (row < 0 || row >= src.Height) continue;
        TPixel* out = FTarget.Row(y) + k.X0;
        if (row == previousRow && previousY == y - 1) {
            // Upscaled rows repeat: copy the row just written.
            if (!k.Streaming)
                rows::CopyRow(out, FTarget.Row(y - 1) + k.X0, n);
            else if (k.Kind == TRowScaling::OnePixelWide)
                rows::StreamFill(out, src.Row(row)[k.FirstColumn], n);
            else
                rows::StreamRow(out, last, n);
        } else {
            const TPixel* in = src.Row(row);
            const int next = y + 1 < c.Bottom ? sourceRow(y + 1) : row;
            if (next != row && next < src.Height) rows::PrefetchRow(src.Row(next) + k.FirstColumn);
            if (!k.Streaming) {
                ScaleRow(k, out, in);
            } else if (k.Kind == TRowScaling::SameWidth) {
                last = in + k.FirstColumn;
                rows::StreamRow(out, last, n);
            } else if (k.Kind == TRowScaling::OnePixelWide) {
                rows::StreamFill(out, in[k.FirstColumn], n);
            } else {
                ScaleRow(k, FRowBuffer.data(), in);
                last = FRowBuffer.data();
                rows::StreamRow(out, last, n);
            }
        }
        previousRow = row;
        previousY = y;
        written = Union(written, TRect(k.X0, y, k.X1, y + 1));
    }
    if (k.Streaming) rows::StreamDone();
    if (!written.IsEmpty()) Changed(written);
}

void TCanvas::DrawTransparent(int x, int y, const TPixelView& source, const TRect& sourceRect,
                              TPixel transparent) {
    Prepare();
    IRect s = Clip(Moved(sourceRect, 0, 0), TRect(0, 0, source.Width, source.Height));
    if (s.Empty()) return;
    const int ox = x + FOriginX - sourceRect.Left, oy = y + FOriginY - sourceRect.Top;
    IRect c = Clip(IRect{s.L + ox, s.T + oy, s.R + ox, s.B + oy}, FClip);
    if (c.Empty()) return;
    for (int ty = c.T; ty < c.B; ++ty) {
        const TPixel* in = source.Row(ty - oy);
        TPixel* out = FTarget.Row(ty);
        for (int tx = c.L; tx < c.R; ++tx) {
            TPixel p = in[tx - ox];
            if ((p & 0xFFFFFF) != (transparent & 0xFFFFFF)) out[tx] = p;
        }
    }
    Changed(Narrow(c));
}

void TCanvas::DrawMasked(int x, int y, const TPixelView& source, const uint8_t* mask) {
    Prepare();
    const int ox = x + FOriginX, oy = y + FOriginY;
    IRect c = Clip(IRect{ox, oy, ox + source.Width, oy + source.Height}, FClip);
    if (c.Empty()) return;
    for (int ty = c.T; ty < c.B; ++ty) {
        const TPixel* in = source.Row(ty - oy);
        const uint8_t* m = mask + static_cast<size_t>(ty - oy) * source.Width;
        TPixel* out = FTarget.Row(ty);
        for (int tx = c.L; tx < c.R; ++tx)
            if (!m[tx - ox]) out[tx] = in[tx - ox];
    }
    Changed(Narrow(c));
}

void TCanvas::Draw(int x, int y, TGraphic& graphic) {
    if (graphic.Empty()) return;
    graphic.DrawOn(*this, Bounds(x, y, graphic.Width(), graphic.Height()));
}

void TCanvas::StretchDraw(const TRect& rect, TGraphic& graphic) {
    if (graphic.Empty()) return;
    graphic.DrawOn(*this, rect);
}

void TViewCanvas::Prepare() {
    FTarget = FView;
    FOriginX = FOriginY = 0;
    FClip = TRect(0, 0, FView.Width, FView.Height);
}

} // namespace vcl
