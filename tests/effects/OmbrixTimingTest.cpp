// How many ticks a transition takes, when they come, and what changes of the properties, the
// visibility and Execute do to a running transition.

#include "OmbrixFixture.h"

namespace ombrix::testing {
namespace {

using vcl::TRect;

// Runs transitions on the headless clock and checks tick counts, tick times and end states. A test
// loads pictures of a given size, starts an effect, optionally lets some ticks pass, changes a
// property, and then runs to the end. Progress moves by the rate from 0 to 100, or from 100 to 0
// for the hiding effects, and one more tick finishes the transition. The period is ten
// milliseconds per unit of delay, while tick times are in microseconds. The tick counter covers
// the whole run since Start, so ticks already taken are included in what RunToEnd returns.
TEST_F(OmbrixFixture, EveryEffectAndRateTakesItsNumberOfTicks) {
    Load(8, 6);
    for (int e = 0; e < EffectCount; ++e) {
        const auto effect = static_cast<TEffect>(e);
        for (int rate = 1; rate <= 100; ++rate) {
            Start(effect, rate);
            ASSERT_TRUE(ombrix->Busy());
            // The division drops the remainder. Rate 7 shows 0, 7 and so on to 98, which is 100 /
            // 7 + 1 = 15 ticks, and the final tick makes 16. None has no steps and needs only the
            // final tick.
            const int expected = effect == TEffect::None ? 1 : 100 / rate + 2;
            ASSERT_EQ(RunToEnd(), expected) << EffectName(effect) << " at rate " << rate;
            ASSERT_FALSE(ombrix->Timer()->Running()) << EffectName(effect) << " at rate " << rate;
        }
    }
    const int last = ticks;
    Idle();
    EXPECT_EQ(ticks, last) << "a tick came after the last transition ended";
}

TEST_F(OmbrixFixture, DefaultsTakeTwentyTwoTicksOfFiftyMilliseconds) {
    Load(200, 100);
    ombrix->SetEffect(TEffect::ViewExplode);
    Start();
    EXPECT_EQ(ombrix->Timer()->Interval(), 50);
    EXPECT_EQ(RunToEnd(), 22);
    ASSERT_EQ(tickTimes.size(), 22u);
    // The first tick comes a full period after the start, not at once, and the times are exact
    // multiples: the 22nd is due at 1,100,000 microseconds, with no drift added up.
    for (int k = 0; k < 22; ++k)
        EXPECT_EQ(tickTimes[k] - started, (k + 1) * 50000) << "tick " << k;
    Idle();
    EXPECT_EQ(ticks, 22);
}

TEST_F(OmbrixFixture, ChangingTheDelayChangesThePeriodFromTheNextTickOn) {
    Load(20, 10);
    Start(TEffect::ViewExplode, 5);
    TickTimes(2);
    ombrix->SetEffectDelay(2);
    TickTimes(3);
    // The delay changes right after the tick at 100000. The tick already pending keeps the old 50
    // ms and comes at 150000; from there on the period is 2 x 10 ms.
    const std::vector<vcl::TMicros> expected = {50000, 100000, 150000, 170000, 190000};
    ASSERT_EQ(tickTimes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(tickTimes[i] - started, expected[i]);
    EXPECT_EQ(ombrix->Timer()->Interval(), 20);
}

TEST_F(OmbrixFixture, ExecuteWithDelayZeroOrLessDoesNothing) {
    Load(40, 20);
    for (int delay : {0, -1}) {
        ombrix->SetEffectDelay(delay);
        Start(TEffect::ViewExplode, 5);
        EXPECT_FALSE(ombrix->Busy());
        // 105 is the size a new component has. The loaded picture is 40 wide, so any sizing to the
        // picture would show here.
        EXPECT_EQ(ombrix->Width(), 105) << "the component was resized";
        EXPECT_EQ(Hidden("BGImage")->Picture().Graphic(), nullptr) << "a snapshot was taken";
        EXPECT_FALSE(ombrix->Timer()->Running());
        Idle();
        EXPECT_EQ(ticks, 0);
    }
}

TEST_F(OmbrixFixture, DelayZeroDuringARunEndsItAtTheNextTickWithTheIdlePicture) {
    int painted = 0;
    ombrix->OnPaint = [&](vcl::TObject* sender) {
        EXPECT_EQ(sender, ombrix);
        ++painted;
    };
    for (int delay : {0, -4}) {
        Load(200, 100);
        Start(TEffect::ViewExplode, 5);
        TickTimes(5); // frames at 0 to 20 percent
        ombrix->SetEffectDelay(delay);
        // Paints from the five frames are discarded, so the count below belongs to the ending tick
        // alone.
        painted = 0;
        TickOnce();
        EXPECT_FALSE(ombrix->Busy());
        EXPECT_EQ(painted, 1) << "the refresh did not repaint the idle component";
        // The refresh shows the background, then the picture inside the last frame only.
        const TRect frame(80, 40, 120, 60);
        // At 20 percent the frame measures 40 x 20 of 200 x 100, centred: left (200 - 40) / 2 =
        // 80, top (100 - 20) / 2 = 40. The tick that ends the run does not move it.
        EXPECT_EQ(ombrix->FrameRect(), frame);
        ExpectShown(
            200, 100,
            [&](int x, int y) {
                return frame.Contains(x, y) ? PicturePixel(x, y, FirstPicture) : BackgroundPixel();
            },
            "after the delay became " + std::to_string(delay));
        Idle();
        EXPECT_EQ(ticks, 6);
        // Without a positive delay the next pass's Execute would do nothing, so no run would
        // start.
        ombrix->SetEffectDelay(5);
    }
}

TEST_F(OmbrixFixture, HidingDuringARunEndsItAtTheNextTick) {
    Load(40, 20);
    Start(TEffect::WipeDownRoll, 5);
    TickTimes(3);
    ombrix->Hide();
    // Hiding does not stop the timer by itself; the following tick, the fourth, notices it and
    // ends the run.
    TickOnce();
    EXPECT_FALSE(ombrix->Busy());
    App->ProcessMessages();
    ExpectShown(
        40, 20, [](int, int) { return BackgroundPixel(); }, "hidden");
    Idle();
    EXPECT_EQ(ticks, 4);
}

TEST_F(OmbrixFixture, ExecuteWhileInvisibleResizesAndSnapshotsButDoesNotStart) {
    Load(40, 20);
    ombrix->Hide();
    Start(TEffect::ViewExplode, 5);
    EXPECT_FALSE(ombrix->Busy());
    EXPECT_EQ(ombrix->Width(), 40);
    EXPECT_EQ(ombrix->Height(), 20);
    vcl::TImage* background = Hidden("BGImage");
    ASSERT_NE(background->Picture().Bitmap(), nullptr);
    // The snapshot holds the form's background at this point although nothing was animated:
    // resizing and the snapshot come before the visibility check.
    EXPECT_EQ(background->Canvas().Pixel(3, 3), Background);
    Idle();
    EXPECT_EQ(ticks, 0);
}

TEST_F(OmbrixFixture, RateZeroStallsUntilRaised) {
    struct Case {
        TEffect Effect;
        int Stalled; // progress while stalled
        int TicksAfterRaise;
    };
    // Raised to 50: growing 0, 50, 100, final; shrinking 100, 50, 0, final.
    for (Case c : {Case{TEffect::ViewZoomIn, 0, 4}, Case{TEffect::HideZoomOut, 100, 4},
                   Case{TEffect::SideCurtainRoll, 0, 4}}) {
        Load(40, 20);
        for (int stalledRate : {0, -7}) {
            Start(c.Effect, stalledRate);
            // Forty ticks are well beyond the 22 a default run takes, so a rate of 0 or less
            // really stands still. A negative rate does not run the progress backwards.
            TickTimes(40);
            EXPECT_TRUE(ombrix->Busy()) << EffectName(c.Effect);
            EXPECT_EQ(ombrix->Progress(), c.Stalled) << EffectName(c.Effect);
            ombrix->SetEffectRate(50);
            // RunToEnd reports the ticks since the start; clearing the counter leaves only those
            // after the raise.
            ticks = 0;
            EXPECT_EQ(RunToEnd(), c.TicksAfterRaise) << EffectName(c.Effect);
        }
    }
}

TEST_F(OmbrixFixture, RatesAboveTheRangeActAsOneHundred) {
    Load(40, 20);
    // Three ticks are the start, the other end and the final one. Without the limit, a step of 101
    // would jump past the far end and finish after two.
    for (int rate : {100, 101, 127, 1000}) {
        Start(TEffect::WipeLeftSlide, rate);
        EXPECT_EQ(RunToEnd(), 3) << "rate " << rate;
        Start(TEffect::HideImplode, rate);
        EXPECT_EQ(RunToEnd(), 3) << "rate " << rate;
    }
}

TEST_F(OmbrixFixture, LongDelaysAreClampedToTheSixteenBitInterval) {
    struct Case {
        int Delay;
        uint16_t Interval;
    };
    Load(40, 20);
    // 6554 x 10 is 65540, which would wrap to 4 in sixteen bits, and 70000 x 10 would wrap to
    // 44640. Both stop at 60000 instead, as 6000 does exactly.
    for (Case c : {Case{1, 10}, Case{6000, 60000}, Case{6554, 60000}, Case{70000, 60000}}) {
        ombrix->SetEffectDelay(c.Delay);
        // None ends at its first tick, so the time of that tick is the interval itself.
        Start(TEffect::None, 5);
        EXPECT_EQ(ombrix->Timer()->Interval(), c.Interval) << "delay " << c.Delay;
        EXPECT_EQ(RunToEnd(), 1);
        EXPECT_EQ(tickTimes.at(0) - started, c.Interval * 1000LL) << "delay " << c.Delay;
    }
}

TEST_F(OmbrixFixture, ExecuteDuringARunRenewsThePeriodButGoesOnWithTheProgress) {
    Load(200, 100);
    Start(TEffect::ViewExplode, 5);
    TickTimes(5);
    const TRect frame = ombrix->FrameRect();
    // Five ticks drew 0 to 20; the progress already names the step that the next tick will draw.
    EXPECT_EQ(ombrix->Progress(), 25);
    ombrix->SetEffectDelay(3);
    const vcl::TMicros again = Screen->Now();
    ombrix->Execute();
    EXPECT_TRUE(ombrix->Busy());
    EXPECT_EQ(ombrix->Progress(), 25);
    EXPECT_EQ(ombrix->FrameRect(), frame);
    // The total of 22 includes the five ticks before the second Execute. A restart from 0 would
    // need 22 more.
    EXPECT_EQ(RunToEnd(), 22);
    // Index 5 is the first tick after Execute. Changing the delay alone would have left it on the
    // old 50 ms period; Execute starts a new one of 3 x 10 ms.
    EXPECT_EQ(tickTimes.at(5) - again, 30000) << "the period was not renewed";
}

TEST_F(OmbrixFixture, AValueOutsideTheEnumerationEndsLikeNone) {
    Load(40, 20);
    Start(static_cast<TEffect>(transitions::AllEffectCount), 5);
    EXPECT_EQ(RunToEnd(), 1);
    EXPECT_EQ(ombrix->FrameRect(), TRect(0, 0, 40, 20));
    EXPECT_EQ(Shown(39, 19), PicturePixel(39, 19, FirstPicture));
}

} // namespace
} // namespace ombrix::testing
