// What the effect component keeps of the window under it while the script changes pictures of
// different sizes: the snapshot of every run is exactly what the window showed at the
// component's place, and HideImplode shrinks its picture over that snapshot.

#include "DemoFixture.h"

#include "vcl/controls/Image.h"
#include "vcl/graphics/Bitmap.h"

#include <string>
#include <vector>

using namespace vcl;

namespace ombrix::testing {

namespace {

// A copy of the form's drawing surface, compared pixel by pixel later.
struct SurfaceCopy {
    std::vector<TPixel> Pixels;
    int Width = 0, Height = 0;

    void Take(TCustomForm& form) {
        const TPixelView view = form.SurfaceView();
        Width = view.Width;
        Height = view.Height;
        Pixels.resize(static_cast<size_t>(Width) * Height);
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                Pixels[static_cast<size_t>(y) * Width + x] = view.Row(y)[x] & 0xFFFFFF;
    }
    TPixel At(int x, int y) const {
        if (x < 0 || y < 0 || x >= Width || y >= Height) return 0xFF000000; // matches nothing
        return Pixels[static_cast<size_t>(y) * Width + x];
    }
};

class DemoSnapshot : public DemoFixture {
protected:
    void SetUp() override {
        DemoFixture::SetUp();
        // Between the end of one run and the next Execute nothing is drawn at the component's
        // place, so the surface at the end of a run is what the next snapshot must hold.
        Form->OnRunEnded = [this](int) {
            Runs.back().End = Env.Screen->Now();
            Before.Take(*Form);
            BeforeValid = true;
        };
    }

    TImage* Hidden(const char* name) const {
        return dynamic_cast<TImage*>(Form->Panel1->FindComponent(name));
    }
    TPixel PicturePixel(int x, int y) const {
        return Hidden("Image")->Picture().Bitmap()->ScanLine(y)[x] & 0xFFFFFF;
    }
    TPixel ShownNow(int x, int y) const {
        const TPoint at = Form->Ombrix1->FormOrigin();
        return Form->SurfaceView().Row(at.Y + y)[at.X + x] & 0xFFFFFF;
    }
    TPixel ShownBefore(int x, int y) const {
        const TPoint at = Form->Ombrix1->FormOrigin();
        return Before.At(at.X + x, at.Y + y);
    }

    SurfaceCopy Before;
    bool BeforeValid = false;
};

TEST_F(DemoSnapshot, EveryRunSnapshotsExactlyWhatTheWindowShowedThere) {
    int checked = 0, resized = 0;
    TPoint previous; // width and height of the run before
    auto started = Form->OnRunStarted;
    Form->OnRunStarted = [&](int run, ombrix::TEffect effect) {
        started(run, effect);
        const TPoint size{Form->Ombrix1->Width(), Form->Ombrix1->Height()};
        if (run > 1 && size != previous) ++resized;
        previous = size;
        if (!BeforeValid) return; // run 1: nothing was shown before the first run ended
        SCOPED_TRACE("run " + std::to_string(run));
        TBitmap* snapshot = Hidden("BGImage")->Picture().Bitmap();
        ASSERT_NE(snapshot, nullptr);
        ASSERT_EQ(snapshot->Width(), size.X);
        ASSERT_EQ(snapshot->Height(), size.Y);
        int misses = 0;
        for (int y = 0; y < size.Y; ++y)
            for (int x = 0; x < size.X; ++x)
                misses += (snapshot->ScanLine(y)[x] & 0xFFFFFF) != ShownBefore(x, y);
        EXPECT_EQ(misses, 0) << "of " << size.X * size.Y << " pixels";
        ++checked;
    };
    ShowAndPlay();
    ASSERT_EQ(Runs.size(), 22u);
    EXPECT_EQ(checked, 21);
    // The script changes between the two pictures' sizes both ways, several times over.
    EXPECT_GE(resized, 6);
}

TEST_F(DemoSnapshot, ImplodeOfTheLargerPictureShrinksOverWhatTheWindowShowed) {
    constexpr int ImplodeRun = 4;
    TRect drawn;
    int frames = 0, smaller = 0;
    auto started = Form->OnRunStarted;
    Form->OnRunStarted = [&](int run, ombrix::TEffect effect) {
        started(run, effect);
        if (run == ImplodeRun - 1) smaller = Form->Ombrix1->Width() * Form->Ombrix1->Height();
        if (run != ImplodeRun) return;
        EXPECT_GT(Form->Ombrix1->Width() * Form->Ombrix1->Height(), smaller);
        drawn = Form->Ombrix1->FrameRect();
    };
    // Each tick of the run draws with the rectangle that the tick before it left.
    Env.App->OnTimerTicked = [&](TTimer& timer) {
        if (&timer != Form->Ombrix1->Timer() || Runs.size() != ImplodeRun) return;
        if (!Form->Ombrix1->Busy()) return; // the last tick repaints the parent instead
        ++frames;
        const int w = Form->Ombrix1->Width(), h = Form->Ombrix1->Height();
        int misses = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const TPixel expected =
                    drawn.Contains(x, y) ? PicturePixel(x, y) : ShownBefore(x, y);
                misses += ShownNow(x, y) != expected;
            }
        EXPECT_EQ(misses, 0) << "tick " << frames << " of " << w << " x " << h << " pixels";
        drawn = Form->Ombrix1->FrameRect();
    };
    ShowAndPlay();
    ASSERT_EQ(Runs.size(), 22u);
    EXPECT_EQ(Runs[ImplodeRun - 1].Status, " Effect: HideImplode");
    EXPECT_EQ(frames, 21);
}

} // namespace

} // namespace ombrix::testing
