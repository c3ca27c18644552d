// Reduced motion in TOmbrix: ReducedMotion follows the screen's setting by default, or is the
// program's own; a moving effect then plays as a short crossfade or a cut and ends as the
// effect itself ends, while the effects that do not move play as asked.

#include "OmbrixTwoPicturesFixture.h"

#include "transitions/MotionReduction.h"
#include "transitions/Transitions.h"

namespace ombrix::testing {
namespace {

namespace tr = ombrix::transitions;
using vcl::TPixel;

class OmbrixReducedMotion : public OmbrixTwoPicturesFixture {
protected:
    void SetDesktop(bool reduce) {
        Screen->SetMotionSetting({reduce, reduce ? "Reduced motion: on" : "Reduced motion: off"});
        App->ProcessMessages();
    }

    // The first picture brought on whole, then effect started on the second.
    void StartOnSecond(TEffect effect, int rate) {
        ombrix->SetReducedMotion(rmOff);
        LoadSecondOverFirst(Width, Height);
        ombrix->SetReducedMotion(reducedMotion);
        Start(effect, rate);
    }

    TReducedMotion reducedMotion = rmFollowDesktop;
};

// Which reduction a transition gets from the property and the screen's setting, read when it
// starts: a later change of the setting leaves it as it began.
TEST_F(OmbrixReducedMotion, ThePropertyFollowsTheScreenOrDecidesItself) {
    using R = tr::TMotionReduction;
    const struct {
        TReducedMotion Property;
        bool Desktop;
        R Expected;
        int Ticks; // WipeRightRoll at rate 5
    } cases[] = {
        {rmFollowDesktop, false, R::Off, 22},
        {rmFollowDesktop, true, R::Crossfade, 10},
        {rmOff, true, R::Off, 22},
        {rmCrossfade, false, R::Crossfade, 10},
        {rmCut, false, R::Cut, 1},
        {rmCut, true, R::Cut, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(TOmbrix::ReducedMotionNames[c.Property]) +
                     (c.Desktop ? ", desktop on" : ", desktop off"));
        SetDesktop(c.Desktop);
        reducedMotion = c.Property;
        StartOnSecond(TEffect::WipeRightRoll, 5);
        EXPECT_EQ(ombrix->MotionReduction(), c.Expected);
        TickOnce();
        SetDesktop(!c.Desktop);
        EXPECT_EQ(RunToEnd(), c.Ticks);
        EXPECT_EQ(ombrix->MotionReduction(), c.Expected);
    }
    EXPECT_TRUE(errors.empty());
}

// Every effect under each reduction, played out and stopped half way, ends as the effect asked
// for ends (the whole picture, or after a Hide effect what the panel paints); a moving one takes at
// most ten ticks crossfading and one cutting, the others as many ticks as asked.
TEST_F(OmbrixReducedMotion, EveryEffectEndsAsAskedWithinItsTicks) {
    for (int e = 0; e < tr::AllEffectCount; ++e) {
        const auto effect = static_cast<TEffect>(e);
        reducedMotion = rmOff;
        StartOnSecond(effect, 10);
        const int asked = RunToEnd();
        const std::vector<TPixel> end = Area();
        const vcl::TRect frameRect = ombrix->FrameRect();
        for (TReducedMotion reduction : {rmCrossfade, rmCut}) {
            for (bool stop : {false, true}) {
                SCOPED_TRACE(std::string(EffectName(effect)) + ", " +
                             std::string(TOmbrix::ReducedMotionNames[reduction]) +
                             (stop ? ", stopped" : ""));
                reducedMotion = reduction;
                StartOnSecond(effect, 10);
                if (stop && (reduction == rmCut || !tr::Moves(effect))) continue;
                if (stop) {
                    TickTimes(3);
                    ombrix->Stop();
                }
                const int played = RunToEnd();
                if (!stop) {
                    EXPECT_EQ(played, !tr::Moves(effect) ? asked : reduction == rmCut ? 1 : 10);
                }
                EXPECT_EQ(Area(), end);
                // After a Hide effect an empty rectangle, where its last tick left it.
                if (tr::FamilyOf(effect) == tr::TFamily::Hide)
                    EXPECT_TRUE(ombrix->FrameRect().IsEmpty());
                else
                    EXPECT_EQ(ombrix->FrameRect(), frameRect);
            }
        }
    }
    EXPECT_TRUE(errors.empty());
}

// The crossfade's frames are the engine's Crossfade at the short rate, from the snapshot to the
// picture, a picture with alpha composited over it; a Hide effect's run from the picture to the
// snapshot, then the panel's repaint.
TEST_F(OmbrixReducedMotion, TheCrossfadeIsTheEnginesAtTheShortRate) {
    reducedMotion = rmCrossfade;
    for (TEffect effect : {TEffect::ViewZoomIn, TEffect::PushLeft, TEffect::HideZoomOut}) {
        for (bool alpha : {false, true}) {
            SCOPED_TRACE(std::string(EffectName(effect)) + (alpha ? " with alpha" : ""));
            const bool hide = tr::FamilyOf(effect) == tr::TFamily::Hide;
            StartOnSecond(effect, 10);
            vcl::TBitmap& picture = *Hidden("Image")->Picture().Bitmap();
            if (alpha) {
                for (int y = 0; y < Height; ++y)
                    for (int x = 0; x < Width; ++x)
                        picture.ScanLine(y)[x] =
                            (picture.ScanLine(y)[x] & 0xFFFFFF) | TPixel((x * 40) & 0xFF) << 24;
                picture.SetHasAlpha(true);
            }
            vcl::TBitmap snapshot;
            snapshot.Assign(*Hidden("BGImage")->Picture().Bitmap());
            tr::TTransition crossfade(TEffect::Crossfade, Width, Height,
                                      tr::ShortCrossfadeRate(10));
            if (alpha) crossfade.SetAlpha(tr::TAlpha::Composite);
            ASSERT_EQ(crossfade.FrameCount(), tr::ShortCrossfadeFrames);
            vcl::TBitmap expected(Width, Height);
            for (int k = 0; k < crossfade.FrameCount(); ++k) {
                TickOnce();
                App->PresentAll();
                if (hide && k == crossfade.FrameCount() - 1) {
                    ExpectShown(
                        Width, Height, [](int, int) { return BackgroundPixel(); }, "repainted");
                    continue;
                }
                crossfade.RenderFrame(hide ? crossfade.FrameCount() - 1 - k : k,
                                      EngineView(snapshot), EngineView(picture),
                                      EngineView(expected));
                ExpectShown(
                    Width, Height, [&](int x, int y) { return expected.ScanLine(y)[x] & 0xFFFFFF; },
                    "frame " + std::to_string(k));
            }
            EXPECT_FALSE(ombrix->Busy());
        }
    }
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace ombrix::testing
