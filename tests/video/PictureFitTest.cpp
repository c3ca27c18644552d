#include "vcl/video/PictureFit.h"
#include "vcl/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace vcl;

namespace {

struct PlacementCase {
    const char* Name;
    int PictureWidth, PictureHeight;
    TFitMode Mode;
    TFitPlacement Want; // in a 64x48 frame
};

TEST(PictureFit, PlacesContainAndCover) {
    const PlacementCase cases[] = {
        // Whole and centred: the wider side meets the frame.
        {"same shape", 640, 480, TFitMode::Contain, {0, 0, 640, 480, 0, 0, 64, 48}},
        {"wider", 200, 50, TFitMode::Contain, {0, 0, 200, 50, 0, 16, 64, 16}},
        {"taller", 30, 60, TFitMode::Contain, {0, 0, 30, 60, 20, 0, 24, 48}},
        {"smaller, enlarged", 8, 6, TFitMode::Contain, {0, 0, 8, 6, 0, 0, 64, 48}},
        {"a line keeps two rows", 10000, 1, TFitMode::Contain, {0, 0, 10000, 1, 0, 22, 64, 2}},
        {"edges on even pixels", 96, 64, TFitMode::Contain, {0, 0, 96, 64, 0, 2, 64, 42}},
        // Filling: the overflow cropped evenly from both sides of the picture.
        {"cover wider", 200, 50, TFitMode::Cover, {66, 0, 67, 50, 0, 0, 64, 48}},
        {"cover taller", 30, 60, TFitMode::Cover, {0, 18, 30, 23, 0, 0, 64, 48}},
        {"cover same shape", 64, 48, TFitMode::Cover, {0, 0, 64, 48, 0, 0, 64, 48}},
        {"cover a column", 1, 5000, TFitMode::Cover, {0, 2499, 1, 1, 0, 0, 64, 48}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TFitPlacement at = PlaceFitted(c.PictureWidth, c.PictureHeight, 64, 48, c.Mode);
        EXPECT_EQ(at.SourceLeft, c.Want.SourceLeft);
        EXPECT_EQ(at.SourceTop, c.Want.SourceTop);
        EXPECT_EQ(at.SourceWidth, c.Want.SourceWidth);
        EXPECT_EQ(at.SourceHeight, c.Want.SourceHeight);
        EXPECT_EQ(at.Left, c.Want.Left);
        EXPECT_EQ(at.Top, c.Want.Top);
        EXPECT_EQ(at.Width, c.Want.Width);
        EXPECT_EQ(at.Height, c.Want.Height);
    }
    // A frame of odd size: a side of any number of pixels, exactly centred.
    const TFitPlacement odd = PlaceFitted(10000, 1, 63, 47, TFitMode::Contain);
    EXPECT_EQ(odd.Top, 23);
    EXPECT_EQ(odd.Height, 1);
}

void Fill(TBitmap& bitmap, TPixel colour) {
    for (int y = 0; y < bitmap.Height(); ++y)
        std::fill(bitmap.ScanLine(y), bitmap.ScanLine(y) + bitmap.Width(), colour);
}

int Distance(TPixel a, TPixel b) {
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

TEST(PictureFit, ContainLeavesTheBackgroundAroundThePicture) {
    TBitmap picture(40, 20), frame(64, 48);
    Fill(picture, 0xC02010);
    FitPicture(picture.View(), false, 0x0000FF, TFitMode::Contain, frame.View());
    // 64x32 at row 8: every pixel outside it is the background exactly.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const TPixel p = frame.ScanLine(y)[x] & 0xFFFFFF;
            if (y < 8 || y >= 40)
                ASSERT_EQ(p, 0x0000FFu) << x << "," << y;
            else
                ASSERT_LE(Distance(p, 0xC02010), 1) << x << "," << y;
        }
}

TEST(PictureFit, CoverCropsTheMiddle) {
    // Left half red, right half blue: cropped to the middle quarter, half of each remains.
    TBitmap picture(200, 50);
    Fill(picture, 0xFF0000);
    for (int y = 0; y < 50; ++y)
        std::fill(picture.ScanLine(y) + 100, picture.ScanLine(y) + 200, 0x0000FF);
    TBitmap frame(50, 50);
    FitPicture(picture.View(), false, 0, TFitMode::Cover, frame.View());
    EXPECT_EQ(frame.ScanLine(25)[5] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(frame.ScanLine(25)[44] & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(frame.ScanLine(0)[0] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(frame.ScanLine(49)[49] & 0xFFFFFF, 0x0000FFu);
}

TEST(PictureFit, ShrinksByAveragingNotByPickingPixels) {
    // A checkerboard of single pixels shrunk four times: grey everywhere, where nearest
    // neighbour would keep black or white.
    TBitmap picture(256, 192);
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x)
            picture.ScanLine(y)[x] = (x + y) % 2 ? 0xFFFFFF : 0x000000;
    TBitmap frame(64, 48);
    FitPicture(picture.View(), false, 0, TFitMode::Contain, frame.View());
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_LE(Distance(frame.ScanLine(y)[x], 0x808080), 2) << x << "," << y;
}

TEST(PictureFit, ExtremeShrinkKeepsTheColour) {
    TBitmap picture(8000, 12);
    Fill(picture, 0x336699);
    TBitmap frame(16, 16);
    FitPicture(picture.View(), false, 0xFFFFFF, TFitMode::Contain, frame.View());
    // Two rows of 16 from row 6.
    for (int y : {6, 7})
        for (int x = 0; x < 16; ++x)
            EXPECT_LE(Distance(frame.ScanLine(y)[x], 0x336699), 1);
    EXPECT_EQ(frame.ScanLine(5)[8] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(frame.ScanLine(8)[8] & 0xFFFFFF, 0xFFFFFFu);
}

TEST(PictureFit, AlphaIsCompositedOverTheBackground) {
    struct Case {
        TPixel Pixel; // 0xAARRGGBB, straight
        TPixel Want;
    };
    const Case cases[] = {
        {0x00FF0000, 0x2040C0}, // clear: the background, whatever colour it hides
        {0xFFFF0000, 0xFF0000}, // opaque
        {0x80FFFFFF, 0x90A0E0}, // half white over 2040C0
    };
    for (const Case& c : cases) {
        TBitmap picture(64, 48);
        Fill(picture, c.Pixel);
        TBitmap frame(64, 48);
        FitPicture(picture.View(), true, 0x2040C0, TFitMode::Contain, frame.View());
        EXPECT_LE(Distance(frame.ScanLine(20)[30], c.Want), 1) << std::hex << c.Pixel;
    }
}

} // namespace
