// The demonstration on a screen of 192 pixels per inch: twice the size in pixels, text drawn
// at that size, pictures and glyphs doubled pixel for pixel, input where it is clicked.

#include "DemoFixture.h"

#include "elastic/Kalvane.h"
#include "vcl/controls/Memo.h"
#include "vcl/descriptions/FormScaling.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Picture.h"

using namespace vcl;

namespace ombrix::testing {

class HighDensity : public DemoFixture {
protected:
    HighDensity() {
        PixelsPerInch = 192;
        WorkArea = TRect(0, 0, 2560, 1600);
    }
    TPixel At(int x, int y) const { return Env.Screen->PixelAt(Window(), x, y) & 0xFFFFFF; }
};

TEST_F(HighDensity, TheFormsAreTwiceTheirDesignSize) {
    EXPECT_EQ(Form->ClientWidth(), 676);
    EXPECT_EQ(Form->ClientHeight(), 744);
    EXPECT_EQ(Form->PixelsPerInch(), 192);
    EXPECT_EQ(Form->Panel1->Height(), 526);
    EXPECT_EQ(Form->Panel3->Height(), 88);
    EXPECT_EQ(Form->Panel2->Height(), 130);
    EXPECT_EQ(Form->BitBtn2->BoundsRect(), Bounds(438, 16, 210, 54));
    EXPECT_EQ(Form->DelayScroller->BoundsRect(), Bounds(368, 18, 242, 32));
    EXPECT_EQ(Form->Ombrix1->Left(), 96);
    EXPECT_EQ(Form->Ombrix1->Top(), 80);
    // Text in the forms' font is twice as high; the elastic panel's default font as well.
    EXPECT_EQ(FontTextHeight(Form->Font()), 32);
    EXPECT_EQ(FontTextHeight(Form->Panel2->Font()), 32);
    EXPECT_EQ(Forms.AboutBox->ClientWidth(), 596);
    EXPECT_EQ(Forms.AboutBox->ClientHeight(), 624);
}

TEST_F(HighDensity, TheSequenceEndsOnThePictureDoubledPixelForPixel) {
    ShowAndPlay();
    ASSERT_EQ(Runs.size(), 22u);
    EXPECT_EQ(Form->Ombrix1->Width(), 480);
    EXPECT_EQ(Form->Ombrix1->Height(), 360);
    TPicture skyline;
    skyline.LoadFromFile("skyline.bmp");
    TBitmap* picture = skyline.Bitmap();
    ASSERT_NE(picture, nullptr);
    const TPoint origin = Form->Ombrix1->ClientFormOrigin();
    for (int y = 0; y < picture->Height(); y += 7)
        for (int x = 0; x < picture->Width(); x += 5)
            for (int i = 0; i < 4; ++i)
                ASSERT_EQ(At(origin.X + 2 * x + i % 2, origin.Y + 2 * y + i / 2),
                          picture->ScanLine(y)[x] & 0xFFFFFF)
                    << x << "," << y;
}

TEST_F(HighDensity, TextIsDrawnAtTheScaledSizeNotEnlarged) {
    Form->DelayScroller->SetPosition(0); // no animation: the status text is what matters
    ShowAndPlay();
    // The status text in the bottom panel: black ink more than 16 rows high, and its edges
    // anti-aliased at the full resolution, so that not every 2 x 2 block is one colour.
    const TPoint panel = Form->Panel3->ClientFormOrigin();
    const TPixel ink = ResolvePixel(clWindowText) & 0xFFFFFF;
    int top = -1, bottom = -1;
    bool mixedBlock = false;
    for (int y = panel.Y; y < panel.Y + Form->Panel3->Height() - 1; y += 1)
        for (int x = panel.X + 4; x < Form->BitBtn2->Left() - 4; ++x) {
            if (At(x, y) == ink) {
                if (top < 0) top = y;
                bottom = y;
            }
            if (x % 2 == 0 && y % 2 == 0 && (At(x, y) != At(x + 1, y) || At(x, y) != At(x, y + 1)))
                mixedBlock = true;
        }
    ASSERT_GE(top, 0) << "no status text";
    EXPECT_GT(bottom - top + 1, 16);
    EXPECT_TRUE(mixedBlock);
}

TEST_F(HighDensity, AClickOnMoreInfoOpensTheAboutBoxCentred) {
    const TRect button = Form->BitBtn2->BoundsRect();
    const TPoint panel = Form->Panel3->ClientFormOrigin();
    // Near the button's right edge, where it was not at 96 pixels per inch.
    Env.Screen->At(500000, [&] {
        Env.Screen->Click(Window(), panel.X + button.Right - 6, panel.Y + button.Top + 6);
    });
    ShowAndPlay();
    TAboutBox* about = Forms.AboutBox;
    ASSERT_TRUE(about->Visible());
    // Centred by its client area, which is what shows at Left, Top.
    EXPECT_EQ(about->Left(), (2560 - about->ClientWidth()) / 2);
    EXPECT_EQ(about->Top(), (1600 - about->ClientHeight()) / 2);
    const auto* window = Env.Screen->Find(about->WindowId());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Params.ClientWidth, 596);
    EXPECT_EQ(window->Params.ClientHeight, 624);
    // The memo's scroll bar is as wide as the main window's are tall: doubled.
    ASSERT_EQ(about->Memo1->ControlCount(), 1);
    const TControl* bar = about->Memo1->Controls(0);
    EXPECT_EQ(bar->Width(), 32);
    EXPECT_EQ(Form->DelayScroller->Height(), 32);
}

// Fractional scales: the layout follows exactly (the System cell is 20 and 24 pixels), each
// value rounded, and so do the pictures, resampled to the nearest whole size.
struct ScaleCase {
    int Ppi, ClientWidth, ClientHeight, PictureWidth;
};

class FractionalScale : public DemoFixture, public ::testing::WithParamInterface<ScaleCase> {
protected:
    FractionalScale() { PixelsPerInch = GetParam().Ppi; }
};

TEST_P(FractionalScale, TheLayoutAndThePicturesScaleByTheFactor) {
    const ScaleCase& c = GetParam();
    EXPECT_EQ(Form->ClientWidth(), c.ClientWidth);
    EXPECT_EQ(Form->ClientHeight(), c.ClientHeight);
    ShowAndPlay();
    EXPECT_EQ(Form->Ombrix1->Width(), c.PictureWidth); // skyline.bmp is 240 x 180
    // The picture stays inside the picture panel.
    EXPECT_LE(Form->Ombrix1->BoundsRect().Right, Form->Panel1->ClientWidth());
    EXPECT_LE(Form->Ombrix1->BoundsRect().Bottom, Form->Panel1->ClientHeight());
}

INSTANTIATE_TEST_SUITE_P(Scales, FractionalScale,
                         ::testing::Values(ScaleCase{120, 423, 465, 300},
                                           ScaleCase{144, 507, 558, 360},
                                           ScaleCase{168, 592, 651, 420}),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) {
                             return "Ppi" + std::to_string(info.param.Ppi);
                         });

} // namespace ombrix::testing
