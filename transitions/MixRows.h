#pragma once
// The row kernels that the mixing transitions are made of: copies, fills and mixes of runs of
// 4-byte pixels. A mix takes a weight of 0 to 256 for the second picture (256 - weight for the
// first), per run or per pixel, and rounds to the nearest value, so that 0 gives the first
// picture's bytes and 256 the second's exactly. Plain loops over bytes that the compiler
// turns into vector code.

#include <cstdint>

namespace ombrix::transitions {

constexpr unsigned FullWeight = 256;

// A share of 0..1 as a weight of 0..256, rounded; outside 0..1 (and NaN) clamped.
unsigned WeightOf(double share);

void CopyPixels(uint8_t* out, const uint8_t* in, int count);
void FillPixels(uint8_t* out, uint32_t pixel, int count);
// out = a * (256 - weight) / 256 + b * weight / 256, channel by channel.
void MixPixels(uint8_t* out, const uint8_t* a, const uint8_t* b, int count, unsigned weight);
// The same with one weight per pixel.
void MixPixelsWeighted(uint8_t* out, const uint8_t* a, const uint8_t* b, int count,
                       const uint16_t* weights);
// a mixed with a single pixel value (a colour): out = a * (256 - weight) + colour * weight.
void MixPixelsWithColor(uint8_t* out, const uint8_t* a, uint32_t color, int count, unsigned weight);
// One pixel mixed: the 4-byte value of a and b at weight.
uint32_t MixPixel(uint32_t a, uint32_t b, unsigned weight);

} // namespace ombrix::transitions
