// Area-averaging shrinking of pictures, and the largest window and form surface.

#include "vcl/graphics/PixelResample.h"
#include "support/HeadlessApp.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/screen/HeadlessScreen.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace vcl;

namespace {

// The pixels come by value, so the view can point at writable storage that belongs to this call.
// Both views pass their width as the stride, which means rows follow each other without padding.
std::vector<TPixel> Shrunk(std::vector<TPixel> pixels, int width, int height, bool alpha,
                           int toWidth, int toHeight) {
    // The filler shows up in the comparison if a target pixel is left unwritten.
    std::vector<TPixel> out(static_cast<size_t>(toWidth) * toHeight, 0xDEADBEEF);
    AreaDownscale(TPixelView{pixels.data(), width, height, width}, alpha,
                  TPixelView{out.data(), toWidth, toHeight, toWidth});
    return out;
}

TEST(AreaDownscale, EachPixelIsTheMeanOfTheAreaItCovers) {
    struct Case {
        const char* Name;
        std::vector<TPixel> Source;
        int Width, Height;
        bool Alpha;
        int ToWidth, ToHeight;
        std::vector<TPixel> Want;
    };
    // In the 3:2 case a target pixel covers one and a half source pixels, so its blue is (0 x 1 +
    // 0x90 x 0.5) / 1.5 = 0x30. With alpha, 0xFF and 0x55 average to 0xAA, and blue is 255 x 85 /
    // (255 + 85) = 63.75, rounded to 0x40. A zero alpha sum has no colour to divide out, and the
    // expected pixel is 0.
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

// Each target pixel covers about 10 x 10 squares, half of them white, so its mean lies near 127.5.
// The tolerance of 2 leaves room for rounding and for split edge pixels that tip the balance
// slightly.
TEST(AreaDownscale, AFineCheckerboardBecomesAnEvenGrey) {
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

TEST(ShrinkBitmap, KeepsAlphaAndClampsTheSize) {
    TBitmap source(4, 2), target;
    source.SetHasAlpha(true);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            source.ScanLine(y)[x] = 0xFFFF0000;
    // The width halves to 2, but a height of 9 exceeds the source's 2 rows and is held at 2, since
    // this call never enlarges.
    ShrinkBitmap(source, 2, 9, target);
    EXPECT_EQ(target.Width(), 2);
    EXPECT_EQ(target.Height(), 2);
    EXPECT_TRUE(target.HasAlpha());
    EXPECT_EQ(target.ScanLine(1)[1], 0xFFFF0000u);
}

// ---- The largest window ----

struct SurfaceLimits : ::testing::Test, ombrix::testing::HeadlessApp {};

// Past 8192 a side the window and the surface hold the whole client area (the limit of
// 8192 x 8192 in all is not tried: it takes 512 MB).
TEST_F(SurfaceLimits, AWindowHoldsItsWholeClientAreaPast8192ASide) {
    // Spelling out the first pair fixes the element type, so the others can be bare braces. Each
    // size is long one way and narrow the other, at most 1,280,000 pixels.
    for (const auto& [width, height] : {std::pair{64, 20000}, {20000, 64}, {40000, 10}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        TForm* form = ShownForm(width, height);
        // Only the height is compared with the requested number; the width is checked for
        // agreement between form, surface and window.
        EXPECT_EQ(form->ClientHeight(), height);
        const TPixelView surface = form->SurfaceView();
        EXPECT_EQ(surface.Width, form->ClientWidth());
        EXPECT_EQ(surface.Height, form->ClientHeight());
        const auto* window = Screen->Find(form->WindowId());
        // A fatal check, because the next lines dereference the pointer.
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Params.ClientWidth, form->ClientWidth());
        EXPECT_EQ(window->Params.ClientHeight, form->ClientHeight());
        // Deleting here keeps the loop's forms from being alive together.
        delete form;
    }
}

} // namespace
