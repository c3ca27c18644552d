// Stop and OnFrame: a transition ended half way, before its first tick or at rate 0 shows what
// its own last tick would have left; OnFrame comes once after every tick and after Stop. The
// effects that the engine's list holds beyond the component's own play as the engine renders
// them.

#include "OmbrixTwoPicturesFixture.h"

#include "support/ThrowsWithText.h"
#include "transitions/Transitions.h"
#include "vcl/core/Exceptions.h"
#include "vcl/graphics/Icon.h"

namespace ombrix::testing {
namespace {

namespace tr = ombrix::transitions;
using vcl::TPixel;

class OmbrixStop : public OmbrixTwoPicturesFixture {
protected:
    void SetUp() override {
        OmbrixTwoPicturesFixture::SetUp();
        ombrix->OnFrame = [this](vcl::TObject* sender) {
            EXPECT_EQ(sender, ombrix);
            ++frames;
        };
    }

    // The first picture brought on whole, then effect started on the second.
    void StartOnSecond(TEffect effect, int rate) {
        LoadSecondOverFirst(Width, Height);
        frames = 0;
        Start(effect, rate);
    }

    int frames = 0;
};

// Stopped before its first tick, half way, or held at rate 0: the area shows what the end of
// the same transition played out shows, the idle component repaints it so, and OnFrame came
// once for each tick and once for Stop.
TEST_F(OmbrixStop, EndsEveryEffectOnTheFrameItsLastTickShows) {
    for (int e = 0; e < EffectCount; ++e) {
        const auto effect = static_cast<TEffect>(e);
        StartOnSecond(effect, 10);
        RunToEnd();
        const std::vector<TPixel> end = Area();
        EXPECT_EQ(frames, ticks) << EffectName(effect);
        for (int before : {0, 3, -1}) {
            if (effect == TEffect::None && before != 0) continue; // it ends at its first tick
            SCOPED_TRACE(std::string(EffectName(effect)) + " stopped after " +
                         (before < 0 ? "holding at rate 0" : std::to_string(before)));
            StartOnSecond(effect, 10);
            if (before < 0) {
                TickTimes(2);
                ombrix->SetEffectRate(0);
                TickTimes(3);
            }
            TickTimes(std::max(before, 0));
            ASSERT_TRUE(ombrix->Busy());
            ombrix->Stop();
            EXPECT_FALSE(ombrix->Busy());
            EXPECT_FALSE(ombrix->Timer()->Running());
            EXPECT_EQ(frames, ticks + 1);
            EXPECT_EQ(Area(), end);
            Repaint();
            EXPECT_EQ(Area(), end) << "repainted idle";
            Idle();
            EXPECT_EQ(frames, ticks + 1) << "a tick came after Stop";
            ombrix->SetEffectRate(10);
        }
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(OmbrixStop, DoesNothingWhileIdleAndTheNextExecuteStartsAfresh) {
    Load(Width, Height);
    ombrix->Stop();
    EXPECT_EQ(frames, 0);
    Start(TEffect::WipeRightRoll, 50);
    TickOnce();
    ombrix->Stop();
    ombrix->Stop();
    EXPECT_EQ(frames, 2);
    Start(TEffect::WipeRightRoll, 50);
    EXPECT_EQ(RunToEnd(), 4) << "a whole transition again";
    EXPECT_EQ(ombrix->FrameRect(), vcl::TRect(0, 0, Width, Height));
}

TEST_F(OmbrixStop, APictureWithoutACanvasIsRefusedAndLeavesTheComponentIdle) {
    Load(Width, Height);
    Start(TEffect::ViewExplode, 10);
    TickOnce();
    vcl::TIcon icon;
    ombrix->LoadPicture(icon);
    ASSERT_TRUE(ThrowsWithText<vcl::EInvalidOperation>(
        [&] { ombrix->Stop(); }, "Can only modify an image if it contains a bitmap"));
    EXPECT_FALSE(ombrix->Busy());
    EXPECT_FALSE(ombrix->Timer()->Running());
    EXPECT_EQ(frames, 1);
}

// The effects of the engine's list beyond the component's own: every tick shows the engine's
// frame of the snapshot and the picture, the last one the picture, and Stop ends there too.
TEST_F(OmbrixStop, EffectsBeyondItsOwnPlayAsTheEngineRendersThem) {
    for (int e = EffectCount; e < tr::AllEffectCount; ++e) {
        const auto effect = static_cast<TEffect>(e);
        SCOPED_TRACE(EffectName(effect));
        StartOnSecond(effect, 20);
        vcl::TBitmap& picture = *Hidden("Image")->Picture().Bitmap();
        vcl::TBitmap snapshot;
        snapshot.Assign(*Hidden("BGImage")->Picture().Bitmap());
        tr::TTransition transition(effect, Width, Height, 20);
        vcl::TBitmap expected(Width, Height);
        for (int k = 0; ombrix->Busy(); ++k) {
            ASSERT_LT(k, transition.FrameCount());
            TickOnce();
            transition.RenderFrame(k, EngineView(snapshot), EngineView(picture),
                                   EngineView(expected));
            App->PresentAll();
            // The screen shows colours; a mix with black or white has mixed the top byte too.
            ExpectShown(
                Width, Height, [&](int x, int y) { return expected.ScanLine(y)[x] & 0xFFFFFF; },
                "frame " + std::to_string(k));
        }
        EXPECT_EQ(ticks, transition.FrameCount());
        EXPECT_EQ(frames, ticks);
        StartOnSecond(effect, 20);
        TickTimes(2);
        ombrix->Stop();
        App->PresentAll();
        ExpectShown(
            Width, Height, [](int x, int y) { return PicturePixel(x, y, SecondPicture); },
            "stopped");
    }
}

// A picture of another size loaded while one of the engine's effects plays ends it at the next
// tick, showing the new picture as None would.
TEST_F(OmbrixStop, APictureOfAnotherSizeEndsARenderedEffectAsNone) {
    StartOnSecond(TEffect::Crossfade, 20);
    TickTimes(2);
    Load(20, 10, FirstPicture);
    TickOnce();
    EXPECT_FALSE(ombrix->Busy());
    EXPECT_TRUE(errors.empty());
    App->PresentAll();
    ExpectShown(
        20, 10, [](int x, int y) { return PicturePixel(x, y, FirstPicture); }, "the new picture");
}

} // namespace
} // namespace ombrix::testing
