// Any progress: exactly the step model's frame wherever the progress falls on a frame, the from
// picture at 0 and the to picture at 1, any number of frames from 0 to 1, and in between
// frames that cover the area once and move one way only.

#include "TestPicture.h"

#include <cmath>

namespace ombrix::transitions::testing {
namespace {

constexpr int W = 31, H = 17;

class AnyProgress : public ::testing::TestWithParam<int> {
protected:
    TEffect Effect() const { return static_cast<TEffect>(GetParam()); }
    const TTestPicture From = TTestPicture::Numbered(W, H, FromSeed);
    const TTestPicture To = TTestPicture::Numbered(W, H, ToSeed);
};

TEST_P(AnyProgress, AtAFramesProgressIsThatFrame) {
    for (int rate : {1, 7, 30, 100})
        for (TAlpha alpha : {TAlpha::Copy, TAlpha::Composite}) {
            TTransition t(Effect(), W, H, rate);
            t.SetAlpha(alpha);
            for (int k = 0; k < t.FrameCount(); ++k) {
                TTestPicture frame(W, H), atProgress(W, H), nearly(W, H);
                t.RenderFrame(k, From.View(), To.View(), frame.View());
                const double p = t.FrameProgress(k);
                t.Render(p, From.View(), To.View(), atProgress.View());
                ASSERT_EQ(atProgress.Difference(frame), "") << "rate " << rate << ", frame " << k;
                // A progress computed another way lands on the same frame.
                const double q = std::nextafter(p, k % 2 ? 0.0 : 1.0);
                t.Render(std::clamp(q, 0.0, 1.0), From.View(), To.View(), nearly.View());
                ASSERT_EQ(nearly.Difference(frame), "") << "rate " << rate << ", frame " << k;
            }
        }
}

TEST_P(AnyProgress, ZeroIsTheFromPictureAndOneTheTo) {
    for (int rate : {1, 5, 33, 100}) {
        TTransition t(Effect(), W, H, rate);
        TTestPicture out(W, H);
        t.Render(0, From.View(), To.View(), out.View());
        EXPECT_EQ(out.Difference(From), "") << "rate " << rate;
        t.Render(1, From.View(), To.View(), out.View(), TBuffer::Kept);
        EXPECT_EQ(out.Difference(To), "") << "rate " << rate;
    }
}

// N frames evenly from 0 to 1, whatever the effect's own count, rendered into a kept buffer,
// are the same as from scratch; between the step model's frames every frame's tiles cover the
// area once.
TEST_P(AnyProgress, AnyNumberOfFramesFromZeroToOne) {
    for (int frames : {2, 30, 61}) {
        TTransition t(Effect(), W, H, 5);
        TTestPicture kept(W, H);
        TFramePlan plan(t.MaxTiles());
        for (int i = 0; i < frames; ++i) {
            const double p = static_cast<double>(i) / (frames - 1);
            TTestPicture fresh(W, H);
            t.PlanAt(p, plan);
            long long covered = 0;
            for (const TTile& a : plan.Tiles()) {
                covered += a.Area.Area();
                for (const TTile& b : plan.Tiles())
                    if (&a != &b) {
                        ASSERT_TRUE(Intersect(a.Area, b.Area).IsEmpty()) << p;
                    }
            }
            ASSERT_EQ(covered, W * H) << "at " << p;
            t.Render(p, From.View(), To.View(), kept.View(), i ? TBuffer::Kept : TBuffer::Fresh);
            TTransition other(Effect(), W, H, 5);
            other.Render(p, From.View(), To.View(), fresh.View());
            ASSERT_EQ(kept.Difference(fresh), "") << frames << " frames, at " << p;
            if (i == 0) {
                ASSERT_EQ(fresh.Difference(From), "");
            }
            if (i == frames - 1) {
                ASSERT_EQ(fresh.Difference(To), "");
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllEffects, AnyProgress, ::testing::Range(0, EffectCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return EffectLabel(info.param);
                         });

// Where an effect uncovers the to picture unscaled (Explode, the rolls, the curtains) or cuts
// the from picture down (Implode), a pixel that has changed side stays there as the progress
// grows, also between the step model's frames.
TEST(SubSteps, UncoverMonotonicallyBetweenFrames) {
    const TTestPicture from = TTestPicture::Numbered(W, H, FromSeed);
    const TTestPicture to = TTestPicture::Numbered(W, H, ToSeed);
    for (TEffect effect : {TEffect::ViewExplode, TEffect::WipeRightRoll, TEffect::WipeLeftRoll,
                           TEffect::WipeUpRoll, TEffect::WipeDownRoll, TEffect::SideCurtainRoll,
                           TEffect::VertCurtainRoll, TEffect::HideImplode}) {
        const bool hide = effect == TEffect::HideImplode;
        TTransition t(effect, W, H, 30);
        std::vector<bool> moved(W * H, false);
        int movedBetweenFrames = 0;
        for (int i = 0; i <= 400; ++i) {
            const double p = i / 400.0;
            TTestPicture out(W, H);
            t.Render(p, from.View(), to.View(), out.View());
            const double position = p * (t.FrameCount() - 1);
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    const bool now =
                        static_cast<int>(out.At(x, y) & 0xFF) == (hide ? FromSeed : ToSeed);
                    const bool changedSide = hide ? !now : now;
                    ASSERT_TRUE(changedSide || !moved[y * W + x])
                        << EffectName(effect) << ": (" << x << ", " << y << ") went back at " << p;
                    if (changedSide && !moved[y * W + x] && position != std::floor(position))
                        ++movedBetweenFrames;
                    moved[y * W + x] = moved[y * W + x] || changedSide;
                }
        }
        EXPECT_GT(movedBetweenFrames, 0) << EffectName(effect) << " moves only at frames";
    }
}

TEST(AnyProgressErrors, AProgressOutsideZeroToOneOrNotANumberIsRefused) {
    TTestPicture from(4, 4), to(4, 4), out(4, 4);
    TTransition t(TEffect::ViewExplode, 4, 4, 5);
    const struct {
        double Progress;
        const char* Text;
    } cases[] = {{-0.01, "the progress -0.01 is outside 0..1"},
                 {1.5, "the progress 1.5 is outside 0..1"},
                 {NAN, "the progress is not a number"},
                 {INFINITY, "the progress inf is outside 0..1"}};
    for (const auto& c : cases) {
        try {
            t.Render(c.Progress, from.View(), to.View(), out.View());
            ADD_FAILURE() << c.Text << ": accepted";
        } catch (const ETransitionError& e) {
            EXPECT_STREQ(e.what(), c.Text);
            EXPECT_EQ(e.Kind(), TErrorKind::OutOfRange);
        }
    }
    EXPECT_TRUE(out.GuardsIntact());
}

} // namespace
} // namespace ombrix::transitions::testing
