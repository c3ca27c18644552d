// The row kernels against plain loops: every length around the vector widths, every start
// modulo 16 bytes, nothing written outside the row and (under the sanitizers) nothing read past
// the pixels a kernel needs, since each source holds exactly those pixels.

#include "vcl/graphics/PixelRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <numeric>
#include <vector>

using namespace vcl;

namespace {

constexpr TPixel Guard = 0xDEADBEEF;
constexpr int GuardPixels = 8;
const int Lengths[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 24, 31, 33, 100};

// Source pixels that say where they came from.
std::vector<TPixel> Numbered(size_t n) {
    std::vector<TPixel> v(n);
    std::iota(v.begin(), v.end(), TPixel{1});
    return v;
}

// Runs a kernel on an output row of n pixels that starts shift pixels past a 16-byte boundary,
// between guards, and compares the row with the expected one.
void ExpectRow(const char* what, int n, const std::vector<TPixel>& expected,
               const std::function<void(TPixel*)>& kernel) {
    for (int shift = 0; shift < 4; ++shift) {
        alignas(16) static TPixel buffer[GuardPixels * 2 + 4 + 256];
        std::fill(std::begin(buffer), std::end(buffer), Guard);
        TPixel* out = buffer + GuardPixels + shift;
        kernel(out);
        rows::StreamDone();
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(out[i], expected[i])
                << what << ", n " << n << ", shift " << shift << ", " << i;
        for (TPixel* p = std::begin(buffer); p < out; ++p)
            ASSERT_EQ(*p, Guard) << what << ", n " << n << ", written before the row";
        for (TPixel* p = out + n; p < std::end(buffer); ++p)
            ASSERT_EQ(*p, Guard) << what << ", n " << n << ", written after the row";
    }
}

TEST(PixelRows, CopiesAndFillsWriteExactlyTheRow) {
    for (int n : Lengths) {
        const std::vector<TPixel> in = Numbered(n);
        ExpectRow("CopyRow", n, in, [&](TPixel* out) { rows::CopyRow(out, in.data(), n); });
        ExpectRow("StreamRow", n, in, [&](TPixel* out) { rows::StreamRow(out, in.data(), n); });
        std::vector<TPixel> opaque = in;
        for (TPixel& p : opaque)
            p |= 0xFF000000u;
        ExpectRow("OpaqueRow", n, opaque, [&](TPixel* out) { rows::OpaqueRow(out, in.data(), n); });
        const std::vector<TPixel> same(n, 0x00ABCDEF);
        ExpectRow("StreamFill", n, same,
                  [&](TPixel* out) { rows::StreamFill(out, 0x00ABCDEF, n); });
    }
}

TEST(PixelRows, ScaledRowsTakeTheirColumns) {
    for (int n : Lengths) {
        if (n == 0) continue;
        std::vector<TPixel> expected(n);

        const std::vector<TPixel> halved = Numbered(2 * static_cast<size_t>(n) - 1);
        for (int i = 0; i < n; ++i)
            expected[i] = halved[2 * i];
        ExpectRow("HalveRow", n, expected,
                  [&](TPixel* out) { rows::HalveRow(out, halved.data(), n); });

        for (int step : {3, 5}) {
            const std::vector<TPixel> stepped = Numbered(static_cast<size_t>(step) * (n - 1) + 1);
            for (int i = 0; i < n; ++i)
                expected[i] = stepped[static_cast<size_t>(step) * i];
            ExpectRow("StepRow", n, expected,
                      [&](TPixel* out) { rows::StepRow(out, stepped.data(), n, step); });
        }

        std::vector<int32_t> columns(n);
        for (int i = 0; i < n; ++i)
            columns[i] = (n - 1 - i) / 2; // backwards, each twice
        const std::vector<TPixel> gathered = Numbered((n + 1) / 2);
        for (int i = 0; i < n; ++i)
            expected[i] = gathered[columns[i]];
        ExpectRow("GatherRow", n, expected, [&](TPixel* out) {
            rows::GatherRow(out, gathered.data(), columns.data(), n, (n + 1) / 2);
        });
    }
}

// The nearest mappings a scaled copy gathers by: enlarging, shrinking by less than two (eight
// pixels at a time where the processor can) and by more, over a source that holds exactly the
// pixels the row reads, so that the sanitizers see any read past it; and a table that jumps.
// GatherNearestRow takes the mapping's own table unchecked up to a shrink by five (eight at once
// up to 15 / 7): the ratios on both sides of those bounds.
TEST(PixelRows, GatheredRowsTakeEveryColumnOfTheirTable) {
    for (double ratio : {0.37, 1.0, 1.3, 1.99, 2.0, 2.14, 2.2, 2.6, 4.9, 5.0, 5.2, 16.5})
        for (int n : {1, 7, 8, 9, 17, 100, 250}) {
            const int sourceWidth = std::max(1, static_cast<int>(n * ratio));
            std::vector<int32_t> columns(n);
            for (int i = 0; i < n; ++i)
                columns[i] = static_cast<int32_t>((2LL * i + 1) * sourceWidth / (2LL * n));
            {
                const std::vector<TPixel> source = Numbered(sourceWidth);
                std::vector<TPixel> expected(n);
                for (int i = 0; i < n; ++i)
                    expected[i] = source[columns[i]];
                SCOPED_TRACE(ratio);
                const ombrix::pixels::TNearestAxis axis{0, n, 0, sourceWidth};
                ExpectRow("GatherNearestRow", n, expected, [&](TPixel* out) {
                    ombrix::pixels::GatherNearestRow(out, source.data(), columns.data(), n,
                                                     sourceWidth, axis);
                });
            }
            if (n > 16) std::swap(columns[3], columns[n - 4]); // a table out of order
            const std::vector<TPixel> source = Numbered(sourceWidth);
            std::vector<TPixel> expected(n);
            for (int i = 0; i < n; ++i)
                expected[i] = source[columns[i]];
            SCOPED_TRACE(ratio);
            ExpectRow("GatherRow", n, expected, [&](TPixel* out) {
                rows::GatherRow(out, source.data(), columns.data(), n, sourceWidth);
            });
        }
}

// Whole-factor enlargement, the row starting anywhere inside the first run.
TEST(PixelRows, ReplicatedRowsStartInsideTheirRun) {
    for (int factor : {2, 3, 4})
        for (int phase = 0; phase < factor; ++phase)
            for (int n : Lengths) {
                if (n == 0) continue;
                const std::vector<TPixel> in = Numbered((n - 1 + phase) / factor + 1);
                std::vector<TPixel> expected(n);
                for (int i = 0; i < n; ++i)
                    expected[i] = in[(i + phase) / factor];
                const std::string what = "ReplicateRow factor " + std::to_string(factor) +
                                         " phase " + std::to_string(phase);
                ExpectRow(what.c_str(), n, expected, [&](TPixel* out) {
                    rows::ReplicateRow(out, in.data(), n, factor, phase);
                });
            }
}

// Rows of one buffer: a destination 4 to 60 bytes above the source modulo 4 KiB (copied in
// blocks) and overlapping rows either way (as memmove).
TEST(PixelRows, CopyRowWithinOneBufferActsAsMemmove) {
    constexpr int N = 100;
    struct Case {
        const char* What;
        int From, To; // pixel offsets into one buffer
    };
    const Case cases[] = {
        {"4 bytes above modulo 4 KiB", 0, 1024 + 1},
        {"60 bytes above modulo 4 KiB", 0, 1024 + 15},
        {"64 bytes above modulo 4 KiB", 0, 1024 + 16},
        {"4 KiB apart", 0, 1024},
        {"overlapping, forwards", 0, 3},
        {"overlapping, backwards", 5, 0},
        {"onto itself", 7, 7},
    };
    for (const Case& c : cases) {
        std::vector<TPixel> buffer = Numbered(2048 + N);
        std::vector<TPixel> expected = buffer;
        std::memmove(expected.data() + c.To, expected.data() + c.From, sizeof(TPixel) * N);
        rows::CopyRow(buffer.data() + c.To, buffer.data() + c.From, N);
        EXPECT_EQ(buffer, expected) << c.What;
    }
}

} // namespace
