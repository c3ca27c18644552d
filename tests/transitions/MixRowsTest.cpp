// The mixing kernels against the formula, byte by byte: every length through the vector
// loops' tails, weights for the run and per pixel including 0 and 256.

#include "pixels/MixRows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ombrix::pixels::TPixel;

// A weight runs from 0 to 256, not 255, so 0 gives a and 256 gives b exactly. The 128 added before
// the shift rounds to nearest: a 0, b 255 at weight 128 is 32768 >> 8, which is 128.
uint8_t Mixed(uint8_t a, uint8_t b, unsigned w) {
    return static_cast<uint8_t>((a * (256 - w) + b * w + 128) >> 8);
}

TPixel MixedPixel(TPixel a, TPixel b, unsigned w) {
    TPixel out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= static_cast<TPixel>(Mixed(a >> shift & 0xFF, b >> shift & 0xFF, w)) << shift;
    return out;
}

TEST(MixRows, EveryLengthAndWeightIsTheFormula) {
    uint32_t seed = 1;
    // The fixed seed makes each run use the same pixels, so a failure can be repeated.
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (int n = 0; n <= 13; ++n) {
        // The extra last pixel is a guard that neither kernel may touch; it is checked once both
        // have run.
        std::vector<TPixel> a(n), b(n), out(n + 1, 0xDEADBEEF);
        std::vector<uint16_t> weights(n);
        for (int i = 0; i < n; ++i)
            a[i] = next(), b[i] = next(), weights[i] = static_cast<uint16_t>(next() % 257);
        // Random weights would seldom hit the two ends, so they are set by hand.
        if (n > 1) weights[0] = 0, weights[1] = 256;
        for (unsigned w : {1u, 77u, 128u, 255u}) {
            ombrix::pixels::MixRow(out.data(), a.data(), b.data(), n, w);
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(out[i], MixedPixel(a[i], b[i], w)) << n << " pixels, weight " << w;
        }
        ombrix::pixels::MixRowWeighted(out.data(), a.data(), b.data(), n, weights.data());
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(out[i], MixedPixel(a[i], b[i], weights[i])) << n << " pixels, at " << i;
        EXPECT_EQ(out[n], 0xDEADBEEF) << "written past " << n << " pixels";
    }
}

} // namespace
