#pragma once
// One row of a transition whose share of "to" at a pixel is a coverage of 0..1 (a shape with
// an antialiased or soft edge). The caller names the bands of the row where the edge lies;
// between them the coverage is 0 or 1 over whole runs, which are copied, and inside them it is
// computed pixel by pixel and mixed. Bands may overlap and reach past the row; a band that is
// too wide costs time, never correctness, while a run outside every band must be truly 0 or 1.

#include "transitions/MixRows.h"
#include "transitions/MixTarget.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace ombrix::transitions {

struct TBand {
    int Begin = 0, End = 0; // pixels Begin..End-1
};

template <size_t Count, class TCoverage>
void WriteCoverageRow(const TMixTarget& target, int y, std::array<TBand, Count> bands,
                      TCoverage&& coverage) {
    const int width = target.Width;
    for (TBand& band : bands) {
        band.Begin = std::clamp(band.Begin, 0, width);
        band.End = std::clamp(band.End, band.Begin, width);
    }
    // In order of their beginnings (a handful: an insertion sort).
    for (size_t i = 1; i < Count; ++i)
        for (size_t j = i; j > 0 && bands[j].Begin < bands[j - 1].Begin; --j)
            std::swap(bands[j], bands[j - 1]);
    const uint8_t* from = target.FromRow(y);
    const uint8_t* to = target.ToRow(y);
    uint8_t* out = target.OutRow(y);

    // Pixel by pixel, in chunks whose weights fit on the stack.
    auto mixRun = [&](int begin, int end) {
        uint16_t weights[256];
        for (int x = begin; x < end; x += 256) {
            const int n = std::min(256, end - x);
            for (int i = 0; i < n; ++i)
                weights[i] = static_cast<uint16_t>(WeightOf(coverage(x + i)));
            MixPixelsWeighted(out + 4 * x, from + 4 * x, to + 4 * x, n, weights);
        }
    };
    // A run between bands takes the coverage of its first pixel.
    auto plainRun = [&](int begin, int end) {
        if (begin >= end) return;
        const unsigned weight = WeightOf(coverage(begin));
        if (weight == 0)
            CopyPixels(out + 4 * begin, from + 4 * begin, end - begin);
        else if (weight >= FullWeight)
            CopyPixels(out + 4 * begin, to + 4 * begin, end - begin);
        else
            mixRun(begin, end);
    };
    int x = 0;
    for (const TBand& band : bands) {
        const int begin = std::max(x, band.Begin), end = std::max(x, band.End);
        plainRun(x, begin);
        mixRun(begin, end);
        x = end;
    }
    plainRun(x, width);
}

} // namespace ombrix::transitions
