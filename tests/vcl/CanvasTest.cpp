/*
 * Checks drawing on bitmaps and pixel buffers in memory, and the rounding and colour helpers
 * beside it. The copy tests number the source pixels, stretch them with CopyRect and compare each
 * destination pixel with a mapping worked out separately in Expected. The fill and line tests set
 * the brush or pen first, draw, and read the result back. Brushes and pens take a TColor while
 * rows hold TPixel values, so expected colours are converted before they are compared.
 */
#include "CopyCases.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/SysUtils.h"
#include "vcl/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

using namespace vcl;
using ombrix::testing::CopyCase;
using ombrix::testing::CopyGeometries;

namespace {

// A source whose every pixel says where it came from.
std::unique_ptr<TBitmap> Numbered(int w, int h) {
    // Pixel (2, 1) gets 1 + 2 + 1000 = 1003. Starting at 1 keeps 0 free to mean that nothing was
    // copied, and the numbers stay distinct as long as the width is at most 1000.
    auto b = std::make_unique<TBitmap>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b->ScanLine(y)[x] = static_cast<TPixel>(1 + x + 1000 * y);
    return b;
}

// The mapping every CopyRect must follow, pixel by pixel.
TPixel Expected(const CopyCase& c, TBitmap& src, int x, int y) {
    // The result 0 stands for a pixel the copy leaves alone, so callers must paint the destination
    // black before copying if any part of it stays uncovered.
    const TRect& d = c.dst;
    const TRect& s = c.src;
    if (d.IsEmpty() || s.IsEmpty() || !d.Contains(x, y)) return 0;
    // Takes the source pixel under the centre of the destination pixel, rounding down. With 50
    // columns stretched over 100 from Left = -3, x = 0 gives (2 * 3 + 1) * 50 / 200 = 1. The
    // offset counts from the unclipped rectangle, so clipping must not shift the mapping.
    long long sx = s.Left + ((2LL * (x - d.Left) + 1) * s.Width()) / (2LL * d.Width());
    long long sy = s.Top + ((2LL * (y - d.Top) + 1) * s.Height()) / (2LL * d.Height());
    // A source rectangle may reach beyond its bitmap; destination pixels that map there keep the
    // background.
    if (sx < 0 || sy < 0 || sx >= c.srcW || sy >= c.srcH) return 0;
    return src.ScanLine(static_cast<int>(sy))[sx];
}

TEST(CanvasCopyRect, FollowsTheNearestMappingExactly) {
    for (const CopyCase& c : CopyGeometries()) {
        SCOPED_TRACE(c.what);
        auto src = Numbered(c.srcW, c.srcH);
        TBitmap dst(c.dstW, c.dstH);
        // A new bitmap is white, so it is blackened to match the 0 that Expected returns for
        // untouched pixels.
        dst.Canvas().Brush().Color = clBlack;
        dst.Canvas().FillRect(TRect(0, 0, c.dstW, c.dstH));
        dst.Canvas().CopyRect(c.dst, src->Canvas(), c.src);
        for (int y = 0; y < c.dstH; ++y)
            for (int x = 0; x < c.dstW; ++x)
                ASSERT_EQ(dst.ScanLine(y)[x], Expected(c, *src, x, y)) << x << "," << y;
    }
}

// Rows long enough for the vector loops, whole factors with the destination clipped inside a
// run, and destinations beyond the size from which rows are written with streaming stores.
TEST(CanvasCopyRect, WholeFactorsAndLargeCopiesFollowTheMappingExactly) {
    // Each case gives the source size and rectangle, then the destination size and rectangle. In
    // the case clipped inside a pair, destination columns -1 and 0 both show source column 1, so
    // the first visible column is the second half of a pair.
    const CopyCase cases[] = {
        {"double, long rows", 64, 8, TRect(0, 0, 64, 8), 128, 16, TRect(0, 0, 128, 16)},
        {"half, long rows to the source's last pixel", 64, 8, TRect(0, 0, 64, 8), 32, 4,
         TRect(0, 0, 32, 4)},
        {"double, clipped inside a pair", 50, 6, TRect(0, 0, 50, 6), 90, 12, TRect(-3, 0, 97, 12)},
        {"triple, clipped inside a run", 40, 6, TRect(0, 0, 40, 6), 100, 12,
         TRect(-4, -1, 116, 17)},
        {"double from an inner source rectangle", 40, 8, TRect(5, 1, 37, 7), 64, 12,
         TRect(0, 0, 64, 12)},
        {"large double", 1024, 560, TRect(0, 0, 1024, 560), 2048, 1120, TRect(0, 0, 2048, 1120)},
        {"large double, clipped", 1024, 560, TRect(0, 0, 1024, 560), 2047, 1119,
         TRect(-1, -1, 2047, 1119)},
        {"large, only the height scales", 2048, 560, TRect(0, 0, 2048, 560), 2048, 1120,
         TRect(0, 0, 2048, 1120)},
        {"large, by no whole factor", 700, 400, TRect(0, 0, 700, 400), 2048, 1120,
         TRect(0, 0, 2048, 1120)},
        {"large strip", 300, 1120, TRect(150, 0, 151, 1120), 2048, 1120, TRect(0, 0, 2048, 1120)},
        {"large unscaled, whole rows", 2048, 1100, TRect(0, 0, 2048, 1100), 2048, 1100,
         TRect(0, 0, 2048, 1100)},
        {"large unscaled, inner rows", 2100, 1100, TRect(3, 0, 2083, 1100), 2100, 1100,
         TRect(7, 0, 2087, 1100)},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.what);
        TBitmap src(c.srcW, c.srcH);
        // Rows are numbered 4096 apart here, not 1000 as in Numbered, because sources are up to
        // 2100 pixels wide and their numbers would otherwise repeat between rows.
        for (int y = 0; y < c.srcH; ++y)
            for (int x = 0; x < c.srcW; ++x)
                src.ScanLine(y)[x] = static_cast<TPixel>(1 + x + (y << 12));
        TBitmap dst(c.dstW, c.dstH);
        dst.Canvas().Brush().Color = clBlack;
        dst.Canvas().FillRect(TRect(0, 0, c.dstW, c.dstH));
        dst.Canvas().CopyRect(c.dst, src.Canvas(), c.src);
        for (int y = 0; y < c.dstH; ++y)
            for (int x = 0; x < c.dstW; ++x)
                ASSERT_EQ(dst.ScanLine(y)[x], Expected(c, src, x, y)) << x << "," << y;
    }
}

TEST(CanvasCopyRect, HandComputedColumns) {
    // 3 source columns onto 7: d -> (2d + 1) * 3 div 14 = 0 0 1 1 1 2 2.
    auto src = Numbered(3, 1);
    // Needs no black fill first, since the copy covers all seven pixels.
    TBitmap dst(7, 1);
    dst.Canvas().CopyRect(TRect(0, 0, 7, 1), src->Canvas(), TRect(0, 0, 3, 1));
    // Source column k holds k + 1, so the columns 0 0 1 1 1 2 2 read as these values.
    const TPixel want[] = {1, 1, 2, 2, 2, 3, 3};
    for (int x = 0; x < 7; ++x)
        EXPECT_EQ(dst.ScanLine(0)[x], want[x]);
}

// The copy overwrites part of its own source, so the result is compared with a second bitmap that
// stays untouched.
TEST(CanvasCopyRect, WithinOneBitmapOverlapping) {
    // Both directions are needed because each row order is wrong for one of them. Moving down by
    // one from the top row on would overwrite row 2 before it was read and repeat row 1 all the
    // way down.
    for (int dy : {-1, 1}) {
        auto b = Numbered(4, 6);
        auto ref = Numbered(4, 6);
        b->Canvas().CopyRect(TRect(0, 1 + dy, 4, 5 + dy), b->Canvas(), TRect(0, 1, 4, 5));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(b->ScanLine(1 + dy + y)[x], ref->ScanLine(1 + y)[x]) << dy;
    }
}

TEST(CanvasFill, FillRectIsClippedToTheBitmap) {
    TBitmap b(4, 3);
    EXPECT_EQ(b.ScanLine(0)[0], ColorToPixel(clWhite)); // a blank bitmap is white
    b.Canvas().Brush().Color = clRed;
    // Of this rectangle just columns 0 to 2 of rows 1 and 2 lie on the bitmap.
    b.Canvas().FillRect(TRect(-10, 1, 3, 100));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(b.ScanLine(y)[x], ColorToPixel(y >= 1 && x < 3 ? clRed : clWhite));
}

// Rows of a fill either side of the width from which rows are copied from the first one.
TEST(CanvasFill, WideAndNarrowFillsCoverExactlyTheirRectangle) {
    // The rectangle starts at column 1 and covers rows 1 to 3, so the pixels around it reveal a
    // fill that runs over. At 319 it ends exactly at the bitmap's right edge.
    for (int width : {1, 255, 256, 257, 319}) {
        TBitmap b(320, 5);
        b.Canvas().Brush().Color = clNavy;
        const TRect rect(1, 1, 1 + width, 4);
        b.Canvas().FillRect(rect);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 320; ++x)
                ASSERT_EQ(b.ScanLine(y)[x], ColorToPixel(rect.Contains(x, y) ? clNavy : clWhite))
                    << "width " << width << " at " << x << "," << y;
    }
}

// Records the changes a canvas over a pixel buffer reports.
class TRecordingCanvas : public TViewCanvas {
public:
    using TViewCanvas::TViewCanvas;
    // Reported areas in the order they arrive, kept until a test clears them.
    std::vector<TRect> Changes;

protected:
    void Changed(const TRect& area) override { Changes.push_back(area); }
};

TEST(CanvasFill, FillRectsGivesEachItsColourClippedAndReportsOneChange) {
    // The canvas draws straight into this vector, which therefore must not be resized while the
    // canvas is in use.
    std::vector<TPixel> pixels(6 * 4, ColorToPixel(clWhite));
    TRecordingCanvas canvas(TPixelView{pixels.data(), 6, 4, 6});
    canvas.Brush().Style = bsClear; // not used
    // The first and third rectangles stick out of the 6 x 4 buffer. The second has no width, so
    // its green must appear nowhere.
    const TRect rects[] = {TRect(-2, 0, 2, 1), TRect(2, 0, 2, 4), TRect(2, 1, 9, 2),
                           TRect(0, 3, 1, 4)};
    // One colour more than there are rectangles; the yellow has no partner and must not be drawn.
    const TColor colours[] = {clRed, clGreen, clBtnFace, clBlue, clYellow};
    canvas.FillRects(rects, colours);
    const TPixel white = ColorToPixel(clWhite);
    const TPixel expected[4][6] = {
        {ColorToPixel(clRed), ColorToPixel(clRed), white, white, white, white},
        {white, white, ResolvePixel(clBtnFace), ResolvePixel(clBtnFace), ResolvePixel(clBtnFace),
         ResolvePixel(clBtnFace)},
        {white, white, white, white, white, white},
        {ColorToPixel(clBlue), white, white, white, white, white},
    };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(pixels[y * 6 + x], expected[y][x]) << x << "," << y;
    // The clipped fills span columns 0 to 6 and rows 0 to 4 together, and that enclosing rectangle
    // is reported once, not one change for each fill.
    EXPECT_EQ(canvas.Changes, (std::vector<TRect>{TRect(0, 0, 6, 4)}));

    // More colours than rectangles, or fewer, fill only the pairs; nothing filled, no change.
    canvas.Changes.clear();
    canvas.FillRects(std::span(rects).first(1), std::span(colours).first(0));
    EXPECT_TRUE(canvas.Changes.empty());
}

TEST(CanvasFill, RectangleOutlinesWithPenAndFillsWithBrush) {
    TBitmap b(5, 5);
    b.Canvas().Pen().Color = clBlack;
    b.Canvas().Brush().Color = clRed;
    // Right and bottom are exclusive, so the outline's far corner is pixel (4, 4).
    b.Canvas().Rectangle(0, 0, 5, 5);
    EXPECT_EQ(b.ScanLine(0)[0], ColorToPixel(clBlack));
    EXPECT_EQ(b.ScanLine(4)[4], ColorToPixel(clBlack));
    EXPECT_EQ(b.ScanLine(2)[2], ColorToPixel(clRed));
}

TEST(CanvasFill, LinesLeaveOutTheEndPoint) {
    TBitmap b(6, 6);
    b.Canvas().Pen().Color = clBlack;
    b.Canvas().MoveTo(1, 1);
    b.Canvas().LineTo(4, 1);
    // Starts where the previous line stopped, at (4, 1), the point that line left undrawn.
    b.Canvas().LineTo(4, 4);
    EXPECT_EQ(b.Canvas().Pixel(1, 1), clBlack);
    EXPECT_EQ(b.Canvas().Pixel(3, 1), clBlack);
    EXPECT_EQ(b.Canvas().Pixel(4, 1), clBlack); // drawn as the start of the second line
    EXPECT_EQ(b.Canvas().Pixel(4, 3), clBlack);
    EXPECT_EQ(b.Canvas().Pixel(4, 4), clWhite);
    EXPECT_EQ(b.Canvas().Pixel(9, 9), -1); // outside
}

TEST(Bitmap, ResizingKeepsTheOverlapAndWhitensTheRest) {
    auto b = Numbered(3, 2);
    b->SetSize(4, 3);
    // 1003 is the number pixel (2, 1) had before the bitmap grew.
    EXPECT_EQ(b->ScanLine(1)[2], 1003u);
    EXPECT_EQ(b->ScanLine(2)[3], ColorToPixel(clWhite));
    // Over a thousand million pixels is refused, and the refusal must leave the old size in place.
    EXPECT_THROW(b->SetSize(32767, 32767), Exception);
    EXPECT_EQ(b->Width(), 4);
}

TEST(SysUtils, MulDivRoundsHalvesAwayFromZero) {
    struct Case {
        int a, b, c, want;
    };
    // Exact halves move away from zero: 0.5 gives 1 and -127.5 gives -128. A zero divisor gives
    // -1, and 32767 * 32767 must come through whole.
    const Case cases[] = {
        {1, 1, 2, 1},      {-1, 1, 2, -1},    {3, 1, 2, 2},    {1, -255, 2, -128},
        {1, -255, 3, -85}, {1, 100, 3, 33},   {2, 100, 3, 67}, {21, 249, 255, 21},
        {5, 0, 7, 0},      {7, 7, 0, -1},     {-7, -3, 2, 11}, {32767, 32767, 1, 1073676289},
        {10, 10, -3, -33}, {-10, 10, -3, 33}, {1, 1, 3, 0},    {2, 1, 3, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.want) << c.a << "*" << c.b << "/" << c.c;
}

TEST(SysUtils, RoundHalfEvenAndIntToStr) {
    // Halves go to the even neighbour, so 4.5 gives 4 but 7.5 gives 8. A value beyond the int
    // range stops at its largest number.
    EXPECT_EQ(RoundHalfEven(7.5), 8);
    EXPECT_EQ(RoundHalfEven(4.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(12.5), 12);
    EXPECT_EQ(RoundHalfEven(13.5), 14);
    EXPECT_EQ(RoundHalfEven(1e300), 2147483647);
    EXPECT_EQ(IntToStr(-42), "-42");
    EXPECT_EQ(IntToStr(0), "0");
}

TEST(Colors, SystemColoursResolveThroughTheScheme) {
    // A TColor holds red in its lowest byte, so teal, green plus blue, is 0x808000. A TPixel holds
    // red highest, as the last check of this test shows.
    EXPECT_EQ(ColorToRGB(clTeal), 0x808000);
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xC0C0C0);
    EXPECT_EQ(ColorToRGB(clWindowText), 0x000000);
    EXPECT_EQ(ColorToRGB(clBtnShadow), 0x808080);
    // Entry 15 is the one clBtnFace resolves through. The scheme is shared, so it has to be reset
    // before other code reads it; the check in between is an EXPECT, so a failure there does not
    // skip the reset.
    SetSysColor(15, 0x123456);
    EXPECT_EQ(ColorToRGB(clBtnFace), 0x123456);
    ResetSysColors();
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xC0C0C0);
    TColor c = 0;
    EXPECT_TRUE(IdentToColor("clTeal", c));
    EXPECT_EQ(c, clTeal);
    EXPECT_EQ(ColorToIdent(clWindowText), "clWindowText");
    EXPECT_FALSE(IdentToColor("clNothing", c));
    EXPECT_EQ(ColorToPixel(clRed), 0xFF0000u);
}

} // namespace
