#include "pixels/AlphaBlend.h"

namespace ombrix::pixels {

void BlendRow(TPixel* dest, const TPixel* under, const TPixel* source, int n) {
    for (int i = 0; i < n; ++i)
        dest[i] = BlendPixel(under[i], source[i]);
}

void BlendGatherRow(TPixel* dest, const TPixel* under, const TPixel* source, const int32_t* columns,
                    int n) {
    for (int i = 0; i < n; ++i)
        dest[i] = BlendPixel(under[i], source[columns[i]]);
}

} // namespace ombrix::pixels
