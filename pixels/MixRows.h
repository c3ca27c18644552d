#pragma once
// Kernels that mix two rows of 32-bit pixels channel by channel, the alpha byte like the
// others: out = a (256 - w) / 256 + b w / 256, rounded to the nearest, for a weight w of 0 to
// 256 given for the run, per pixel or against one colour. A weight of 0 gives a's bytes and
// 256 b's exactly. In SSE2 where the machine has it, plain loops elsewhere: the same bytes.

#include "pixels/Pixel.h"

#include <cstdint>

namespace ombrix::pixels {

constexpr unsigned FullWeight = 256;

// A share of b of 0..1 as a weight of 0..256, rounded; outside 0..1 (and NaN) clamped.
unsigned MixWeight(double share);

void MixRow(TPixel* out, const TPixel* a, const TPixel* b, int n, unsigned weight);
// One weight (0..256) per pixel.
void MixRowWeighted(TPixel* out, const TPixel* a, const TPixel* b, int n, const uint16_t* weights);
// a mixed with one colour.
void MixRowWithColor(TPixel* out, const TPixel* a, TPixel color, int n, unsigned weight);
void FillRow(TPixel* out, TPixel pixel, int n);
TPixel MixPixel(TPixel a, TPixel b, unsigned weight);

} // namespace ombrix::pixels
