// Compositing with straight alpha: the pixel kernel against exact rounding, the canvas copy
// that blends against CopyRect's mapping, and bitmaps with alpha drawn through the canvas.

#include "vcl/graphics/AlphaBlend.h"
#include "CopyCases.h"
#include "vcl/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace vcl;
using ombrix::testing::CopyCase;
using ombrix::testing::CopyGeometries;

namespace {

// d + (s - d) * a / 255 rounded to the nearest, halves up.
int Reference(int s, int d, int a) {
    // The sum s * a + d * (255 - a) is never negative, so the division rounds down, and adding
    // half the divisor first gives the nearest value. With s 1 and d 0, alpha 127 gives 509 / 510,
    // so 0, and alpha 128 gives 511 / 510, so 1.
    return (2 * (s * a + d * (255 - a)) + 255) / 510;
}

// Goes through all 256 * 256 * 256 combinations. The values for the other two channels map s and d
// one to one, so those channels meet every combination as well. The 0x3C on top has to come
// through untouched.
TEST(AlphaBlendPixel, EveryChannelRoundsExactlyForEveryAlpha) {
    int misses = 0;
    for (int a = 0; a < 256; ++a)
        for (int s = 0; s < 256; ++s)
            for (int d = 0; d < 256; ++d) {
                // Each channel gets other values, so that the lanes cannot hide each other.
                const int s1 = 255 - s, d1 = d ^ 0x5A, s2 = s ^ 0xA5, d2 = 255 - d;
                const TPixel source = static_cast<TPixel>(a << 24 | s << 16 | s1 << 8 | s2);
                const TPixel dest = static_cast<TPixel>(0x3C000000 | d << 16 | d1 << 8 | d2);
                const TPixel want =
                    static_cast<TPixel>(0x3C000000 | Reference(s, d, a) << 16 |
                                        Reference(s1, d1, a) << 8 | Reference(s2, d2, a));
                // Counts each miss but prints just the first three, so that a broken kernel does
                // not flood the log.
                if (BlendPixel(dest, source) != want && ++misses <= 3)
                    ADD_FAILURE() << std::hex << "source " << source << " over " << dest << ": "
                                  << BlendPixel(dest, source) << ", want " << want;
            }
    EXPECT_EQ(misses, 0);
}

TEST(AlphaBlendPixel, ClearLeavesTheDestinationAndOpaqueTakesTheSourceKeepingTheTopByte) {
    // In turn: alpha 0, alpha 255, white at 128 over black giving 0x80, and black at 1 over white
    // giving 254, or 0xFE.
    EXPECT_EQ(BlendPixel(0x11223344, 0x00FFFFFF), 0x11223344u);
    EXPECT_EQ(BlendPixel(0x11223344, 0xFF8899AA), 0x118899AAu);
    EXPECT_EQ(BlendPixel(0x00000000, 0x80FFFFFF), 0x00808080u);
    EXPECT_EQ(BlendPixel(0x00FFFFFF, 0x01000000), 0x00FEFEFEu);
}

// Opaque rows take a loop of their own: the source opaque but for the pixel beyond the row.
TEST(AlphaBlendRow, BlendsEachPixelOverItselfOrAnotherRowAndNothingBeyond) {
    for (int n : {0, 1, 5, 33})
        for (bool inPlace : {true, false})
            for (bool opaque : {false, true}) {
                std::vector<TPixel> source(n + 1), dest(n + 1), under(n + 1), want(n + 1);
                for (int i = 0; i <= n; ++i) {
                    const TPixel alpha = opaque && i < n ? 255 : i * 37 % 256;
                    source[i] = static_cast<TPixel>(alpha << 24 | (i * 0x0A0B0C));
                    dest[i] = want[i] = static_cast<TPixel>(0x00FFFFFF - i * 0x010203);
                    under[i] = inPlace ? dest[i] : static_cast<TPixel>(i * 0x030201);
                    if (i < n) want[i] = BlendPixel(under[i], source[i]);
                }
                BlendRow(dest.data(), inPlace ? dest.data() : under.data(), source.data(), n);
                EXPECT_EQ(dest, want) << n << (inPlace ? " in place" : " over another row")
                                      << (opaque ? ", opaque" : "");
            }
}

// Where both rows are opaque the source is itself the blend; one translucent pixel in either
// row makes the blend in the scratch row.
TEST(AlphaBlendRow, ABlendedRowIsTheSourceOnlyWhereBothRowsAreOpaque) {
    constexpr int N = 9;
    for (int translucent : {-1, 0, 4, 8})
        for (bool inSource : {true, false}) {
            std::vector<TPixel> under(N), source(N), scratch(N);
            for (int i = 0; i < N; ++i) {
                under[i] = 0xFF000000 | static_cast<TPixel>(i * 0x040506);
                source[i] = 0xFF000000 | static_cast<TPixel>(0xFFFFFF - i * 0x010203);
            }
            if (translucent >= 0) (inSource ? source : under)[translucent] &= 0x80FFFFFF;
            const TPixel* shown =
                ombrix::pixels::BlendedRow(scratch.data(), under.data(), source.data(), N);
            EXPECT_EQ(shown, translucent < 0 ? source.data() : scratch.data()) << translucent;
            for (int i = 0; i < N; ++i)
                EXPECT_EQ(shown[i], BlendPixel(under[i], source[i])) << translucent << " " << i;
        }
}

// A source whose pixels differ in colour and alpha, clear and opaque among them.
std::unique_ptr<TBitmap> Source(int w, int h) {
    auto b = std::make_unique<TBitmap>(w, h);
    b->SetHasAlpha(true);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The first test wins, so sums divisible by 35 are clear. Pixel (0, 0) is clear, (2,
            // 1) has 106 + 97 = 203 = 7 * 29 and is opaque, and (1, 0) gets alpha 29.
            const int a = (x * 53 + y * 97) % 5 == 0   ? 0
                          : (x * 53 + y * 97) % 7 == 0 ? 255
                                                       : (x * 29 + y * 71) % 256;
            // Red follows the column and green the row, so a pixel taken from the wrong place
            // carries another colour.
            b->ScanLine(y)[x] =
                static_cast<TPixel>(a << 24 | (x * 9 % 256) << 16 | (y * 13 % 256) << 8 | 0x40);
        }
    return b;
}

std::unique_ptr<TBitmap> Backdrop(int w, int h) {
    auto b = std::make_unique<TBitmap>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b->ScanLine(y)[x] = static_cast<TPixel>((x * 7) << 8 | y * 5);
    return b;
}

// BlendRect writes exactly the pixels CopyRect writes, each the source pixel that CopyRect
// would put there composited over what was there.
TEST(CanvasBlendRect, CompositesWhatCopyRectWouldCopy) {
    for (const CopyCase& c : CopyGeometries()) {
        SCOPED_TRACE(c.what);
        auto src = Source(c.srcW, c.srcH);
        auto dst = Backdrop(c.dstW, c.dstH);
        // What CopyRect copies, over pixels of alpha 0 that blend as nothing.
        TBitmap copied(c.dstW, c.dstH);
        for (int y = 0; y < c.dstH; ++y)
            std::fill_n(copied.ScanLine(y), c.dstW, 0x00123456);
        copied.Canvas().CopyRect(c.dst, src->Canvas(), c.src);
        auto before = Backdrop(c.dstW, c.dstH);
        dst->Canvas().BlendRect(c.dst, src->Canvas(), c.src);
        for (int y = 0; y < c.dstH; ++y)
            for (int x = 0; x < c.dstW; ++x)
                ASSERT_EQ(dst->ScanLine(y)[x],
                          BlendPixel(before->ScanLine(y)[x], copied.ScanLine(y)[x]))
                    << x << "," << y;
    }
}

// Over a backdrop the written pixels composite over the backdrop's, where it has pixels; the
// others stay as they were.
TEST(CanvasBlendRect, OverABackdropWhereItHasPixels) {
    // Doubles the source and moves it by (-2, 1): target column 0 reads source column 1, while row
    // 0 and columns 14 and 15 lie outside the rectangle.
    const TRect to(-2, 1, 14, 9), from(0, 0, 8, 4);
    // The backdrop is as large as the target, smaller, or larger. With 10 x 5, pixel (12, 3) has
    // no backdrop and blends over the target's own value.
    for (const auto& [w, h] : {std::pair{16, 8}, {10, 5}, {20, 12}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        auto src = Source(8, 4);
        auto dst = Backdrop(16, 8);
        auto before = Backdrop(16, 8);
        TBitmap backdrop(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                backdrop.ScanLine(y)[x] = static_cast<TPixel>(0xA00000 | x << 8 | y);
        TBitmap copied(16, 8);
        // Marks the pixels CopyRect left alone; Source gives blue 0x40 and this has 0x56, so the
        // two cannot be confused. The mark is needed because a clear source pixel still counts as
        // written: it puts the backdrop's pixel in the target, while an unwritten one keeps the
        // old value.
        constexpr TPixel Unwritten = 0x00123456;
        for (int y = 0; y < 8; ++y)
            std::fill_n(copied.ScanLine(y), 16, Unwritten);
        copied.Canvas().CopyRect(to, src->Canvas(), from);
        dst->Canvas().BlendRect(to, src->Canvas(), from, &backdrop.Canvas());
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x) {
                const TPixel copy = copied.ScanLine(y)[x], was = before->ScanLine(y)[x];
                const TPixel under = x < w && y < h ? backdrop.ScanLine(y)[x] : was;
                ASSERT_EQ(dst->ScanLine(y)[x], copy == Unwritten ? was : BlendPixel(under, copy))
                    << x << "," << y;
            }
    }
}

TEST(CanvasBlendRect, WithinOneBitmapReadsTheSourceAsItWas) {
    // Both targets overlap the source. With the shift by (1, 1), a plain forward loop would write
    // (1, 1) before reading it as the source of (2, 2).
    for (const TRect& to : {TRect(1, 1, 9, 5), TRect(0, 0, 16, 8)}) {
        auto b = Source(8, 4);
        b->SetSize(16, 8);
        auto reference = Source(8, 4);
        TBitmap want;
        want.Assign(*b);
        // Blends from a separate bitmap with the same source pixels, where no overlap can occur.
        want.Canvas().BlendRect(to, reference->Canvas(), TRect(0, 0, 8, 4));
        b->Canvas().BlendRect(to, b->Canvas(), TRect(0, 0, 8, 4));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(b->ScanLine(y)[x], want.ScanLine(y)[x]) << x << "," << y;
    }
}

TEST(BitmapDraw, WithAlphaCompositesAndWithoutItCopiesWhateverTheTopByte) {
    TBitmap picture(2, 1);
    picture.ScanLine(0)[0] = 0x00FF0000; // clear
    picture.ScanLine(0)[1] = 0x800000FF; // half blue
    for (bool alpha : {true, false}) {
        picture.SetHasAlpha(alpha);
        TBitmap target(4, 2);
        int changes = 0;
        target.OnChange = [&](TObject*) { ++changes; };
        target.Canvas().Draw(1, 1, picture);
        EXPECT_GE(changes, 1) << alpha;
        // Over the white of a new bitmap the clear pixel leaves white, and the half blue one gives
        // 255 * 127 / 255 = 0x7F in red and green. Without alpha the stored word arrives whole,
        // with its 0x80 on top.
        EXPECT_EQ(target.ScanLine(1)[1], alpha ? 0x00FFFFFFu : 0x00FF0000u);
        EXPECT_EQ(target.ScanLine(1)[2], alpha ? 0x007F7FFFu : 0x800000FFu);
        EXPECT_EQ(target.ScanLine(0)[1], 0x00FFFFFFu) << "outside the picture";

        TBitmap stretched(4, 2);
        // Two pixels onto 4 x 2: each covers a 2 x 2 block, so column 0 shows the first and column
        // 3 the second.
        stretched.Canvas().StretchDraw(TRect(0, 0, 4, 2), picture);
        EXPECT_EQ(stretched.ScanLine(1)[0], alpha ? 0x00FFFFFFu : 0x00FF0000u);
        EXPECT_EQ(stretched.ScanLine(0)[3], alpha ? 0x007F7FFFu : 0x800000FFu);
    }
}

} // namespace
