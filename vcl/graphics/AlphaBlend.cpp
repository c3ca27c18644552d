/*
 * Blends a row left to right, reading each pixel before overwriting it.
 */
#include "vcl/graphics/AlphaBlend.h"

namespace vcl {

void BlendRow(TPixel* dest, const TPixel* under, const TPixel* source, int n) {
    for (int i = 0; i < n; ++i)
        dest[i] = BlendPixel(under[i], source[i]);
}

} // namespace vcl
