/*
 * Checks whether an enlarged size is allowed, and does the enlarging one source row at a time.
 */
#include "vcl/graphics/PixelScaling.h"

#include "vcl/graphics/Bitmap.h"

#include <algorithm>
#include <cstring>

namespace vcl {

bool CanEnlarge(int width, int height, int factor) {
    if (width <= 0 || height <= 0 || factor < 1) return false;
    // Widened before multiplying, so a large size cannot overflow int and pass as a small one.
    const long long w = 1LL * width * factor, h = 1LL * height * factor;
    return w <= 32767 && h <= 32767 && w * h <= TBitmap::MaxPixels;
}

void EnlargeBitmap(TBitmap& source, int factor, TBitmap& target) {
    factor = std::max(factor, 1);
    const int w = source.Width(), h = source.Height();
    target.SetSize(w * factor, h * factor);
    target.SetHasAlpha(source.HasAlpha());
    for (int y = 0; y < h; ++y) {
        const TPixel* from = source.ScanLine(y);
        // With factor 3, source row 2 fills target rows 6 to 8: 6 pixel by pixel, 7 and 8 by
        // copying.
        TPixel* row = target.ScanLine(y * factor);
        for (int x = 0; x < w; ++x)
            std::fill_n(row + x * factor, factor, from[x]);
        // The repeats of the row are copies of the first.
        for (int i = 1; i < factor; ++i)
            std::memcpy(target.ScanLine(y * factor + i), row, sizeof(TPixel) * w * factor);
    }
    target.CanvasChanged();
}

} // namespace vcl
