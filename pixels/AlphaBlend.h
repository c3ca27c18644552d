#pragma once
// Compositing pixels whose top byte is straight (not premultiplied) alpha, 0 clear to 255
// opaque, over opaque pixels: each channel becomes d + (s - d) * a / 255, rounded to the
// nearest, halves up. The destination's top byte is kept.

#include "pixels/Pixel.h"

#include <cstdint>

namespace ombrix::pixels {

constexpr TPixel BlendPixel(TPixel dest, TPixel source) {
    const TPixel a = source >> 24;
    if (a == 0) return dest;
    if (a == 255) return (dest & 0xFF000000) | (source & 0xFFFFFF);
    const TPixel b = 255 - a;
    // Red and blue side by side in 16-bit lanes, green alone; v + 128 + ((v + 128) >> 8), all
    // over 256, is v / 255 rounded for every v up to 255 * 255.
    TPixel rb = (source & 0xFF00FF) * a + (dest & 0xFF00FF) * b + 0x800080;
    rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    TPixel g = ((source >> 8) & 0xFF) * a + ((dest >> 8) & 0xFF) * b + 0x80;
    g = ((g + (g >> 8)) >> 8) & 0xFF;
    return (dest & 0xFF000000) | rb | (g << 8);
}

// dest[i] = source[i] composited over under[i], for n pixels; under may be dest itself.
void BlendRow(TPixel* dest, const TPixel* under, const TPixel* source, int n);
// source composited over under, for n pixels: source itself where both rows are opaque (the
// blend would change nothing), else the blend written into scratch.
const TPixel* BlendedRow(TPixel* scratch, const TPixel* under, const TPixel* source, int n);
// dest[i] = source[columns[i]] composited over under[i]; under may be dest itself.
void BlendGatherRow(TPixel* dest, const TPixel* under, const TPixel* source, const int32_t* columns,
                    int n);

} // namespace ombrix::pixels
