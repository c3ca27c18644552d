#pragma once
// Kernels over one row of 32-bit pixels: plain and streamed copies and fills, and the rows of
// a nearest-neighbour scaling (halving, every step-th pixel, whole-factor repeats, a column
// table). Each writes exactly n pixels of its output and reads only the input pixels it uses.

#include "pixels/NearestAxis.h"
#include "pixels/Pixel.h"

#include <cstddef>
#include <cstdint>

namespace ombrix::pixels {

// As memmove, but rows that would run slowly through the string copy (a destination 1 to 63
// bytes above the source modulo 4 KiB, without overlap) are copied in blocks.
void CopyRow(TPixel* to, const TPixel* from, size_t n);

// to[i] = from[i] with the top byte set: an opaque copy for a display that keeps the byte, as
// screenshots of a compositor do. The rows do not overlap.
void OpaqueRow(TPixel* __restrict to, const TPixel* __restrict from, size_t n);

// Streaming stores write past the caches without reading the lines first; call StreamDone
// after the last streamed row, before the pixels are read elsewhere.
void StreamRow(TPixel* to, const TPixel* from, size_t n);
void StreamFill(TPixel* to, TPixel pixel, int n);
void StreamDone();

// to[i] = from[2 i]: reads from[0 .. 2 n - 2].
void HalveRow(TPixel* to, const TPixel* from, int n);
// to[i] = from[step i].
void StepRow(TPixel* to, const TPixel* from, int n, int step);
// Each pixel of from factor times, the first one only factor - phase times (the row starts
// inside its run); 0 <= phase < factor.
void ReplicateRow(TPixel* to, const TPixel* from, int n, int factor, int phase);
// to[i] = from[columns[i]], each column within 0 .. sourceWidth - 1 (from holds that many).
// Where the processor has AVX2, eight pixels that lie within sixteen source pixels (a nearest
// mapping that enlarges, or shrinks by less than two) are taken at once, or four (by less
// than four).
void GatherRow(TPixel* to, const TPixel* from, const int32_t* columns, int n, int sourceWidth);
// GatherRow for columns that are consecutive destination columns of a nearest mapping along
// axis: where it enlarges or shrinks by at most five, the steps need no check of their columns.
void GatherNearestRow(TPixel* to, const TPixel* from, const int32_t* columns, int n,
                      int sourceWidth, const TNearestAxis& axis);

// Asks for the first lines of a row that is about to be read (the hardware prefetcher starts
// afresh on every row).
inline void PrefetchRow(const TPixel* row) {
    const char* ahead = reinterpret_cast<const char*>(row);
    for (int line = 0; line < 8; ++line)
        __builtin_prefetch(ahead + 64 * line);
}

} // namespace ombrix::pixels
