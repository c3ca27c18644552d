// The engine's frames against the component's: the real TOmbrix plays every effect on the
// headless screen, and after each tick what its area shows is compared byte for byte with the
// engine's frame, rendered from scratch and into a kept buffer, with the snapshot as one
// picture and the component's picture as the other, opaque and with alpha, at several rates.
// The same with the rate changed between ticks, played by the engine's stepper.

#include "OmbrixFixture.h"

#include "transitions/Transitions.h"

namespace ombrix::testing {
namespace {

namespace tr = ombrix::transitions;
using vcl::TPixel;

constexpr int Width = 31, Height = 17; // the picture played, odd both ways

tr::TConstPixelView ViewOf(const vcl::TPixelView& v) {
    return tr::TConstPixelView(reinterpret_cast<const uint8_t*>(v.Pixels), v.Width, v.Height,
                               v.Stride * 4);
}

// A picture of the area's size in memory.
struct TArea {
    std::vector<TPixel> Pixels = std::vector<TPixel>(Width * Height);
    tr::TPixelView View() {
        return tr::TPixelView{reinterpret_cast<uint8_t*>(Pixels.data()), Width, Height, Width * 4};
    }
    static TArea Of(const vcl::TPixelView& v, int left, int top) {
        TArea area;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                area.Pixels[y * Width + x] = v.Row(top + y)[left + x];
        return area;
    }
    static TArea Filled(TPixel pixel) {
        TArea area;
        std::fill(area.Pixels.begin(), area.Pixels.end(), pixel);
        return area;
    }
};

// The first pixel where two areas differ, as a text; empty when they are the same.
std::string Difference(const TArea& shown, const TArea& engine) {
    for (int i = 0; i < Width * Height; ++i)
        if (shown.Pixels[i] != engine.Pixels[i]) {
            std::ostringstream text;
            text << "(" << i % Width << ", " << i / Width << ") shows " << std::hex
                 << shown.Pixels[i] << ", the engine " << engine.Pixels[i];
            return text.str();
        }
    return {};
}

class OmbrixEngine : public OmbrixFixture {
protected:
    // What the component's area shows on the form's surface.
    TArea Shown() {
        return TArea::Of(form->SurfaceView(), PanelX + ombrix->Left(), PanelY + ombrix->Top());
    }

    // What the area showed before: a picture of the same size, brought on by an effect; a
    // larger one, which leaves a frame rectangle reaching outside the one played; or nothing,
    // a larger one taken off by a Hide effect, which leaves an empty frame rectangle. (Execute
    // resizes the component to a smaller picture, and the parent repaints the area it left
    // before the first tick: only effects that draw the whole area in their first frame are
    // played after the larger picture.)
    enum class TBefore { SameSize, Larger, Hidden };
    void Before(TBefore before) {
        if (before == TBefore::SameSize)
            Load(Width, Height);
        else
            Load(40, 20);
        Start(TEffect::ViewExplode, 100);
        RunToEnd();
        if (before != TBefore::Hidden) return;
        Start(TEffect::HideZoomIn, 100);
        RunToEnd();
    }

    // Loads the played picture, with alpha when asked (clear, partly covering and opaque).
    void LoadPlayed(bool alpha) {
        Load(Width, Height, SecondPicture);
        if (!alpha) return;
        vcl::TBitmap& bitmap = *Hidden("Image")->Picture().Bitmap();
        static constexpr TPixel Alphas[] = {0, 64, 160, 255};
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                bitmap.ScanLine(y)[x] = (bitmap.ScanLine(y)[x] & 0xFFFFFF) | Alphas[(x + 2 * y) % 4]
                                                                                 << 24;
        bitmap.SetHasAlpha(true);
    }

    vcl::TBitmap& Bitmap(const char* image) { return *Hidden(image)->Picture().Bitmap(); }

    // Plays effect at rate and compares every tick; returns the ticks.
    int PlayAndCompare(TEffect effect, int rate, bool alpha, TBefore before) {
        Before(before);
        LoadPlayed(alpha);
        const tr::TRect previous{ombrix->FrameRect().Left, ombrix->FrameRect().Top,
                                 ombrix->FrameRect().Right, ombrix->FrameRect().Bottom};
        Start(effect, rate);
        const bool hide = tr::FamilyOf(effect) == tr::TFamily::Hide;
        const tr::TConstPixelView picture = ViewOf(Bitmap("Image").View());
        const tr::TConstPixelView snapshot = ViewOf(Bitmap("BGImage").View());
        // Hide effects end with the panel's own painting.
        TArea parent = TArea::Filled(BackgroundPixel());
        tr::TTransition transition(effect, Width, Height, rate);
        transition.SetPreviousFrame(previous);
        transition.SetAlpha(alpha ? tr::TAlpha::Composite : tr::TAlpha::Copy);
        TArea kept;
        const std::string what = std::string(EffectName(effect)) + " at " + std::to_string(rate) +
                                 (alpha ? " with alpha" : "") +
                                 (before == TBefore::Larger   ? " after a larger picture"
                                  : before == TBefore::Hidden ? " after a Hide"
                                                              : "");
        int frame = 0;
        for (; ombrix->Busy() && frame < 200; ++frame) {
            TickOnce();
            const bool last = frame == transition.FrameCount() - 1;
            const tr::TConstPixelView from = hide ? picture : snapshot;
            const tr::TConstPixelView to = hide ? (last ? parent.View() : snapshot) : picture;
            TArea fresh;
            transition.RenderFrame(frame, from, to, fresh.View());
            const TArea shown = Shown();
            EXPECT_EQ(Difference(shown, fresh), "") << what << ", frame " << frame;
            TArea copy = kept;
            transition.RenderFrame(frame, from, to, kept.View(),
                                   frame == 0 ? tr::TBuffer::Fresh : tr::TBuffer::Kept);
            EXPECT_EQ(Difference(shown, kept), "") << what << ", frame " << frame << ", kept";
        }
        EXPECT_FALSE(ombrix->Busy()) << what;
        EXPECT_EQ(frame, transition.FrameCount()) << what;
        return frame;
    }
};

class OmbrixEngineFrames : public OmbrixEngine, public ::testing::WithParamInterface<int> {};

TEST_P(OmbrixEngineFrames, EveryTickIsTheEnginesFrame) {
    const auto effect = static_cast<TEffect>(GetParam());
    const bool wholeFirstFrame = effect == TEffect::HideImplode || effect == TEffect::HideZoomOut;
    for (int rate : {5, 30, 100})
        for (bool alpha : {false, true})
            for (TBefore before : {TBefore::SameSize, TBefore::Larger, TBefore::Hidden})
                if (before != TBefore::Larger || wholeFirstFrame)
                    PlayAndCompare(effect, rate, alpha, before);
}

INSTANTIATE_TEST_SUITE_P(AllEffects, OmbrixEngineFrames, ::testing::Range(0, EffectCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(EffectName(static_cast<TEffect>(info.param)));
                         });

// The demo moves the rate while a transition plays: the stepper, told the same rate at each
// tick, makes the copies the component made, applied to what the area showed before.
TEST_F(OmbrixEngine, TheStepperFollowsARateChangedBetweenTicks) {
    const int rates[] = {10, 30, 0, 0, 25, 3, 50, 100, 7, 100, 100};
    for (int e = 0; e < EffectCount; ++e)
        for (bool alpha : {false, true}) {
            const auto effect = static_cast<TEffect>(e);
            Before(TBefore::SameSize);
            LoadPlayed(alpha);
            tr::TStepper stepper(Width, Height);
            const vcl::TRect r = ombrix->FrameRect();
            stepper.SetFrameRect(tr::TRect{r.Left, r.Top, r.Right, r.Bottom});
            Start(effect, rates[0]);
            TArea area = Shown();
            tr::TStepPainter painter(Width);
            const tr::TConstPixelView picture = ViewOf(Bitmap("Image").View());
            const tr::TConstPixelView snapshot = ViewOf(Bitmap("BGImage").View());
            for (size_t i = 0; ombrix->Busy(); ++i) {
                ASSERT_LT(i, std::size(rates)) << EffectName(effect) << " did not end";
                ombrix->SetEffectRate(rates[i]);
                TickOnce();
                const tr::TStep step = stepper.Tick(effect, rates[i]);
                painter.Paint(step, picture, snapshot, area.View(),
                              alpha ? tr::TAlpha::Composite : tr::TAlpha::Copy);
                if (step.Repaint) area = TArea::Filled(BackgroundPixel());
                ASSERT_EQ(Difference(Shown(), area), "") << EffectName(effect) << ", tick " << i;
                ASSERT_EQ(step.Final, !ombrix->Busy()) << EffectName(effect) << ", tick " << i;
                ASSERT_EQ(stepper.FrameRect(),
                          (tr::TRect{ombrix->FrameRect().Left, ombrix->FrameRect().Top,
                                     ombrix->FrameRect().Right, ombrix->FrameRect().Bottom}));
                // None leaves the progress as it was, here the previous transition's.
                if (effect != TEffect::None) {
                    ASSERT_EQ(stepper.Progress(), ombrix->Progress());
                }
            }
        }
}

} // namespace
} // namespace ombrix::testing
