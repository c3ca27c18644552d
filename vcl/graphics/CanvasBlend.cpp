// TCanvas::BlendRect: the copy of CopyRect for pictures with alpha, compositing each source
// pixel (AlphaBlend.h) over the one it lands on, or over a backdrop's, instead of replacing it.

#include "pixels/NearestAxis.h"
#include "vcl/graphics/AlphaBlend.h"
#include "vcl/graphics/Canvas.h"

#include <algorithm>
#include <cstring>

namespace vcl {

void TCanvas::BlendRect(const TRect& dest, TCanvas& source, const TRect& sourceRect,
                        TCanvas* backdrop) {
    if (dest.IsEmpty() || sourceRect.IsEmpty()) return;
    Prepare();
    source.Prepare();
    TPixelView src = source.FTarget;
    if (FTarget.Empty() || src.Empty()) return;
    // The backdrop's pixels as target coordinates see them: pixel (x, y) of the target lies over
    // pixel (x - bx, y - by) of the backdrop's own.
    TPixelView back;
    int bx = 0, by = 0;
    if (backdrop) {
        backdrop->Prepare();
        back = backdrop->FTarget;
        bx = FOriginX - backdrop->FOriginX;
        by = FOriginY - backdrop->FOriginY;
        if (back.Pixels == FTarget.Pixels) back = TPixelView{};
    }
    const TRect c = ToTarget(dest);
    if (c.IsEmpty()) return;
    // Plain ints, so that origin offsets never saturate.
    const int dl = dest.Left + FOriginX, dt = dest.Top + FOriginY;
    int sl = sourceRect.Left + source.FOriginX, st = sourceRect.Top + source.FOriginY;
    const long long dw = dest.Width(), dh = dest.Height();
    const long long sw = sourceRect.Width(), sh = sourceRect.Height();

    // Within one pixel buffer, read from a copy of the part of the source that lies inside it,
    // so that pixels already blended are never read back.
    if (src.Pixels == FTarget.Pixels) {
        const int l = std::max(sl, 0), t = std::max(st, 0);
        const int r = static_cast<int>(std::min<long long>(sl + sw, src.Width));
        const int b = static_cast<int>(std::min<long long>(st + sh, src.Height));
        if (l >= r || t >= b) return;
        FBlendSource.resize(static_cast<size_t>(r - l) * (b - t));
        for (int y = t; y < b; ++y)
            std::memcpy(&FBlendSource[static_cast<size_t>(y - t) * (r - l)], src.Row(y) + l,
                        sizeof(TPixel) * (r - l));
        src = TPixelView{FBlendSource.data(), r - l, b - t, r - l};
        sl -= l;
        st -= t;
    }

    // The nearest mapping of CopyRect; with equal sizes it is the identity.
    const ombrix::pixels::TNearestAxis sourceColumn{dl, dw, sl, sw};
    const ombrix::pixels::TNearestAxis sourceRow{dt, dh, st, sh};
    // The mapping is monotonic, so the columns that land inside the source form one run.
    int x0 = c.Left, x1 = c.Right;
    while (x0 < x1 && sourceColumn(x0) < 0)
        ++x0;
    while (x1 > x0 && sourceColumn(x1 - 1) >= src.Width)
        --x1;
    if (x0 >= x1) return;
    const int n = x1 - x0;
    const bool sameWidth = sw == dw;
    if (!sameWidth) {
        FBlendColumns.resize(n);
        for (int i = 0; i < n; ++i)
            FBlendColumns[i] = sourceColumn(x0 + i);
    }
    // The columns of the run that lie over the backdrop.
    const int u0 = std::clamp(bx, x0, x1), u1 = std::clamp(bx + back.Width, x0, x1);
    int y0 = -1, y1 = -1;
    for (int y = c.Top; y < c.Bottom; ++y) {
        const int row = sourceRow(y);
        if (row < 0 || row >= src.Height) continue;
        const TPixel* in = src.Row(row);
        TPixel* out = FTarget.Row(y) + x0;
        const TPixel* under = out;
        if (!back.Empty() && y - by >= 0 && y - by < back.Height && u0 < u1) {
            const TPixel* backLine = back.Row(y - by);
            if (u0 == x0 && u1 == x1) {
                under = backLine + (x0 - bx);
            } else {
                FBlendUnder.assign(out, out + n);
                std::copy(backLine + (u0 - bx), backLine + (u1 - bx),
                          FBlendUnder.begin() + (u0 - x0));
                under = FBlendUnder.data();
            }
        }
        if (sameWidth)
            BlendRow(out, under, in + sourceColumn(x0), n);
        else
            ombrix::pixels::BlendGatherRow(out, under, in, FBlendColumns.data(), n);
        if (y0 < 0) y0 = y;
        y1 = y + 1;
    }
    if (y0 >= 0) Changed(TRect(x0, y0, x1, y1));
}

} // namespace vcl
