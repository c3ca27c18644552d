// The platform on a screen of another resolution: pictures and glyphs enlarged by whole
// factors pixel for pixel and resampled at fractional ones, the error box laid out at the
// screen's size.

#include "TestGlyph.h"
#include "support/HeadlessApp.h"
#include "vcl/app/Screen.h"
#include "vcl/controls/BitBtn.h"
#include "vcl/forms/ErrorBox.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Picture.h"

#include <gtest/gtest.h>

using namespace vcl;
using ombrix::testing::MakeGlyph;

namespace {

// width x height pixels, each a different value with the top byte set.
void Fill(TBitmap& bitmap, int width, int height) {
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.ScanLine(y)[x] = 0x80000000u | (y << 8) | x;
}

// By a whole factor every pixel is repeated; by a fraction the picture is resampled to the
// nearest whole size, smoothly: a picture of two colours gains the shades between them.
TEST(HighDensity, PicturesGrowByTheScreensExactFactor) {
    const struct {
        int Ppi, Width, Height;
        bool Exact;
    } cases[] = {{96, 3, 2, true},   {120, 4, 3, false}, {144, 5, 3, false},
                 {168, 5, 4, false}, {192, 6, 4, true},  {288, 9, 6, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Ppi);
        ombrix::testing::HeadlessApp env;
        env.Screen->SetPixelsPerInch(c.Ppi);
        TPicture picture;
        TBitmap& source = picture.NewBitmap(3, 2);
        Fill(source, 3, 2);
        source.SetHasAlpha(true);
        const TGraphic* before = picture.Graphic();
        Screen->ScalePicture(picture);
        if (c.Ppi == 96) {
            EXPECT_EQ(picture.Graphic(), before); // untouched, not even copied
            continue;
        }
        TBitmap* scaled = picture.Bitmap();
        ASSERT_NE(scaled, nullptr);
        ASSERT_EQ(scaled->Width(), c.Width);
        ASSERT_EQ(scaled->Height(), c.Height);
        EXPECT_TRUE(scaled->HasAlpha());
        if (c.Exact) {
            const int k = c.Ppi / 96;
            for (int y = 0; y < scaled->Height(); ++y)
                for (int x = 0; x < scaled->Width(); ++x)
                    ASSERT_EQ(scaled->ScanLine(y)[x], 0x80000000u | ((y / k) << 8) | (x / k))
                        << x << "," << y;
        } else {
            // The corners keep their pixels' colours; the alpha is the source's throughout.
            EXPECT_EQ(scaled->ScanLine(0)[0], 0x80000000u);
            EXPECT_EQ(scaled->ScanLine(c.Height - 1)[c.Width - 1], 0x80000102u);
            for (int y = 0; y < scaled->Height(); ++y)
                for (int x = 0; x < scaled->Width(); ++x)
                    ASSERT_EQ(scaled->ScanLine(y)[x] >> 24, 0x80u) << x << "," << y;
        }
    }
}

TEST(HighDensity, PicturesThatWouldOutgrowTheLimitsStayAsTheyAre) {
    ombrix::testing::HeadlessApp env;
    env.Screen->SetPixelsPerInch(192);
    TPicture empty;
    Screen->ScalePicture(empty);
    EXPECT_EQ(empty.Graphic(), nullptr);
    TPicture wide;
    wide.NewBitmap(20000, 1);
    Screen->ScalePicture(wide); // 40000 pixels would not fit a control's extent
    EXPECT_EQ(wide.Width(), 20000);
}

TEST(HighDensity, ButtonGlyphsAreDrawnEnlargedAndLaidOutAtTheirDrawnSize) {
    for (int ppi : {96, 192, 288}) {
        SCOPED_TRACE(ppi);
        ombrix::testing::HeadlessApp env;
        env.Screen->SetPixelsPerInch(ppi);
        const int k = ppi / 96;
        TForm* form = env.ShownForm(400, 200);
        auto* button = new TBitBtn(form);
        button->SetParent(form);
        button->SetBounds(20, 20, 81 * k, 38 * k);
        MakeGlyph(button->Glyph());
        button->SetNumGlyphs(2);
        button->SetMargin(3);
        env.App->ProcessMessages();
        const TPoint glyph = button->Layout().GlyphPos;
        EXPECT_EQ(glyph.X, 3 * k);
        EXPECT_EQ(glyph.Y, (38 * k - 16 * k + 1) / 2);
        // The red square covers 8k x 8k pixels from 4k in, edges sharp.
        const int x0 = 20 + glyph.X, y0 = 20 + glyph.Y;
        const TPixel red = ColorToPixel(clRed);
        EXPECT_EQ(env.Pixel(form, x0 + 4 * k, y0 + 4 * k), red);
        EXPECT_EQ(env.Pixel(form, x0 + 12 * k - 1, y0 + 12 * k - 1), red);
        EXPECT_NE(env.Pixel(form, x0 + 4 * k - 1, y0 + 4 * k), red);
        EXPECT_NE(env.Pixel(form, x0 + 12 * k, y0 + 12 * k - 1), red);
        // Disabled: the second image, enlarged the same way.
        button->SetEnabled(false);
        env.App->ProcessMessages();
        EXPECT_EQ(env.Pixel(form, x0 + 12 * k - 1, y0 + 4 * k), ColorToPixel(clBlue));
    }
}

// At 144 per inch the 16-pixel glyph is drawn 24 pixels wide, resampled: its olive key stays
// out (the button's face shows there), the red square's middle is red and its edge a blend of
// red and face, never olive.
TEST(HighDensity, ButtonGlyphsAtAFractionalFactorAreResampledWithoutTheirKey) {
    ombrix::testing::HeadlessApp env;
    env.Screen->SetPixelsPerInch(144);
    TForm* form = env.ShownForm(400, 200);
    auto* button = new TBitBtn(form);
    button->SetParent(form);
    button->SetBounds(20, 20, 120, 57);
    MakeGlyph(button->Glyph());
    button->SetNumGlyphs(2);
    button->SetMargin(2);
    env.App->ProcessMessages();
    const TPoint glyph = button->Layout().GlyphPos;
    EXPECT_EQ(glyph.X, 3);
    EXPECT_EQ(glyph.Y, (57 - 24 + 1) / 2);
    const int x0 = 20 + glyph.X, y0 = 20 + glyph.Y;
    const TPixel olive = ColorToPixel(clOlive), face = ResolvePixel(clBtnFace);
    EXPECT_EQ(env.Pixel(form, x0 + 12, y0 + 12), ColorToPixel(clRed));
    EXPECT_EQ(env.Pixel(form, x0 + 1, y0 + 1), face);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_NE(env.Pixel(form, x0 + x, y0 + y), olive) << x << "," << y;
    const TPixel edge = env.Pixel(form, x0 + 6, y0 + 12);
    EXPECT_NE(edge, face);
    EXPECT_NE(edge, ColorToPixel(clRed));
}

TEST(HighDensity, TheErrorBoxIsLaidOutAtTheScreensSize) {
    const std::string text = "Cannot open file skyline.bmp.";
    TRect at96;
    for (int ppi : {96, 192}) {
        SCOPED_TRACE(ppi);
        ombrix::testing::HeadlessApp env;
        env.Screen->SetPixelsPerInch(ppi);
        env.Screen->SetWorkArea(TRect(0, 0, 2560, 1600));
        auto* box = new TErrorBox(env.App.get(), text);
        box->Show();
        env.App->ProcessMessages();
        const TRect client(0, 0, box->ClientWidth(), box->ClientHeight());
        if (ppi == 96) {
            at96 = client;
        } else {
            // Twice the size, within what hinting changes in the width of small text (the box
            // is as wide as its text).
            EXPECT_NEAR(client.Width(), 2 * at96.Width(), at96.Width() / 10);
            EXPECT_NEAR(client.Height(), 2 * at96.Height(), 4);
            EXPECT_EQ(box->OKButton()->Width(), 154);
            EXPECT_EQ(box->OKButton()->Height(), 54);
            EXPECT_EQ(box->Font().Height(), -22);
        }
        // Centred by its client area, which is what shows at Left, Top.
        EXPECT_EQ(box->Left(), (2560 - box->ClientWidth()) / 2);
        EXPECT_EQ(box->Top(), (1600 - box->ClientHeight()) / 2);
        const int ok = box->OKButton()->Left() + box->OKButton()->Width() / 2;
        EXPECT_NEAR(ok, box->ClientWidth() / 2, 1);
        // The stop icon's red fills its centre; its corner is the dialog's face.
        const TPixel red = ColorToPixel(clRed);
        const int s = ppi / 96;
        EXPECT_EQ(env.Pixel(box, 16 * s + 16 * s, 16 * s + 4 * s), red);
        EXPECT_NE(env.Pixel(box, 16 * s + 1, 16 * s + 1), red);
    }
}

} // namespace
