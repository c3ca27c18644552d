// The step model without any platform: frame counts, the rectangles of every step routine tick
// by tick, and the stepper's rate read afresh at every tick.

#include "StepFrameCases.h"
#include "TestPicture.h"

namespace ombrix::transitions::testing {
namespace {

class StepFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(StepFrames, FollowTheStepRoutine) {
    const FrameCase& c = GetParam();
    const TStepModel model(c.Effect, c.Width, c.Height, c.Rate);
    // Stops on a wrong count, since the loop below runs to the model's count and indexes the table
    // with it.
    ASSERT_EQ(model.FrameCount(), static_cast<int>(c.Frames.size()));
    for (int k = 0; k < model.FrameCount(); ++k) {
        const TStep step = model.Step(k);
        EXPECT_EQ(step.FrameRect, c.Frames[k]) << "frame " << k;
        if (!c.Curtains.empty()) {
            EXPECT_EQ(step.CurtainRect, c.Curtains[k]) << "frame " << k;
        }
        EXPECT_EQ(step.Final, k == model.FrameCount() - 1) << "frame " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, StepFrames, ::testing::ValuesIn(StepFrameCases()),
                         FrameCaseName);

// Every effect at every rate: 100 div rate + 2 frames (None one), the rectangles inside the
// picture, the final one whole (or collapsed for Hide, whose parent then repaints), and the
// growing and shrinking frames nested in the order they come.
TEST(StepModel, EveryEffectAtEveryRateEndsAsTheComponentDoes) {
    // Small and odd sizes bring out the rounding: 1 div 2 is 0, so a 1 x 1 picture has empty
    // frames before it appears.
    for (const auto& [w, h] : {std::pair{1, 1}, {2, 3}, {31, 17}, {200, 100}})
        for (int e = 0; e < EffectCount; ++e)
            for (int rate = 1; rate <= 100; ++rate) {
                const auto effect = static_cast<TEffect>(e);
                const TFamily family = FamilyOf(effect);
                const TStepModel model(effect, w, h, rate);
                // The division drops the remainder: rate 1 gives 102 frames, rate 30 gives 5, and
                // rates from 51 to 100 give 3.
                const int n = family == TFamily::None ? 1 : 100 / rate + 2;
                ASSERT_EQ(model.FrameCount(), n) << EffectLabel(e) << " at " << rate;
                ASSERT_EQ(TStepModel::FrameCount(effect, rate), n);
                TRect before;
                for (int k = 0; k < n; ++k) {
                    const TStep step = model.Step(k);
                    const TRect r = step.FrameRect;
                    ASSERT_EQ(step.Final, k == n - 1) << EffectLabel(e) << " frame " << k;
                    ASSERT_TRUE(r.Left >= 0 && r.Top >= 0 && r.Right <= w && r.Bottom <= h &&
                                r.Left <= r.Right && r.Top <= r.Bottom)
                        << EffectLabel(e) << " frame " << k;
                    // An empty earlier frame is passed over, as it has no area for the next one to
                    // contain; a growing 200 x 100 picture starts from {100, 50, 100, 50}.
                    if (k > 0 && family == TFamily::View && !before.IsEmpty()) {
                        ASSERT_EQ(Intersect(r, before), before) << "grows: frame " << k;
                    }
                    // Nesting runs the other way here, so the new frame must lie inside the
                    // earlier one. The collapsed final frame and other empty ones have no area to
                    // compare.
                    if (k > 0 && family == TFamily::Hide && !step.Final && !r.IsEmpty()) {
                        ASSERT_EQ(Intersect(r, before), r) << "shrinks: frame " << k;
                    }
                    before = r;
                }
                const TStep last = model.Step(n - 1);
                ASSERT_EQ(last.Repaint, family == TFamily::Hide);
                if (family != TFamily::Hide) {
                    ASSERT_EQ(last.FrameRect, (TRect{0, 0, w, h}));
                }
                // Progress goes from 0 at the first frame to 1 at the last; None's single frame is
                // both, and has to report 1.
                ASSERT_EQ(model.Progress(0), n == 1 ? 1.0 : 0.0);
                ASSERT_EQ(model.Progress(n - 1), 1.0);
            }
}

TEST(StepModel, AHideEffectsFirstFrameCopiesWithThePreviousRectangle) {
    // After a Hide effect the rectangle is empty: HideImplode shows only the snapshot,
    // HideZoomIn and HideZoomOut draw nothing.
    const TRect collapsed{90, 45, 90, 45};
    // The optional last argument is the rectangle left by the previous transition. Step 0 of a
    // Hide effect copies into that rectangle, so an empty one leaves no picture to draw.
    const TStep implode = TStepModel(TEffect::HideImplode, 200, 100, 30, collapsed).Step(0);
    ASSERT_EQ(implode.CopyCount, 1);
    EXPECT_EQ(implode.Copies[0], (TCopy{TSource::Snapshot, {0, 0, 200, 100}, {0, 0, 200, 100}}));
    EXPECT_EQ(TStepModel(TEffect::HideZoomIn, 200, 100, 30, collapsed).Step(0).CopyCount, 0);
    EXPECT_EQ(TStepModel(TEffect::HideZoomOut, 200, 100, 30, collapsed).Step(0).CopyCount, 0);
    // By default the whole picture: the picture itself, then its shrinking frames.
    const TStep zoomIn = TStepModel(TEffect::HideZoomIn, 200, 100, 30).Step(0);
    ASSERT_EQ(zoomIn.CopyCount, 1);
    EXPECT_EQ(zoomIn.Copies[0], (TCopy{TSource::Picture, {0, 0, 200, 100}, {0, 0, 200, 100}}));
    EXPECT_EQ(zoomIn.FrameRect, (TRect{0, 0, 200, 100}));
    // A larger previous picture's rectangle reaches outside this one.
    const TStep larger = TStepModel(TEffect::HideZoomOut, 31, 17, 25, TRect{0, 0, 40, 20}).Step(0);
    // The 31 x 17 picture is stretched to 40 x 20 and the destination is left unclipped, so
    // whoever draws the copy has to cut off 9 columns and 3 rows.
    ASSERT_EQ(larger.CopyCount, 1);
    EXPECT_EQ(larger.Copies[0], (TCopy{TSource::Picture, {0, 0, 31, 17}, {0, 0, 40, 20}}));
}

TEST(StepModel, WipeRightRollMovesTheEdgeByTheRateOfTheWidth) {
    const TStepModel model(TEffect::WipeRightRoll, 1000, 800, 10);
    ASSERT_EQ(model.FrameCount(), 12);
    // Frames 0 to 10 show 0 to 100 percent in tens; frame 11 is the final one, checked below
    // through its copy.
    for (int k = 0; k <= 10; ++k) {
        const TStep step = model.Step(k);
        EXPECT_EQ(step.FrameRect, (TRect{0, 0, 100 * k, 800}));
        EXPECT_EQ(step.Percent, 10 * k);
    }
    EXPECT_EQ(model.Step(11).CopyList()[0].Dest, (TRect{0, 0, 1000, 800}));
}

TEST(StepModel, BadArgumentsAreRefusedWithTheirReason) {
    // 20000 x 20000 keeps both sides within the limit and fails on its 400,000,000 pixels, while
    // 40000 x 10 fails on one side alone.
    const struct {
        int Width, Height, Rate;
        const char* Text;
    } cases[] = {
        {0, 10, 5, "the size 0x10 is not positive"},
        {10, -1, 5, "the size 10x-1 is not positive"},
        {40000, 10, 5, "the size 40000x10 is too large"},
        {20000, 20000, 5, "the size 20000x20000 is too large"},
        {10, 10, 0, "the rate 0 is outside 1..100"},
        {10, 10, 101, "the rate 101 is outside 1..100"},
    };
    for (const auto& c : cases) {
        try {
            TStepModel(TEffect::ViewExplode, c.Width, c.Height, c.Rate);
            ADD_FAILURE() << c.Text << ": accepted";
        } catch (const ETransitionError& e) {
            // Compares the beginning only, because the text for a size that is too large goes on
            // to state the limits.
            EXPECT_TRUE(std::string(e.what()).starts_with(c.Text)) << e.what();
        }
    }
    // Rate 50 gives 100 div 50 + 2 = 4 frames, so 4 is the first index past the end.
    const TStepModel model(TEffect::ViewExplode, 10, 10, 50);
    EXPECT_THROW(model.Step(4), ETransitionError);
    EXPECT_THROW(model.Step(-1), ETransitionError);
}

TEST(Stepper, TheRateIsReadAtEveryTickAndRateZeroNeverEnds) {
    TStepper stepper(200, 100);
    // A tick draws at the progress reached so far and then adds its rate. This one draws at 0
    // percent and moves to 10; the next draws at 10 and moves to 50.
    EXPECT_EQ(stepper.Tick(TEffect::ViewExplode, 10).FrameRect, (TRect{100, 50, 100, 50}));
    EXPECT_EQ(stepper.Tick(TEffect::ViewExplode, 40).FrameRect, (TRect{90, 45, 110, 55}));
    // 50 percent now, held there by rate 0 for as long as it stays 0.
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(stepper.Tick(TEffect::ViewExplode, 0).FrameRect, (TRect{50, 25, 150, 75}));
    EXPECT_TRUE(stepper.Running());
    // The tick still draws at 50 percent; its rate of 500 counts as 100, which takes the progress
    // to 150. Being past 100, that makes the following tick the final one, whatever its rate.
    EXPECT_EQ(stepper.Tick(TEffect::ViewExplode, 500).Percent, 50) << "a rate held within 100";
    EXPECT_EQ(stepper.Progress(), 150);
    const TStep last = stepper.Tick(TEffect::ViewExplode, 5);
    EXPECT_TRUE(last.Final);
    EXPECT_FALSE(stepper.Running());
    // The next Hide starts from the whole picture the View left.
    const TStep hide = stepper.Tick(TEffect::HideZoomIn, 50);
    EXPECT_EQ(hide.Copies[0].SourceRect, (TRect{0, 0, 200, 100}));
}

TEST(Stepper, FinishEndsWhereItStandsAndAValueOutsideTheListPlaysAsNone) {
    TStepper stepper(20, 10);
    // The two ticks draw at 0 and 25 percent, so the left edge stands at 20 - 5 = 15. Finish keeps
    // that rectangle rather than completing the picture.
    stepper.Tick(TEffect::WipeLeftRoll, 25);
    stepper.Tick(TEffect::WipeLeftRoll, 25);
    stepper.Finish();
    EXPECT_FALSE(stepper.Running());
    EXPECT_EQ(stepper.FrameRect(), (TRect{15, 0, 20, 10}));
    const TStep none = stepper.Tick(static_cast<TEffect>(EffectCount + 3), 25);
    EXPECT_TRUE(none.Final);
    EXPECT_EQ(none.FrameRect, (TRect{0, 0, 20, 10}));
    EXPECT_THROW(TStepper(-1, 5), ETransitionError);
    EXPECT_THROW(TStepper(5, MaxSide + 1), ETransitionError);
}

// Last ends a transition, begun or not, on the frame its own last tick ends on: the whole
// picture copied whole (None's cut too), or for a Hide effect the parent's repaint; the next
// tick begins a new transition.
TEST(Stepper, LastEndsOnTheFrameTheLastTickEndsOn) {
    for (int e = 0; e < EffectCount; ++e) {
        const auto effect = static_cast<TEffect>(e);
        const bool hide = FamilyOf(effect) == TFamily::Hide;
        for (int ticks : {0, 2}) {
            SCOPED_TRACE(std::string(EffectName(effect)) + " after " + std::to_string(ticks));
            // One stepper runs to its own end while the other is cut short after 0 or 2 ticks, so
            // that their final steps can be compared.
            TStepper natural(20, 10), stopped(20, 10);
            TStep end;
            for (int k = 0; k < ticks; ++k)
                stopped.Tick(effect, 30);
            for (end = natural.Tick(effect, 30); !end.Final;)
                end = natural.Tick(effect, 30);
            // Has to be read before Last, which replaces the stepper's rectangle with the final
            // one.
            const TRect before = stopped.FrameRect();
            const TStep last = stopped.Last(effect);
            EXPECT_TRUE(last.Final);
            EXPECT_FALSE(stopped.Running());
            EXPECT_EQ(last.Repaint, hide);
            // A Hide collapses onto the top left corner of wherever it stood, which depends on the
            // ticks played, so its rectangle is checked against before and not against the natural
            // end.
            if (hide) {
                EXPECT_EQ(last.CopyCount, 0);
                EXPECT_EQ(last.FrameRect,
                          (TRect{before.Left, before.Top, before.Left, before.Top}));
            } else {
                EXPECT_EQ(last.FrameRect, end.FrameRect);
                ASSERT_EQ(last.CopyCount, 1);
                // The natural final step may hold several copies; Last gives just the closing one,
                // which covers the whole picture.
                EXPECT_EQ(last.Copies[0], end.Copies[end.CopyCount - 1]);
                EXPECT_EQ(last.Copies[0].Dest, (TRect{0, 0, 20, 10}));
            }
            EXPECT_EQ(stopped.FrameRect(), last.FrameRect);
            // The first tick of a new transition is not final, except for None, whose single frame
            // is. This shows that nothing of the stopped transition carries over.
            EXPECT_EQ(stopped.Tick(effect, 30).Final, effect == TEffect::None);
        }
    }
}

TEST(Stepper, CurtainsStartFromTheAreasFarSide) {
    TStepper stepper(20, 10);
    // The area is wider than the 20 pixel picture. At 50 percent a curtain is 10 * 50 div 100 = 5
    // wide, so the right one spans 25..30, measured from the area's edge; from the picture's edge
    // it would be 15..20.
    stepper.SetAreaSize(30, 10);
    stepper.Tick(TEffect::SideCurtainRoll, 50);
    const TStep half = stepper.Tick(TEffect::SideCurtainRoll, 50);
    EXPECT_EQ(half.FrameRect, (TRect{0, 0, 5, 10}));
    EXPECT_EQ(half.CurtainRect, (TRect{25, 0, 30, 10}));
}

} // namespace
} // namespace ombrix::transitions::testing
