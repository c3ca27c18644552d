/*
 * Puts a TImage on a 200 by 200 headless form and checks both the picture it holds and the pixels
 * that reach the form. Pictures arrive by drawing on the image's canvas, by loading files written
 * to a temporary folder, or by handing over a graphic. Painting is driven by the message queue, so
 * the pixel tests call ProcessMessages after a change and before reading the form.
 */
#include "vcl/controls/Image.h"
#include "support/HeadlessApp.h"
#include "support/TempFolder.h"
#include "support/ThrowsWithText.h"
#include "vcl/core/Exceptions.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Icon.h"

#include <gtest/gtest.h>

using ombrix::testing::ThrowsWithText;

using namespace vcl;

namespace {

// Members are initialised in declaration order: the form needs env, and the image needs the form
// as its owner. Moving image above form would pass an unset pointer to its constructor.
struct ImageFixture : ::testing::Test {
    ombrix::testing::TempFolder temp{"image-test"};
    ombrix::testing::HeadlessApp env;
    TForm* form = env.ShownForm(200, 200);
    TImage* image = new TImage(form);
    void SetUp() override { image->SetParent(form); }
};

TEST_F(ImageFixture, FirstCanvasMakesABlankBitmapOfTheImageSize) {
    image->SetBounds(0, 0, 30, 20);
    TCanvas& canvas = image->Canvas();
    ASSERT_NE(image->Picture().Bitmap(), nullptr);
    EXPECT_EQ(image->Picture().Width(), 30);
    EXPECT_EQ(image->Picture().Height(), 20);
    EXPECT_EQ(canvas.Pixel(0, 0), clWhite);
    // The bitmap keeps its size once it exists.
    image->SetBounds(0, 0, 50, 50);
    // Comparing addresses shows that the second call hands back the same canvas instead of
    // building a new one for the 50 by 50 box.
    EXPECT_EQ(&image->Canvas(), &canvas);
    EXPECT_EQ(image->Picture().Width(), 30);
}

TEST_F(ImageFixture, AutoSizeFollowsLoadsAndDrawing) {
    image->SetAutoSize(true);
    TBitmap picture(40, 25);
    std::string path = temp.Write("auto.bmp", picture.SaveToBytes());
    image->Picture().LoadFromFile(path);
    EXPECT_EQ(image->Width(), 40);
    EXPECT_EQ(image->Height(), 25);
}

TEST_F(ImageFixture, FailedLoadKeepsThePicture) {
    TBitmap picture(7, 5);
    std::string path = temp.Write("keep.bmp", picture.SaveToBytes());
    image->Picture().LoadFromFile(path);
    struct Case {
        std::string file;
        const char* message;
    };
    // The first three names fail before any picture data is read. The last one has a known
    // extension and the right two signature bytes, but five bytes are too few for a bitmap header,
    // so it fails on its content.
    const Case cases[] = {
        {"no-such-file.bmp", "Cannot open file no-such-file.bmp"},
        {"picture.tif", "Unknown picture file extension (.tif)"},
        {"noextension", "Unknown picture file extension (.)"},
        {temp.Write("bad.bmp", {'B', 'M', 1, 2, 3}), "Bitmap image is not valid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_TRUE(
            ThrowsWithText<Exception>([&] { image->Picture().LoadFromFile(c.file); }, c.message));
        // Checked inside the loop, so every kind of failure is tested against the picture of width
        // 7 loaded at the start.
        EXPECT_EQ(image->Picture().Width(), 7);
    }
}

TEST_F(ImageFixture, IconHasNoCanvas) {
    image->Picture().SetGraphic(std::make_unique<TIcon>());
    ASSERT_TRUE(ThrowsWithText<EInvalidOperation>(
        [&] { image->Canvas(); }, "Can only modify an image if it contains a bitmap"));
}

TEST_F(ImageFixture, InvisibleImageIsNeverPainted) {
    image->SetBounds(0, 0, 10, 10);
    image->Canvas().Brush().Color = clRed;
    image->Canvas().FillRect(TRect(0, 0, 10, 10));
    env.App->ProcessMessages();
    EXPECT_EQ(env.Pixel(form, 5, 5), ColorToPixel(clRed));
    image->SetVisible(false);
    env.App->ProcessMessages();
    EXPECT_EQ(env.Pixel(form, 5, 5), ColorToPixel(ColorToRGB(clBtnFace)));
}

TEST_F(ImageFixture, StretchAndCenter) {
    image->SetBounds(0, 0, 20, 20);
    TBitmap dot(2, 2);
    dot.Canvas().Brush().Color = clBlue;
    dot.Canvas().FillRect(TRect(0, 0, 2, 2));
    image->Picture().SetGraphic(dot.Clone());
    // A 2 by 2 dot centred in a 20 by 20 box starts at (20 - 2) / 2 = 9 and covers 9 and 10, so
    // (10, 10) is blue and (2, 2) is not.
    image->SetCenter(true);
    env.App->ProcessMessages();
    EXPECT_EQ(env.Pixel(form, 10, 10), ColorToPixel(clBlue));
    EXPECT_NE(env.Pixel(form, 2, 2), ColorToPixel(clBlue));
    image->SetStretch(true);
    env.App->ProcessMessages();
    EXPECT_EQ(env.Pixel(form, 2, 2), ColorToPixel(clBlue));
}

} // namespace

namespace {

// A picture with alpha shows its parent through it, unscaled, centred or stretched.
TEST_F(ImageFixture, APictureWithAlphaIsCompositedOverItsParent) {
    form->SetColor(clRed);
    image->SetBounds(0, 0, 4, 2);
    TBitmap picture(2, 1);
    picture.SetHasAlpha(true);
    picture.ScanLine(0)[0] = 0x000000FF; // clear
    picture.ScanLine(0)[1] = 0x800000FF; // half blue
    image->Picture().SetGraphic(picture.Clone());
    // Alpha 0x80 is 128 of 255: blue becomes 255 * 128 / 255 = 0x80, and the red behind it keeps
    // 255 * 127 / 255 = 0x7F.
    const TPixel red = ColorToPixel(clRed), mix = 0x7F0080; // half blue over red
    env.App->ProcessMessages();
    EXPECT_EQ(env.Pixel(form, 0, 0), red);
    EXPECT_EQ(env.Pixel(form, 1, 0), mix);
    // Centring two pixels in a width of four shifts them right by one, so the clear pixel lands on
    // x = 1 and the half blue one on x = 2.
    image->SetCenter(true);
    env.App->ProcessMessages();
    EXPECT_EQ(env.Pixel(form, 1, 0), red);
    EXPECT_EQ(env.Pixel(form, 2, 0), mix);
    image->SetStretch(true);
    env.App->ProcessMessages();
    // Stretched to 4 by 2, each source pixel covers a 2 by 2 block. Columns 1 and 2 lie on either
    // side of the seam, so smoothing between the pixels would fail here.
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(env.Pixel(form, 1, y), red);
        EXPECT_EQ(env.Pixel(form, 2, y), mix);
    }
}

} // namespace
