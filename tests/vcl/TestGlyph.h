#pragma once
// A button glyph of two 16 x 16 images on olive (the transparent colour): a red 8 x 8 square,
// then, as the disabled look, a blue one.

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Colors.h"

namespace ombrix::testing {

inline void MakeGlyph(vcl::TBitmap& glyph) {
    glyph.SetSize(32, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool square = x % 16 >= 4 && x % 16 < 12 && y >= 4 && y < 12;
            const vcl::TColor colour = !square ? vcl::clOlive : x < 16 ? vcl::clRed : vcl::clBlue;
            glyph.ScanLine(y)[x] = vcl::ColorToPixel(colour);
        }
    glyph.CanvasChanged();
}

} // namespace ombrix::testing
