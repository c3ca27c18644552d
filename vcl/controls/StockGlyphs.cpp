/*
 * Draws the check mark straight into the bitmap's pixel rows, the normal image on the left half
 * and the disabled one on the right.
 */
#include "vcl/controls/StockGlyphs.h"

#include "vcl/graphics/Bitmap.h"

#include <algorithm>

namespace vcl {

namespace {

constexpr int OkSide = 18;

// The check: down-right from (3, 9) to (7, 13), then up-right to (15, 5), three pixels thick.
template <class F> void ForEachCheckPixel(F&& f) {
    for (int x = 3; x <= 15; ++x) {
        const int y = x <= 7 ? 9 + (x - 3) : 13 - (x - 7);
        for (int d = 0; d < 3; ++d)
            f(x, y + d);
    }
}

} // namespace

void MakeOkGlyph(TBitmap& glyph) {
    glyph.SetSize(2 * OkSide, OkSide);
    for (int y = 0; y < OkSide; ++y)
        std::fill_n(glyph.ScanLine(y), 2 * OkSide, ColorToPixel(clOlive));
    // No bounds check: the farthest pixel written is x = 18 + 15 + 1 = 34, y = 15 + 1 = 16, inside
    // 36 x 18.
    auto put = [&](int x, int y, TColor color) { glyph.ScanLine(y)[x] = ColorToPixel(color); };
    ForEachCheckPixel([&](int x, int y) { put(x, y, clGreen); });
    // The white copy, one pixel right and down, must come before the grey one, which covers all
    // but its edge.
    ForEachCheckPixel([&](int x, int y) { put(OkSide + x + 1, y + 1, clWhite); });
    ForEachCheckPixel([&](int x, int y) { put(OkSide + x, y, clGray); });
    glyph.CanvasChanged();
}

} // namespace vcl
