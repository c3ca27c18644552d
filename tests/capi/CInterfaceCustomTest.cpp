// A caller's own effect through the C interface, in each of its three forms: the frames it
// gives against what its function asks for, the calls it makes, and the ends that need none.

#include "capi/CInterfaceFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

// Odd and unequal, so that swapping x and y changes the result; 29 * 13 gives 377 pixels.
constexpr int Width = 29, Height = 13;

// Counts the calls, and whether every pixel was asked for once a frame.
struct TMixCalls {
    int Calls = 0;
    std::vector<int> Asked = std::vector<int>(Width * Height);
};

// Every pixel at the progress: a crossfade.
double EvenMix(void* user, int x, int y, double progress) {
    auto* calls = static_cast<TMixCalls*>(user);
    ++calls->Calls;
    // Calls has already counted this one, so a pixel outside the picture still shows up in the
    // total without a write past Asked.
    if (x >= 0 && x < Width && y >= 0 && y < Height) ++calls->Asked[y * Width + x];
    return progress;
}

// Renders each frame with the custom mix and with the named Crossfade and compares them. Handing
// back the progress unchanged makes every pixel the same blend, so the two must agree byte for
// byte.
TEST(CInterfaceCustom, AMixOfTheProgressEverywhereIsTheCrossfade) {
    TTestPicture from(Width, Height, 1), to(Width, Height, 2), mine(Width, Height, 3, 8),
        theirs(Width, Height, 4);
    TMixCalls calls;
    TTransitionHandle custom(ombrix_transition_new_custom_mix(EvenMix, &calls, Width, Height, 10));
    TTransitionHandle crossfade(ombrix_transition_new("Crossfade", Width, Height, 10));
    ASSERT_NE(custom.Transition, nullptr) << ombrix_last_error();
    const int count = ombrix_transition_frame_count(custom.Transition);
    ASSERT_EQ(count, ombrix_transition_frame_count(crossfade.Transition));
    for (int k = 0; k < count; ++k) {
        // Assigned in place, so the address the transition holds stays good while the counts start
        // again from zero.
        calls = {};
        ASSERT_EQ(ombrix_transition_render_frame(custom.Transition, k, &from.Image, &to.Image,
                                                 &mine.Image),
                  0)
            << ombrix_last_error();
        ASSERT_EQ(ombrix_transition_render_frame(crossfade.Transition, k, &from.Image, &to.Image,
                                                 &theirs.Image),
                  0);
        EXPECT_EQ(mine.Pixels(), theirs.Pixels()) << "frame " << k;
        // The ends are the pictures themselves, without a call; between, each pixel once.
        const bool end = k == 0 || k == count - 1;
        EXPECT_EQ(calls.Calls, end ? 0 : Width * Height) << "frame " << k;
        if (!end) {
            // The total alone could hide one pixel asked for twice and another missed; 377 ones
            // rule that out.
            EXPECT_EQ(calls.Asked, std::vector<int>(Width * Height, 1)) << "frame " << k;
        }
    }
}

// A share outside 0..1 is held to it; NaN is from.
double WildMix(void*, int x, int, double) {
    // By column, x % 4 picks -3 (held to 0), 7 (held to 1), NaN (taken as 0) and 1e300 (held to
    // 1).
    const double shares[] = {-3, 7, std::numeric_limits<double>::quiet_NaN(), 1e300};
    return shares[x % 4];
}

TEST(CInterfaceCustom, AMixOutsideItsRangeIsHeldToIt) {
    TTestPicture from(Width, Height, 1), to(Width, Height, 2), out(Width, Height, 3);
    TTransitionHandle t(ombrix_transition_new_custom_mix(WildMix, nullptr, Width, Height, 5));
    ASSERT_EQ(ombrix_transition_render(t.Transition, 0.5, &from.Image, &to.Image, &out.Image), 0);
    const std::vector<uint8_t> a = from.Pixels(), b = to.Pixels(), o = out.Pixels();
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const bool isTo = x % 4 == 1 || x % 4 == 3;
            for (int c = 0; c < 4; ++c) {
                const size_t i = static_cast<size_t>((y * Width + x) * 4 + c);
                ASSERT_EQ(o[i], isTo ? b[i] : a[i]) << x << "," << y;
            }
        }
}

// A wipe from the left with a soft column at its edge; the calls it had.
struct TMaskCalls {
    int Calls = 0;
    bool SizeRight = true;
};

int EdgeColumn(double progress) {
    // The cast drops the fraction: 0.37 * 29 is 10.73, so the edge is column 10.
    return static_cast<int>(progress * Width);
}

void WipeMask(void* user, double progress, unsigned char* mask, int width, int height, int stride) {
    auto* calls = static_cast<TMaskCalls*>(user);
    ++calls->Calls;
    // Once false it stays false, so a later good call cannot hide a bad one.
    calls->SizeRight = calls->SizeRight && width == Width && height == Height && stride >= width;
    const int edge = EdgeColumn(progress);
    // At progress 0.37 columns 0 to 9 are 255, column 10 is 128 and columns 11 to 28 are 0. Rows
    // start stride bytes apart, which may be more than width.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            mask[y * stride + x] = x < edge ? 255 : x == edge ? 128 : 0;
}

TEST(CInterfaceCustom, AMaskShowsToWhereItIsFullFromWhereItIsEmptyAndBothBetween) {
    TTestPicture from(Width, Height, 5), to(Width, Height, 6), out(Width, Height, 7, 4),
        kept(Width, Height, 8);
    TMaskCalls calls;
    TTransitionHandle t(ombrix_transition_new_custom_mask(WipeMask, &calls, Width, Height, 5));
    ASSERT_NE(t.Transition, nullptr) << ombrix_last_error();
    for (double p : {0.0, 0.1, 0.37, 0.5, 0.93, 1.0}) {
        calls = {};
        ASSERT_EQ(ombrix_transition_render(t.Transition, p, &from.Image, &to.Image, &out.Image), 0)
            << ombrix_last_error();
        const bool end = p == 0.0 || p == 1.0;
        EXPECT_EQ(calls.Calls, end ? 0 : 1) << p;
        EXPECT_TRUE(calls.SizeRight);
        const std::vector<uint8_t> a = from.Pixels(), b = to.Pixels(), o = out.Pixels();
        // At 0 the mask function is not called, so there is no soft column: -1 puts every x past
        // the edge, and from shows everywhere. At 1 the edge is 29, beyond the last column 28, and
        // to shows everywhere.
        const int edge = p == 1.0 ? Width : p == 0.0 ? -1 : EdgeColumn(p);
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                for (int c = 0; c < 4; ++c) {
                    const size_t i = static_cast<size_t>((y * Width + x) * 4 + c);
                    // In the soft column both sides are doubled to avoid halves: with a 0 and b
                    // 255, o may be 127 or 128, as 2 * 128 - 255 is 1, while 129 gives 3 and
                    // fails.
                    if (x < edge)
                        ASSERT_EQ(o[i], b[i]) << x << "," << y << " at " << p;
                    else if (x > edge)
                        ASSERT_EQ(o[i], a[i]) << x << "," << y << " at " << p;
                    else // the soft column: half way, to a step of rounding
                        ASSERT_LE(std::abs(2 * o[i] - a[i] - b[i]), 2) << x << "," << y;
                }
        // A kept buffer is brought to the same frame.
        ASSERT_EQ(ombrix_transition_update(t.Transition, p, &from.Image, &to.Image, &kept.Image),
                  0);
        // kept is not cleared between passes, so each later update starts from the frame of the
        // progress before.
        EXPECT_EQ(kept.Pixels(), out.Pixels()) << p;
    }
}

// Writes a checkerboard of the two pictures from the pixels it is handed, and notes the
// pixels it wrote.
struct TRowsCalls {
    std::vector<int> Written = std::vector<int>(Width * Height);
    bool InRange = true;
};

void CheckerRows(void* user, double, int x, int y, int count, const unsigned char* from,
                 const unsigned char* to, unsigned char* out) {
    auto* calls = static_cast<TRowsCalls*>(user);
    // Tested before anything is indexed, and sticky: after one bad span no more is written, so
    // Written stays within its bounds.
    calls->InRange =
        calls->InRange && x >= 0 && count > 0 && x + count <= Width && y >= 0 && y < Height;
    if (!calls->InRange) return;
    for (int i = 0; i < count; ++i) {
        ++calls->Written[y * Width + x + i];
        // All three pointers start at pixel x, so they are indexed by i alone, while the pattern
        // uses x + i and comes out the same however a row is split into spans. With x 5, y 2 and i
        // 0 the sum is 7, which is odd, so the pixel is from to.
        const unsigned char* source = (x + i + y) % 2 ? to : from;
        for (int c = 0; c < 4; ++c)
            out[4 * i + c] = source[4 * i + c];
    }
}

TEST(CInterfaceCustom, ARowWriterWritesEachPixelOnceFromThePixelsThere) {
    TTestPicture from(Width, Height, 9), to(Width, Height, 10), out(Width, Height, 11, 16);
    TRowsCalls calls;
    TTransitionHandle t(ombrix_transition_new_custom_rows(CheckerRows, &calls, Width, Height, 5));
    ASSERT_NE(t.Transition, nullptr) << ombrix_last_error();
    ASSERT_EQ(ombrix_transition_render(t.Transition, 0.25, &from.Image, &to.Image, &out.Image), 0);
    EXPECT_TRUE(calls.InRange);
    // A 0 would be a pixel skipped, a 2 one covered by two spans.
    EXPECT_EQ(calls.Written, std::vector<int>(Width * Height, 1));
    const std::vector<uint8_t> a = from.Pixels(), b = to.Pixels(), o = out.Pixels();
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            for (int c = 0; c < 4; ++c) {
                const size_t i = static_cast<size_t>((y * Width + x) * 4 + c);
                ASSERT_EQ(o[i], (x + y) % 2 ? b[i] : a[i]) << x << "," << y;
            }
    calls = {};
    ASSERT_EQ(ombrix_transition_render(t.Transition, 1.0, &from.Image, &to.Image, &out.Image), 0);
    EXPECT_EQ(out.Pixels(), to.Pixels());
    // Still all zero after the reset: the end is given without the function.
    EXPECT_EQ(calls.Written, std::vector<int>(Width * Height, 0));
}

// Each thread its own transition and its own mask: the frames of one thread.
TEST(CInterfaceThreads, CustomMasksOnDistinctThreadsGiveTheFramesOfOne) {
    TTestPicture from(Width, Height, 12), to(Width, Height, 13), alone(Width, Height, 0);
    TMaskCalls aloneCalls;
    TTransitionHandle one(
        ombrix_transition_new_custom_mask(WipeMask, &aloneCalls, Width, Height, 5));
    ASSERT_EQ(ombrix_transition_render(one.Transition, 0.6, &from.Image, &to.Image, &alone.Image),
              0);
    // One slot for each thread, sized before they start, so no two write the same element and
    // nothing moves.
    std::vector<std::vector<uint8_t>> got(4);
    std::vector<std::thread> threads;
    // i is captured by value, as the loop moves on while the thread runs.
    for (size_t i = 0; i < got.size(); ++i)
        threads.emplace_back([&, i] {
            TTestPicture out(Width, Height, 0);
            TMaskCalls calls;
            TTransitionHandle t(
                ombrix_transition_new_custom_mask(WipeMask, &calls, Width, Height, 5));
            for (int k = 0; k < 30; ++k)
                ombrix_transition_render(t.Transition, 0.6, &from.Image, &to.Image, &out.Image);
            got[i] = out.Pixels();
        });
    for (std::thread& thread : threads)
        thread.join();
    for (const std::vector<uint8_t>& frame : got)
        EXPECT_EQ(frame, alone.Pixels());
}

} // namespace
