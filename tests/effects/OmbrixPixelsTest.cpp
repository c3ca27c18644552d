// What the window shows: the copies of each kind of effect with the platform's nearest-neighbour
// mapping, the Hide effects over their snapshot, and the component's painting.

#include "OmbrixFixture.h"

namespace ombrix::testing {
namespace {

using vcl::TPixel;
using vcl::TRect;

// Wraps the first picture in a plain (x, y) function, so that it can be handed straight to
// ExpectShown as well as called from the lambdas below.
TPixel Pic(int x, int y) {
    return PicturePixel(x, y, FirstPicture);
}
// The colour expected wherever nothing has been drawn, or where the parent has repainted over the
// component.
TPixel Bg() {
    return vcl::ColorToPixel(vcl::clTeal);
}

// Ticks is how many ticks run after Start, and so decides which frame is compared. Expected is a
// plain function pointer, so the lambdas in the table cannot capture and must spell out their
// sizes.
struct PixelCase {
    const char* Label;
    TEffect Effect;
    int Width, Height, Rate, Ticks;
    TPixel (*Expected)(int x, int y);
};

// 40 x 20 at rate 50: the second tick draws the 50 percent frame.
const PixelCase Cases[] = {
    {"explode: unscaled centre", TEffect::ViewExplode, 40, 20, 50, 2,
     [](int x, int y) { return TRect(10, 5, 30, 15).Contains(x, y) ? Pic(x, y) : Bg(); }},
    {"roll left: unscaled right half", TEffect::WipeLeftRoll, 40, 20, 50, 2,
     [](int x, int y) { return x >= 20 ? Pic(x, y) : Bg(); }},
    {"slide right: squeezed into the left half", TEffect::WipeRightSlide, 40, 20, 50, 2,
     [](int x, int y) { return x < 20 ? Pic(Nearest(x, 40, 20), y) : Bg(); }},
    {"zoom in: squeezed into the centre", TEffect::ViewZoomIn, 40, 20, 50, 2,
     [](int x, int y) {
         // Nearest is given the offset inside the drawn rectangle, then the source length, then
         // the drawn length. At 50 percent a 40 x 20 picture gets the 20 x 10 frame at (10, 5), so
         // its 40 columns are squeezed into columns 10 to 29 and its 20 rows into rows 5 to 14.
         // The stretching cases pass the shorter length first.
         return TRect(10, 5, 30, 15).Contains(x, y)
                    ? Pic(Nearest(x - 10, 40, 20), Nearest(y - 5, 20, 10))
                    : Bg();
     }},
    {"slide up: squeezed into the bottom half", TEffect::WipeUpSlide, 40, 20, 50, 2,
     [](int x, int y) { return y >= 10 ? Pic(x, Nearest(y - 10, 20, 10)) : Bg(); }},
    {"stretch right: the right half stretched", TEffect::WipeRightStretch, 40, 20, 50, 2,
     [](int x, int y) { return Pic(20 + Nearest(x, 20, 40), y); }},
    {"zoom out: the centre stretched", TEffect::ViewZoomOut, 40, 20, 50, 2,
     [](int x, int y) { return Pic(10 + Nearest(x, 20, 40), 5 + Nearest(y, 10, 20)); }},
    {"stretch down: the bottom half stretched", TEffect::WipeDownStretch, 40, 20, 50, 2,
     [](int x, int y) { return Pic(x, 10 + Nearest(y, 10, 20)); }},
    {"stretch right at 0 percent draws nothing", TEffect::WipeRightStretch, 40, 20, 50, 1,
     [](int, int) { return Bg(); }},
    {"vertical curtains at 50 percent", TEffect::VertCurtainRoll, 40, 20, 50, 2,
     [](int x, int y) { return y < 5 || y >= 15 ? Pic(x, y) : Bg(); }},
    {"side curtains leave the odd middle column", TEffect::SideCurtainRoll, 101, 10, 50, 3,
     [](int x, int y) { return x == 50 ? Bg() : Pic(x, y); }},
    {"side curtains' final frame covers it", TEffect::SideCurtainRoll, 101, 10, 50, 4,
     [](int x, int y) { return Pic(x, y); }},
    {"none: the whole picture at once", TEffect::None, 40, 20, 50, 1,
     [](int x, int y) { return Pic(x, y); }},
};

// GoogleTest finds this overload through the argument's namespace and prints the label when a case
// fails, instead of the bytes of the struct.
void PrintTo(const PixelCase& c, std::ostream* os) {
    *os << c.Label;
}

class OmbrixPixels : public OmbrixFixture, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(OmbrixPixels, ShowTheFrame) {
    const PixelCase& c = GetParam();
    Load(c.Width, c.Height);
    Start(c.Effect, c.Rate);
    // The transition is left standing after these ticks. At rate 50 tick 1 is 0 percent, tick 2 is
    // 50 and tick 3 is 100. Side curtains on 101 columns need a fourth: two curtains of 101 / 2 =
    // 50 columns leave column 50 bare.
    TickTimes(c.Ticks);
    ExpectShown(c.Width, c.Height, c.Expected, c.Label);
}

INSTANTIATE_TEST_SUITE_P(Copies, OmbrixPixels, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<PixelCase>& info) {
                             // GoogleTest wants unique names made of letters, digits and
                             // underscores. "explode: unscaled centre" becomes
                             // explode__unscaled_centre, so two labels differing in punctuation
                             // alone would clash.
                             std::string name = info.param.Label;
                             // The cast to unsigned char matters because std::isalnum is undefined
                             // for negative char values.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TPixel Second(int x, int y) {
    return PicturePixel(x, y, SecondPicture);
}

// At rate 50 the four ticks show the picture unchanged, then 100 percent, 50 percent, and the end
// with the parent's repaint. The first picture comes back around the shrinking frame because the
// snapshot holds what was on the screen before Execute.
TEST_F(OmbrixFixture, ImplodeAfterExplodeShowsTheNewPictureThenShrinksOverTheSnapshot) {
    Load(40, 20);
    Start(TEffect::ViewExplode, 50);
    RunToEnd();
    Load(40, 20, SecondPicture);
    Start(TEffect::HideImplode, 50);
    // No tick has run yet, so the pixels compared next were put there by starting the effect.
    App->PresentAll();
    ExpectShown(40, 20, Second, "Execute shows the new picture at once");
    TickOnce();
    ExpectShown(40, 20, Second, "first tick");
    TickOnce();
    ExpectShown(40, 20, Second, "100 percent");
    TickOnce();
    ExpectShown(
        40, 20,
        [](int x, int y) { return TRect(10, 5, 30, 15).Contains(x, y) ? Second(x, y) : Pic(x, y); },
        "50 percent over the snapshot of the old picture");
    TickOnce();
    EXPECT_FALSE(ombrix->Busy());
    ExpectShown(
        40, 20, [](int, int) { return Bg(); }, "the parent repainted");
    // The frame has shrunk to an empty rectangle at the centre of 40 x 20, which is (20, 10).
    EXPECT_EQ(ombrix->FrameRect(), TRect(20, 10, 20, 10));
}

struct SizeChange {
    const char* Label;
    int FirstWidth, FirstHeight, SecondWidth, SecondHeight;
};

void PrintTo(const SizeChange& c, std::ostream* os) {
    *os << c.Label;
}

class OmbrixSizeChange : public OmbrixFixture, public ::testing::WithParamInterface<SizeChange> {};

// The snapshot takes the new size at Execute, so the frames show exactly what the window
// showed before: the first picture where it stood, the background beside it.
TEST_P(OmbrixSizeChange, ImplodeShrinksOverExactlyWhatWasShown) {
    const SizeChange& c = GetParam();
    Load(c.FirstWidth, c.FirstHeight);
    Start(TEffect::ViewExplode, 50);
    RunToEnd();
    Load(c.SecondWidth, c.SecondHeight, SecondPicture);
    Start(TEffect::HideImplode, 50);
    vcl::TBitmap* snapshot = Hidden("BGImage")->Picture().Bitmap();
    // An ASSERT, since the pointer is dereferenced right below.
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(snapshot->Width(), c.SecondWidth);
    EXPECT_EQ(snapshot->Height(), c.SecondHeight);
    const TRect first(0, 0, c.FirstWidth, c.FirstHeight);
    // In the "Smaller" case the first picture covers the whole compared area, so the background
    // branch matters for "Larger" alone.
    auto before = [&](int x, int y) { return first.Contains(x, y) ? Pic(x, y) : Bg(); };
    TickOnce();
    ExpectShown(
        c.SecondWidth, c.SecondHeight,
        [&](int x, int y) { return first.Contains(x, y) ? Second(x, y) : before(x, y); },
        "first tick: the new picture in the rectangle the old one left");
    TickTimes(2);
    // The third tick in all is the 50 percent frame. For 60 x 32 it is (15, 8, 45, 24), which
    // reaches past the first picture's 40 columns: there the second picture must show where the
    // snapshot holds background.
    const TRect half(c.SecondWidth / 4, c.SecondHeight / 4, c.SecondWidth / 4 + c.SecondWidth / 2,
                     c.SecondHeight / 4 + c.SecondHeight / 2);
    ExpectShown(
        c.SecondWidth, c.SecondHeight,
        [&](int x, int y) { return half.Contains(x, y) ? Second(x, y) : before(x, y); },
        "50 percent over the snapshot");
}

INSTANTIATE_TEST_SUITE_P(BothWays, OmbrixSizeChange,
                         ::testing::Values(SizeChange{"Larger", 40, 20, 60, 32},
                                           SizeChange{"Smaller", 60, 32, 40, 20}),
                         [](const ::testing::TestParamInfo<SizeChange>& info) {
                             return std::string(info.param.Label);
                         });

TEST_F(OmbrixFixture, HideZoomOutLeavesTheLargerFramesAround) {
    Load(40, 20);
    Start(TEffect::ViewExplode, 100);
    RunToEnd();
    Start(TEffect::HideZoomOut, 50);
    // No new picture was loaded, so picture and snapshot look alike. What surrounds the 50 percent
    // frame is therefore the unscaled picture.
    TickTimes(3);
    ExpectShown(
        40, 20,
        [](int x, int y) {
            return TRect(10, 5, 30, 15).Contains(x, y)
                       ? Pic(Nearest(x - 10, 40, 20), Nearest(y - 5, 20, 10))
                       : Pic(x, y);
        },
        "the picture squeezed into the 50 percent frame");
}

TEST_F(OmbrixFixture, HideZoomInMagnifiesTheShrinkingCentre) {
    Load(40, 20);
    Start(TEffect::ViewExplode, 100);
    RunToEnd();
    Start(TEffect::HideZoomIn, 50);
    TickTimes(3);
    // The reverse of the squeeze above: the 20 x 10 centre starting at (10, 5) is stretched over
    // the full 40 x 20.
    ExpectShown(
        40, 20, [](int x, int y) { return Pic(10 + Nearest(x, 20, 40), 5 + Nearest(y, 10, 20)); },
        "the 50 percent frame stretched");
}

TEST_F(OmbrixFixture, AfterAHideEffectTheIdleComponentDrawsNothingButKeepsItsPicture) {
    int painted = 0;
    ombrix->OnPaint = [&](vcl::TObject*) { ++painted; };
    Load(40, 20);
    Start(TEffect::HideZoomIn, 25);
    RunToEnd();
    Repaint();
    ExpectShown(
        40, 20, [](int, int) { return Bg(); }, "idle after a Hide effect");
    // The counter is not reset after RunToEnd, so paints from the run may be included and no exact
    // number is expected.
    EXPECT_GE(painted, 1) << "OnPaint must still fire";
    ASSERT_NE(Hidden("Image")->Picture().Bitmap(), nullptr);
    // ScanLine takes the row first, so row 7, column 9 is Pic(9, 7).
    EXPECT_EQ(Hidden("Image")->Picture().Bitmap()->ScanLine(7)[9], Pic(9, 7));
}

TEST_F(OmbrixFixture, AHideEffectAfterAHideEffectStartsFromAnEmptyFrame) {
    Load(40, 20);
    Start(TEffect::HideImplode, 50);
    RunToEnd();
    // Something on the screen under the component, so that the snapshot can be told apart.
    ombrix->Canvas().Brush().Color = vcl::clRed;
    ombrix->Canvas().FillRect(TRect(0, 0, 40, 20));
    const TPixel red = vcl::ColorToPixel(vcl::clRed);
    // The red must be on the canvas before this call, because the snapshot is taken when the
    // effect starts.
    Start(TEffect::HideImplode, 50);
    TickOnce();
    ExpectShown(
        40, 20, [&](int, int) { return red; }, "implode shows only the snapshot");

    for (TEffect effect : {TEffect::HideZoomIn, TEffect::HideZoomOut}) {
        // Ends the effect left running by the code before the loop or by the previous turn. The
        // end repaints the parent, so the red has to be filled in again before the next snapshot.
        RunToEnd();
        ombrix->Canvas().FillRect(TRect(0, 0, 40, 20));
        Start(effect, 50);
        TickOnce();
        ExpectShown(
            40, 20, [&](int, int) { return red; },
            std::string(EffectName(effect)) + " draws nothing at first");
    }
}

TEST_F(OmbrixFixture, PaintDrawsNothingWhileRunningAndTheFrameWhenIdle) {
    int ownPaints = 0, boxPaints = 0;
    ombrix->OnPaint = [&](vcl::TObject*) { ++ownPaints; };
    // TOmbrix has an OnPaint of its own that hides the paint box's; the cast reaches the inherited
    // one, so the two can be counted apart.
    static_cast<vcl::TPaintBox*>(ombrix)->OnPaint = [&](vcl::TObject*) { ++boxPaints; };
    Load(40, 20);
    Start(TEffect::WipeDownRoll, 25);
    TickTimes(3);
    Repaint();
    // Three ticks have already drawn part of the picture, yet after the repaint the area is plain
    // background: painting leaves the drawing to the next tick.
    ExpectShown(
        40, 20, [](int, int) { return Bg(); }, "running");
    EXPECT_EQ(ownPaints, 0);
    RunToEnd();
    // Drops any calls made while the transition was ending, so that exactly one can be expected
    // from the repaint.
    ownPaints = 0;
    Repaint();
    ExpectShown(40, 20, Pic, "idle");
    EXPECT_EQ(ownPaints, 1);
    EXPECT_EQ(boxPaints, 0) << "the paint box's own OnPaint fired from the idle paint";
}

TEST_F(OmbrixFixture, WithoutAPictureTheStandardPaintingRunsAndOnlyThePaintBoxEventFires) {
    int ownPaints = 0, boxPaints = 0;
    ombrix->OnPaint = [&](vcl::TObject*) { ++ownPaints; };
    static_cast<vcl::TPaintBox*>(ombrix)->OnPaint = [&](vcl::TObject*) { ++boxPaints; };
    // No picture is loaded in this test. Left 30, top 20, width 50 and height 40 give the
    // rectangle (30, 20, 80, 60) expected of both hidden images.
    ombrix->SetBounds(30, 20, 50, 40);
    Repaint();
    EXPECT_EQ(ownPaints, 0);
    EXPECT_EQ(boxPaints, 1);
    EXPECT_EQ(Hidden("BGImage")->BoundsRect(), TRect(30, 20, 80, 60))
        << "the standard painting gives the images the component's bounds";
    EXPECT_EQ(Hidden("Image")->BoundsRect(), TRect(30, 20, 80, 60));
}

TEST_F(OmbrixFixture, AtDesignTimeTheDashedOutlineShowsAndNeverThePicture) {
    int ownPaints = 0;
    ombrix->OnPaint = [&](vcl::TObject*) { ++ownPaints; };
    Load(40, 20);
    // None shows the whole picture at its first tick, so an idle component with a picture is what
    // gets switched to design time.
    Start(TEffect::None, 5);
    RunToEnd();
    ombrix->SetDesigning(true);
    Repaint();
    const TPixel black = vcl::ColorToPixel(vcl::clBlack);
    EXPECT_EQ(Shown(0, 0), black);
    EXPECT_EQ(Shown(1, 0), black);
    EXPECT_EQ(Shown(2, 0), Bg());
    EXPECT_EQ(Shown(0, 4), black);
    EXPECT_EQ(Shown(39, 8), black);
    // Checks the inside of the outline, 38 x 18 pixels. ASSERT stops at the first wrong pixel
    // instead of reporting up to 684 of them.
    for (int y = 1; y < 19; ++y)
        for (int x = 1; x < 39; ++x)
            ASSERT_EQ(Shown(x, y), Bg()) << x << ", " << y;
    EXPECT_EQ(ownPaints, 0);
}

} // namespace
} // namespace ombrix::testing
