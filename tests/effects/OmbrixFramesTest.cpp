// The frame rectangles that the step routines compute, tick by tick, as the step model
// computes them frame by frame.

#include "OmbrixFixture.h"

#include "transitions/StepFrameCases.h"

namespace ombrix::testing {
namespace {

using transitions::testing::FrameCase;
using vcl::TRect;

// The step model's rectangle as the component reports it.
TRect ComponentRect(const transitions::TRect& r) {
    return TRect(r.Left, r.Top, r.Right, r.Bottom);
}

class OmbrixFrames : public OmbrixFixture, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(OmbrixFrames, FollowTheStepRoutine) {
    const FrameCase& c = GetParam();
    Load(c.Width, c.Height);
    Start(c.Effect, c.Rate);
    // Frames[k] is the rectangle left by tick k + 1, so the list's length is also the expected
    // tick count: Busy must hold before each listed tick and have fallen after the last one.
    for (size_t k = 0; k < c.Frames.size(); ++k) {
        ASSERT_TRUE(ombrix->Busy()) << "ended before tick " << k + 1;
        TickOnce();
        EXPECT_EQ(ombrix->FrameRect(), ComponentRect(c.Frames[k])) << "tick " << k + 1;
        // An empty list means the case has no curtain to check; otherwise it is indexed along with
        // Frames and needs an entry for each tick.
        if (!c.Curtains.empty()) {
            EXPECT_EQ(ombrix->CurtainRect(), ComponentRect(c.Curtains[k])) << "tick " << k + 1;
        }
    }
    EXPECT_FALSE(ombrix->Busy());
}

INSTANTIATE_TEST_SUITE_P(Examples, OmbrixFrames,
                         ::testing::ValuesIn(transitions::testing::StepFrameCases()),
                         transitions::testing::FrameCaseName);

TEST_F(OmbrixFixture, RateFiveOnTwoHundredByOneHundredGrowsByFivePercent) {
    Load(200, 100);
    Start(TEffect::ViewExplode, 5);
    TickOnce();
    EXPECT_EQ(ombrix->FrameRect(), TRect(100, 50, 100, 50)) << "the 0 percent frame is empty";
    TickOnce();
    EXPECT_EQ(ombrix->FrameRect(), TRect(95, 47, 105, 52)); // w 10, h 5: the odd row below
    // Halves are cut off, so an odd remainder goes to the right or below: at 15 percent w is 30
    // and h is 15, which gives (85, 42, 115, 57). The loop takes 19 ticks after the two above.
    for (int p = 10; p <= 100; p += 5) {
        TickOnce();
        const int w = p * 2, h = p;
        EXPECT_EQ(ombrix->FrameRect(),
                  TRect((200 - w) / 2, (100 - h) / 2, (200 - w) / 2 + w, (100 - h) / 2 + h))
            << p << " percent";
        EXPECT_TRUE(ombrix->Busy());
    }
    EXPECT_EQ(ombrix->FrameRect(), TRect(0, 0, 200, 100));
    // The full frame does not end the run; one more tick leaves the rectangle alone and drops
    // Busy, hence 2 + 19 + 1 = 22.
    TickOnce();
    EXPECT_EQ(ombrix->FrameRect(), TRect(0, 0, 200, 100));
    EXPECT_FALSE(ombrix->Busy()) << "Busy must fall in the 22nd tick";
    EXPECT_EQ(ticks, 22);
}

// The corner is in the parent's coordinates here, whereas the frames of a run count from the
// component's own corner.
TEST_F(OmbrixFixture, LoadedLeavesAnEmptyFrameAtTheComponentsCorner) {
    EXPECT_EQ(ombrix->FrameRect(), TRect(OmbrixX, OmbrixY, OmbrixX, OmbrixY));
}

} // namespace
} // namespace ombrix::testing
