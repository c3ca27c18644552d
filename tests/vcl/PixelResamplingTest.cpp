// The smooth resampler on pictures whose right answer is known: grey rows of chosen values
// shrunk by whole and by fractional factors, and grown; uniform pictures at odd sizes (the
// weights add up to one); alpha that leaves no fringe; and nothing written past the target.

#include "vcl/graphics/PixelResampling.h"

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/PixelView.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vcl;

namespace {

TPixel Grey(int v) {
    return static_cast<TPixel>(v << 16 | v << 8 | v);
}

// A one-row picture of grey levels resampled to width pixels, as grey levels (blue channel).
std::vector<int> ResampledRow(const std::vector<int>& levels, int width) {
    std::vector<TPixel> source;
    for (int v : levels)
        source.push_back(Grey(v));
    std::vector<TPixel> target(static_cast<size_t>(width));
    ResamplePixels(TPixelView{source.data(), static_cast<int>(source.size()), 1,
                              static_cast<int>(source.size())},
                   TPixelView{target.data(), width, 1, width}, false);
    std::vector<int> out;
    for (TPixel p : target) {
        EXPECT_EQ(p & 0xFF, (p >> 8) & 0xFF);
        EXPECT_EQ(p & 0xFF, (p >> 16) & 0xFF);
        out.push_back(static_cast<int>(p & 0xFF));
    }
    return out;
}

struct TRowCase {
    const char* Name;
    std::vector<int> Levels;
    int Width;
    std::vector<int> Expected;
};

TEST(PixelResampling, RowsOfKnownLevels) {
    const TRowCase cases[] = {
        {"the same size is a copy", {0, 17, 255, 128}, 4, {0, 17, 255, 128}},
        {"halving averages pairs", {0, 100, 200, 255}, 2, {50, 228}},
        {"shrinking to one pixel is the mean", {10, 20, 30, 40, 50}, 1, {30}},
        // 3 to 2: each target pixel covers one and a half source pixels.
        {"a fractional shrink weighs by coverage", {0, 90, 180}, 2, {30, 150}},
        // 2 to 4: centres at -0.25, 0.25, 0.75 and 1.25 source pixels; the edges are held.
        {"growing interpolates between neighbours", {0, 200}, 4, {0, 50, 150, 200}},
        {"growing by a fraction", {0, 255}, 3, {0, 128, 255}},
    };
    for (const TRowCase& c : cases)
        EXPECT_EQ(ResampledRow(c.Levels, c.Width), c.Expected) << c.Name;
}

// Every size from a uniform picture is that colour again (the weights add up to one), and a
// target inside a larger buffer keeps the pixels around it.
TEST(PixelResampling, UniformPicturesStayUniformAtEverySize) {
    const TPixel colour = 0x00C08040;
    std::vector<TPixel> source(37 * 23, colour);
    const TPixelView from{source.data(), 37, 23, 37};
    for (int w : {1, 2, 5, 36, 37, 38, 100})
        for (int h : {1, 3, 22, 23, 24, 61}) {
            const int stride = w + 2;
            std::vector<TPixel> buffer(static_cast<size_t>(stride) * (h + 2), 0xDEADBEEF);
            ResamplePixels(from, TPixelView{buffer.data() + stride + 1, w, h, stride}, false);
            for (int y = 0; y < h + 2; ++y)
                for (int x = 0; x < stride; ++x) {
                    const bool inside = y >= 1 && y <= h && x >= 1 && x <= w;
                    ASSERT_EQ(buffer[static_cast<size_t>(y) * stride + x],
                              inside ? colour : 0xDEADBEEF)
                        << w << "x" << h << " at " << x << "," << y;
                }
        }
}

// Colours weigh by their alpha: a clear pixel of any colour adds no colour of its own.
TEST(PixelResampling, ClearPixelsLeaveNoFringe) {
    std::vector<TPixel> source = {0x00FF0000, 0xFF0000FF, 0x00FF0000, 0xFF0000FF};
    std::vector<TPixel> target(2);
    ResamplePixels(TPixelView{source.data(), 4, 1, 4}, TPixelView{target.data(), 2, 1, 2}, true);
    EXPECT_EQ(target[0], 0x800000FFu);
    EXPECT_EQ(target[1], 0x800000FFu);
    // Wholly clear stays clear and colourless.
    std::vector<TPixel> clear(9, 0x0012AB34);
    std::vector<TPixel> one(1, 0xFFFFFFFF);
    ResamplePixels(TPixelView{clear.data(), 3, 3, 3}, TPixelView{one.data(), 1, 1, 1}, true);
    EXPECT_EQ(one[0], 0u);
}

TEST(PixelResampling, BitmapsTakeTheSizeAndKeepAlpha) {
    TBitmap source(400, 300);
    source.SetHasAlpha(true);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            source.ScanLine(y)[x] = (x / 100 + y / 100) % 2 ? 0xFFFFFFFF : 0xFF000000;
    TBitmap target;
    ResampleBitmap(source, 4, 3, target);
    ASSERT_EQ(target.Width(), 4);
    ASSERT_EQ(target.Height(), 3);
    EXPECT_TRUE(target.HasAlpha());
    // Each target pixel covers one 100 x 100 square: black and white as they were.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(target.ScanLine(y)[x], (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u) << x << y;
    // Nothing from nothing; a size below 1 is 1.
    TBitmap empty, out;
    ResampleBitmap(source, 0, -5, out);
    EXPECT_EQ(out.Width(), 1);
    EXPECT_EQ(out.Height(), 1);
    ResamplePixels(empty.View(), out.View(), false);
}

// Shrinking by area averaging, case by case: every source pixel weighted by the part of it
// that a target pixel covers, colours by their alpha.
std::vector<TPixel> Shrunk(std::vector<TPixel> pixels, int width, int height, bool alpha,
                           int toWidth, int toHeight) {
    std::vector<TPixel> out(static_cast<size_t>(toWidth) * toHeight, 0xDEADBEEF);
    ResamplePixels(TPixelView{pixels.data(), width, height, width},
                   TPixelView{out.data(), toWidth, toHeight, toWidth}, alpha);
    return out;
}

TEST(PixelResampling, EachShrunkPixelIsTheMeanOfTheAreaItCovers) {
    struct Case {
        const char* Name;
        std::vector<TPixel> Source;
        int Width, Height;
        bool Alpha;
        int ToWidth, ToHeight;
        std::vector<TPixel> Want;
    };
    const Case cases[] = {
        {"same size copies", {0x102030, 0x405060}, 2, 1, false, 2, 1, {0x102030, 0x405060}},
        {"2:1 averages pairs",
         {0x000000, 0xFEFEFE, 0x0A0000, 0x140000},
         4,
         1,
         false,
         2,
         1,
         {0x7F7F7F, 0x0F0000}},
        {"3:2 weighs the pixel split between two",
         {0x000000, 0x000090, 0x000000},
         3,
         1,
         false,
         2,
         1,
         {0x000030, 0x000030}},
        {"2 x 2 to one", {0x000004, 0x000008, 0x00000C, 0x000010}, 2, 2, false, 1, 1, {0x00000A}},
        {"down a column",
         {0x010000, 0x030000, 0x050000, 0x070000},
         1,
         4,
         false,
         1,
         2,
         {0x020000, 0x060000}},
        {"the top byte is dropped without alpha",
         {0xFF000010, 0x12000030},
         2,
         1,
         false,
         1,
         1,
         {0x000020}},
        {"a clear pixel lends no colour", {0xFF0000FF, 0x00FF0000}, 2, 1, true, 1, 1, {0x800000FF}},
        {"alpha is averaged and weighs the colours",
         {0xFF000000, 0x550000FF},
         2,
         1,
         true,
         1,
         1,
         {0xAA000040}},
        {"clear everywhere", {0x00FFFFFF, 0x00123456}, 2, 1, true, 1, 1, {0x00000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Shrunk(c.Source, c.Width, c.Height, c.Alpha, c.ToWidth, c.ToHeight), c.Want);
    }
}

TEST(PixelResampling, AFineCheckerboardBecomesAnEvenGrey) {
    const int w = 301, h = 211; // odd sizes: the spans split pixels
    std::vector<TPixel> board(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            board[static_cast<size_t>(y) * w + x] = (x + y) % 2 ? 0xFFFFFF : 0;
    for (TPixel p : Shrunk(board, w, h, false, 30, 21)) {
        for (int shift : {0, 8, 16}) {
            EXPECT_NEAR(static_cast<int>((p >> shift) & 0xFF), 128, 2);
        }
    }
}

} // namespace
