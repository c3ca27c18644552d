/*
 * Draws fills, outlines, lines and pixel copies into a 32-bit pixel view. Methods that touch
 * pixels first call Prepare, which a subclass overrides to set the target view, the origin and the
 * clip. They then shift the caller's coordinates by the origin, cut them to the clip and write, so
 * the clip must lie inside the target. What was touched goes to Changed in target coordinates, not
 * the caller's. Graphics draw themselves through DrawOn, which is handed the canvas.
 */
#include "vcl/graphics/Canvas.h"

#include "pixels/PixelRows.h"
#include "vcl/graphics/Graphic.h"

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

// Disjoint inputs give an inverted result, not a zero one: 0..5 against 10..20 gives L = 10, R =
// 5. Test Empty() before using W() or H() as a size.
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

namespace pixels = ombrix::pixels;

pixels::TPlane Plane(const TPixelView& view) {
    return pixels::TPlane{view.Pixels, view.Width, view.Height, view.Stride};
}

pixels::TBox Box(const TRect& r) {
    return pixels::TBox{r.Left, r.Top, r.Right, r.Bottom};
}

} // namespace

TCanvas::TCanvas() {
    FFont.SetColor(clWindowText);
}
TCanvas::~TCanvas() = default;

// A hook for subclasses, as TBitmapCanvas uses it; the area is in target coordinates.
void TCanvas::Changed(const TRect&) {}

// Reads the origin and clip that Prepare sets, so Prepare must have run. Whatever falls outside
// the clip comes back as a default TRect, which callers test with IsEmpty.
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
    // The rectangle must not be empty: a negative width would turn into a huge size_t here.
    const size_t width = r.Width();
    constexpr size_t WideRow = 256;
    if (width < WideRow || r.Height() == 1) {
        for (int y = r.Top; y < r.Bottom; ++y)
            std::fill_n(target.Row(y) + r.Left, width, pixel);
        return;
    }
    // The scratch row only grows, so later fills reuse it without allocating.
    if (scratch.size() < width) scratch.resize(width);
    std::fill_n(scratch.data(), width, pixel);
    for (int y = r.Top; y < r.Bottom; ++y)
        pixels::CopyRow(target.Row(y) + r.Left, scratch.data(), width);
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

// Takes its colours from the list and ignores the brush, even a clear one. Entries beyond the
// shorter list are skipped, and Changed is raised once, for the union.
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

// Four one-pixel fills in the brush colour, whatever the brush style. For (0, 0, 4, 3) they are
// rows 0 and 2 and columns 0 and 3; corners are filled twice with the same colour.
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
    // FrameRect paints with the brush, so the brush takes the pen's colour for the outline and is
    // put back afterwards.
    TBrush saved = FBrush;
    FBrush.Color = FPen.Color;
    FBrush.Style = bsSolid;
    FrameRect(rect);
    FBrush = saved;
}

// Inverts the low 24 bits, so drawing the same rectangle again under the same clip restores the
// pixels.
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
        // In a rectangle one row high both edges are the same pixels, and a second inversion would
        // undo the first.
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
    // The pen moves even when its style is psClear and nothing is drawn.
    FPenPos = TPoint{x, y};
}

void TCanvas::DrawLine(int x0, int y0, int x1, int y1) {
    TPixel p = ResolvePixel(FPen.Color);
    // Straight lines are fills; the end point is left out.
    if (y0 == y1) {
        // Leftward from 5 to 2 this fills 3..5: the start is drawn and the end is not, as in the
        // other direction. Equal points give an empty rectangle.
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
    // dy is kept negative, so err starts as dx - |dy|. From (0, 0) to (3, 1) it starts at 2, and
    // the pixels drawn are (0, 0), (1, 0) and (2, 1).
    int err = dx + dy;
    TRect touched;
    while (x0 != x1 || y0 != y1) {
        int tx = x0 + FOriginX, ty = y0 + FOriginY;
        if (FClip.Contains(tx, ty)) {
            FTarget.Row(ty)[tx] = p;
            touched = Union(touched, TRect(tx, ty, tx + 1, ty + 1));
        }
        // Both tests use the error from before either step, so one pass can move in x and y
        // together.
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
    // -1 stands for a point outside the clip.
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
        // Only the part inside the source view can be read into the snapshot.
        IRect part = Clip(s, TRect(0, 0, src.Width, src.Height));
        if (part.Empty()) return;
        FOverlapCopy.resize(static_cast<size_t>(part.W()) * part.H());
        for (int y = part.T; y < part.B; ++y)
            std::memcpy(&FOverlapCopy[static_cast<size_t>(y - part.T) * part.W()],
                        src.Row(y) + part.L, sizeof(TPixel) * part.W());
        // The snapshot stands where the part stood: shift the source rectangle with it.
        src = TPixelView{FOverlapCopy.data(), part.W(), part.H(), part.W()};
        // The rectangle is moved but not cut, which keeps the scale. Columns 10..30 of a view 20
        // wide leave a part 10..20, and s becomes 0..20 over a snapshot 10 wide.
        s = IRect{s.L - part.L, s.T - part.T, s.R - part.L, s.B - part.T};
    }
    // The scaled copy gets the full destination beside the clipped one, since clipping must not
    // alter the scale.
    TRect dn = TRect(d.L, d.T, d.R, d.B), cn = Narrow(c), sn = TRect(s.L, s.T, s.R, s.B);
    const pixels::TPlane to = Plane(FTarget), from = Plane(src);
    const pixels::TBox written =
        d.W() == s.W() && d.H() == s.H()
            ? FRectCopy.CopyUnscaled(to, Box(cn), from, sn.Left - dn.Left, sn.Top - dn.Top)
            : FRectCopy.CopyScaled(to, Box(dn), Box(cn), from, Box(sn));
    if (!written.Empty()) Changed(TRect(written.Left, written.Top, written.Right, written.Bottom));
}

void TCanvas::DrawTransparent(int x, int y, const TPixelView& source, const TRect& sourceRect,
                              TPixel transparent) {
    Prepare();
    IRect s = Clip(Moved(sourceRect, 0, 0), TRect(0, 0, source.Width, source.Height));
    if (s.Empty()) return;
    // Maps source to target columns from the unclipped sourceRect, so cutting it does not shift
    // the picture. With x = 50, Left = -2 and no origin, ox is 52 and source column 0 lands on 52.
    const int ox = x + FOriginX - sourceRect.Left, oy = y + FOriginY - sourceRect.Top;
    IRect c = Clip(IRect{s.L + ox, s.T + oy, s.R + ox, s.B + oy}, FClip);
    if (c.Empty()) return;
    for (int ty = c.T; ty < c.B; ++ty) {
        const TPixel* in = source.Row(ty - oy);
        TPixel* out = FTarget.Row(ty);
        for (int tx = c.L; tx < c.R; ++tx) {
            TPixel p = in[tx - ox];
            // The top byte is ignored in the comparison but copied with the pixel.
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
        // The mask holds one byte per pixel in rows of source.Width bytes, whatever the view's
        // stride. Zero copies the pixel; other values keep the target's.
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

// Takes the view afresh on each call; the clip is the whole view, which keeps writes inside it.
void TViewCanvas::Prepare() {
    FTarget = FView;
    FOriginX = FOriginY = 0;
    FClip = TRect(0, 0, FView.Width, FView.Height);
}

} // namespace vcl
