#include "vcl/graphics/Canvas.h"

#include "vcl/graphics/Graphic.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

void StreamFill(TPixel* out, TPixel pixel, int n) {
#if defined(__SSE2__)
    int i = 0;
    while (i < n && (reinterpret_cast<uintptr_t>(out + i) & 15)) out[i++] = pixel;
    const __m128i v = _mm_set1_epi32(static_cast<int>(pixel));
    for (; i + 4 <= n; i += 4) _mm_stream_si128(reinterpret_cast<__m128i*>(out + i), v);
    for (; i < n; ++i) out[i] = pixel;
#else
    std::fill_n(out, n, pixel);
#endif
}

// Copies a row with streaming stores.
void StreamRow(TPixel* out, const TPixel* in, size_t n) {
#if defined(__SSE2__)
    size_t i = 0;
    for (; i < n && (reinterpret_cast<uintptr_t>(out + i) & 15); ++i)
        out[i] = in[i];
    for (; i + 8 <= n; i += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 4));
        _mm_stream_si128(reinterpret_cast<__m128i*>(out + i), a);
        _mm_stream_si128(reinterpret_cast<__m128i*>(out + i + 4), b);
    }
    for (; i < n; ++i)
        out[i] = in[i];
#else
    std::memcpy(out, in, sizeof(TPixel) * n);
#endif
}

// A row scaled up by a whole factor: each source pixel factor times, the first one only
// factor - phase times (the row starts inside its run).
void Replicate(TPixel* out, const TPixel* in, int n, int factor, int phase) {
    int i = 0;
    if (phase) {
        i = std::min(n, factor - phase);
        std::fill_n(out, i, *in++);
    }
    if (factor != 2) {
        for (; i < n; i += factor)
            std::fill_n(out + i, std::min(factor, n - i), *in++);
        return;
    }
#if defined(__SSE2__)
    for (; i + 8 <= n; i += 8, in += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi32(v, v));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), _mm_unpackhi_epi32(v, v));
    }
#endif
    for (; i + 2 <= n; i += 2, ++in)
        out[i] = out[i + 1] = *in;
    if (i < n) out[i] = *in;
}

void StreamDone() {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

// Copies a row of pixels, as memmove does. glibc copies rows of a few KiB with `rep movsb`,
// which AMD Zen processors run up to ten times slower when the destination lies 1 to 63 bytes
// above the source modulo 4 KiB (loads and stores falsely alias); two bitmaps allocated one
// after the other sit just so. Such rows, when they do not overlap, are copied in blocks.
void CopyRow(TPixel* to, const TPixel* from, size_t count) {
    const uintptr_t t = reinterpret_cast<uintptr_t>(to), f = reinterpret_cast<uintptr_t>(from);
    const size_t bytes = sizeof(TPixel) * count;
    const uintptr_t distance = (t - f) & 4095;
    if (distance == 0 || distance >= 64 || (t < f + bytes && f < t + bytes)) {
        std::memmove(to, from, bytes);
        return;
    }
    size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        TPixel block[16];
        std::memcpy(block, from + i, sizeof block);
        std::memcpy(to + i, block, sizeof block);
        asm volatile("" ::: "memory"); // keeps the loop from becoming a memmove call
    }
    for (; i < count; ++i)
        to[i] = from[i];
}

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

void TCanvas::FillTarget(const TRect& r, TPixel pixel) {
    if (r.IsEmpty()) return;
    const int width = r.Width();
    for (int y = r.Top; y < r.Bottom; ++y)
        std::fill_n(FTarget.Row(y) + r.Left, width, pixel);
    Changed(r);
}

void TCanvas::FillRect(const TRect& rect) {
    Prepare();
    if (FBrush.Style == bsClear) return;
    FillTarget(ToTarget(rect), ResolvePixel(FBrush.Color));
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
            StreamRow(FTarget.Row(y0), src.Row(y0 + dy), static_cast<size_t>(x1 - x0) * (y1 - y0));
            StreamDone();
        } else {
            std::memcpy(FTarget.Row(y0), src.Row(y0 + dy), bytes * (y1 - y0));
        }
        Changed(TRect(x0, y0, x1, y1));
        return;
    }
    if (streaming) {
        for (int y = y0; y < y1; ++y)
            StreamRow(FTarget.Row(y) + x0, src.Row(y + dy) + x0 + dx, x1 - x0);
        StreamDone();
        Changed(TRect(x0, y0, x1, y1));
        return;
    }
    // Within one buffer, copying downwards must start at the bottom row.
    const bool upwards = src.Pixels == FTarget.Pixels && dy < 0;
    if (upwards) {
        for (int y = y1 - 1; y >= y0; --y)
            CopyRow(FTarget.Row(y) + x0, src.Row(y + dy) + x0 + dx, x1 - x0);
    } else {
        for (int y = y0; y < y1; ++y)
            CopyRow(FTarget.Row(y) + x0, src.Row(y + dy) + x0 + dx, x1 - x0);
    }
    Changed(TRect(x0, y0, x1, y1));
}

void TCanvas::CopyScaled(const TRect& d, const TRect& c, const TPixelView& src, const TRect& s) {
    const long long dw = d.Width(), dh = d.Height(), sw = s.Width(), sh = s.Height();
    auto sourceColumn = [&](int x) {
        return static_cast<int>(s.Left + ((2LL * (x - d.Left) + 1) * sw) / (2 * dw));
    };
    auto sourceRow = [&](int y) {
        return static_cast<int>(s.Top + ((2LL * (y - d.Top) + 1) * sh) / (2 * dh));
    };
    // The mapping is monotonic, so the columns that land inside the source form one run.
    int x0 = c.Left, x1 = c.Right;
    while (x0 < x1 && sourceColumn(x0) < 0)
        ++x0;
    while (x1 > x0 && sourceColumn(x1 - 1) >= src.Width)
        --x1;
    if (x0 >= x1) return;
    const int n = x1 - x0;
    const bool sameWidth = sw == dw;
    const bool onePixelWide = sw == 1;
    // Shrinking by a whole factor reads every step-th pixel, growing by one repeats every
    // pixel factor times: no table needed.
    const int step = sw % dw == 0 ? static_cast<int>(sw / dw) : 0;
    const int factor = dw % sw == 0 ? static_cast<int>(dw / sw) : 0;
    const int phase = factor ? static_cast<int>((x0 - d.Left) % factor) : 0;
    if (!sameWidth && !onePixelWide && !step && !factor) {
        FColumnMap.resize(n);
        for (int i = 0; i < n; ++i)
            FColumnMap[i] = sourceColumn(x0 + i);
    }
    const int firstColumn = sourceColumn(x0);
    // Destinations larger than the caches are written with streaming stores, unless fewer
    // rows are written than read (streaming then loses to the reads). A gathered row is made
    // in a buffer first, so that a repeated row is copied from the cache.
    const bool streaming =
        dh >= sh && static_cast<long long>(n) * (c.Bottom - c.Top) * 4 > StreamingBytes;
    const bool gathered = !sameWidth && !onePixelWide;
    if (streaming && gathered) FRowBuffer.resize(n);
    const TPixel* last = nullptr; // the row written last, where a streamed copy reads it
    int previousRow = -1, previousY = -1;
    TRect written;
    for (int y = c.Top; y < c.Bottom; ++y) {
        const int row = sourceRow(y);
        if (row < 0 || row >= src.Height) continue;
        TPixel* out = FTarget.Row(y) + x0;
        if (row == previousRow && previousY == y - 1) {
            // Upscaled rows repeat: copy the row just written.
            if (!streaming)
                CopyRow(out, FTarget.Row(y - 1) + x0, n);
            else if (onePixelWide)
                StreamFill(out, src.Row(row)[firstColumn], n);
            else
                StreamRow(out, last, n);
        } else {
            const TPixel* in = src.Row(row);
            TPixel* to = streaming && gathered ? FRowBuffer.data() : out;
            // The hardware prefetcher starts afresh on every row: the start of the next source
            // row is asked for ahead.
            const int next = y + 1 < c.Bottom ? sourceRow(y + 1) : row;
            if (next != row && next < src.Height) {
                const char* ahead = reinterpret_cast<const char*>(src.Row(next) + firstColumn);
                for (int line = 0; line < 8; ++line)
                    __builtin_prefetch(ahead + 64 * line);
            }
            if (sameWidth) {
                last = in + firstColumn;
                if (streaming)
                    StreamRow(out, last, n);
                else
                    CopyRow(out, last, n);
            } else if (onePixelWide) {
                if (streaming)
                    StreamFill(out, in[firstColumn], n);
                else
                    std::fill_n(out, n, in[firstColumn]);
            } else if (step == 2) {
                const TPixel* from = in + firstColumn;
                int i = 0;
#if defined(__SSE2__)
                // Eight pixels from sixteen; the last one read is never used, so the last
                // eight are left to the plain loop, which stops inside the source.
                for (; i + 9 <= n; i += 8) {
                    auto load = [&](int k) {
                        return _mm_castsi128_ps(
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 2 * i + k)));
                    };
                    const __m128 a = _mm_shuffle_ps(load(0), load(4), _MM_SHUFFLE(2, 0, 2, 0));
                    const __m128 b = _mm_shuffle_ps(load(8), load(12), _MM_SHUFFLE(2, 0, 2, 0));
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_castps_si128(a));
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i + 4), _mm_castps_si128(b));
                }
#endif
                for (; i < n; ++i)
                    to[i] = from[2 * i];
            } else if (step) {
                const TPixel* from = in + firstColumn;
                for (int i = 0; i < n; ++i)
                    to[i] = from[static_cast<size_t>(step) * i];
            } else if (factor) {
                Replicate(to, in + firstColumn, n, factor, phase);
            } else {
                const int32_t* map = FColumnMap.data();
                for (int i = 0; i < n; ++i)
                    to[i] = in[map[i]];
            }
            if (streaming && gathered) {
                StreamRow(out, to, n);
                last = to;
            }
        }
        previousRow = row;
        previousY = y;
        written = Union(written, TRect(x0, y, x1, y + 1));
    }
    if (streaming) StreamDone();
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
