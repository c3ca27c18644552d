/*
 * Runs BlendPixel along rows, with shortcuts where AllOpaque finds no transparency; BlendGatherRow
 * goes without them and picks its source pixels through a column table.
 */
#include "pixels/AlphaBlend.h"

namespace ombrix::pixels {

namespace {

bool AllOpaque(const TPixel* p, int n) {
    // A single alpha of 0xFE leaves 0xFE here and fails the test; an empty row passes.
    TPixel all = 0xFF000000;
    for (int i = 0; i < n; ++i)
        all &= p[i];
    return (all >> 24) == 0xFF;
}

} // namespace

void BlendRow(TPixel* dest, const TPixel* under, const TPixel* source, int n) {
    // An opaque row, the common case, is BlendPixel's a == 255 in a loop that vectorizes.
    if (AllOpaque(source, n)) {
        for (int i = 0; i < n; ++i)
            dest[i] = (under[i] & 0xFF000000) | (source[i] & 0xFFFFFF);
        return;
    }
    for (int i = 0; i < n; ++i)
        dest[i] = BlendPixel(under[i], source[i]);
}

const TPixel* BlendedRow(TPixel* scratch, const TPixel* under, const TPixel* source, int n) {
    // Under must be opaque too, because a blend keeps its top byte: 0x80 there would differ from
    // source's 0xFF.
    if (AllOpaque(source, n) && AllOpaque(under, n)) return source;
    BlendRow(scratch, under, source, n);
    return scratch;
}

void BlendGatherRow(TPixel* dest, const TPixel* under, const TPixel* source, const int32_t* columns,
                    int n) {
    for (int i = 0; i < n; ++i)
        dest[i] = BlendPixel(under[i], source[columns[i]]);
}

} // namespace ombrix::pixels
