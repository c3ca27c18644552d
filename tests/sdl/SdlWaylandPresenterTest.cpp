// The SDL screen's own buffers on Wayland (a private weston in CI): after every present, the
// buffer the compositor was given holds exactly the surface, however the buffers took turns,
// and opaque. Skipped on any other display.

#include "vcl/sdl/wayland/SdlWaylandPresenter.h"
#include "vcl/core/Exceptions.h"
#include "vcl/sdl/SdlScreen.h"
#include "vcl/sdl/SdlVideo.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

using namespace vcl;

namespace {

// Compares the buffer last handed to the compositor with the surface that was presented, pixel by
// pixel. A test creates a window, takes its presenter from the screen, changes pixels in its own
// vector with Paint and passes the changed rectangles to Present; Difference then reads the shown
// buffer and reports the first mismatch. Settle runs between frames so that the compositor can
// return buffers, without which their taking turns would not be exercised. The whole surface is
// compared each time, so a change missed in an older buffer shows up even outside the latest
// rectangles.
class SdlWaylandPresenterFixture : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            Screen = std::make_unique<TSdlScreen>();
        } catch (const Exception& e) {
            GTEST_SKIP() << "no display: " << e.what();
        }
        if (!TSdlVideo::OnWayland()) GTEST_SKIP() << "not a Wayland display";
    }

    // Made hidden, like every window of the screen; a test that needs it visible calls ShowWindow.
    int NewWindow(int width, int height) {
        TWindowParams request;
        request.Title = "SdlWaylandPresenterFixture";
        request.ClientWidth = width;
        request.ClientHeight = height;
        request.Resizable = true;
        return Screen->CreateWindow(request);
    }

    // Lets the compositor answer (it gives buffers back), as the time between frames does.
    void Settle(int ms = 5) {
        // Milliseconds become the screen's microseconds: 5 gives 5000.
        const TMicros deadline = Screen->Now() + ms * 1000;
        TInputEvent e;
        while (Screen->Now() < deadline) {
            Screen->WaitEvent(deadline);
            // The events are read and dropped, so that the next wait sleeps instead of returning
            // at once for input already queued.
            while (Screen->PollEvent(e)) {
            }
        }
    }

    // The first difference between the shown buffer and the surface, or "" when there is none.
    static std::string Difference(const TSdlWaylandPresenter& presenter,
                                  const TPixelView& surface) {
        const TPixelView shown = presenter.ShownPixels();
        if (shown.Empty()) return "nothing shown";
        // The sizes are compared first, so the loops below never read past the smaller of the two.
        if (shown.Width != surface.Width || shown.Height != surface.Height)
            return "shown " + std::to_string(shown.Width) + "x" + std::to_string(shown.Height);
        // Pixels are read through Row, so the two strides may differ. The surface's top byte is
        // set to FF before comparing: 0x00102030 must be shown as 0xFF102030.
        for (int y = 0; y < surface.Height; ++y)
            for (int x = 0; x < surface.Width; ++x)
                if (shown.Row(y)[x] != (surface.Row(y)[x] | 0xFF000000u))
                    return "pixel " + std::to_string(x) + "," + std::to_string(y);
        return "";
    }

    std::unique_ptr<TSdlScreen> Screen;
};

// Right and bottom are exclusive and nothing is clipped, so the caller must pass a rectangle that
// lies inside the pixels. The stride is in pixels.
void Paint(std::vector<TPixel>& pixels, int stride, const TRect& r, TPixel colour) {
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            pixels[static_cast<size_t>(y) * stride + x] = colour;
}

TEST_F(SdlWaylandPresenterFixture, EveryPresentShowsTheWholeSurfaceAsItIsNow) {
    const int window = NewWindow(200, 150);
    Screen->ShowWindow(window, true);
    const TSdlWaylandPresenter* presenter = Screen->WaylandPresenter(window);
    ASSERT_NE(presenter, nullptr);
    std::vector<TPixel> pixels(200 * 150, 0x00102030);
    const TPixelView view{pixels.data(), 200, 150, 200};
    const TRect all(0, 0, 200, 150);
    Screen->Present(window, view, &all, 1);
    // The later steps change only parts of this frame, so there is no point in going on if it is
    // already wrong.
    ASSERT_EQ(Difference(*presenter, view), "");

    // Changes that a buffer taking its turn again must catch up on: apart, overlapping, at the
    // edges, partly outside the window, and more of them at once than are kept one by one.
    struct TStep {
        std::vector<TRect> Changed;
    };
    // Twenty separate rectangles of 5 by 4 down the diagonal. The last starts at 171,133 and ends
    // at 176,137, still inside the 200 by 150 surface.
    std::vector<TRect> many;
    for (int i = 0; i < 20; ++i)
        many.push_back(Bounds(i * 9, i * 7, 5, 4));
    const TStep steps[] = {
        {{TRect(10, 10, 30, 20)}},
        {{TRect(150, 100, 200, 150)}},
        {{TRect(20, 15, 60, 40), TRect(0, 0, 3, 3)}},
        {{TRect(-10, 140, 20, 170)}},
        {many},
        {{TRect(190, 0, 250, 10)}},
        {{TRect(50, 50, 51, 51)}},
    };
    TPixel colour = 0x00FF0000;
    for (const TStep& step : steps) {
        // Paint gets the clipped rectangle, but Present below gets the original one, such as
        // -10,140 to 20,170, and has to clip it itself.
        for (const TRect& r : step.Changed)
            Paint(pixels, 200, Intersect(r, all), colour);
        // Rotates the 24 colour bits right by one, 0xFF0000 becoming 0x7F8000, so each step has a
        // new colour and pixels left from an earlier step can be told apart.
        colour = (colour >> 1) | ((colour & 1) << 23);
        Screen->Present(window, view, step.Changed.data(), static_cast<int>(step.Changed.size()));
        ASSERT_EQ(Difference(*presenter, view), "")
            << "after the change at " << step.Changed[0].Left << "," << step.Changed[0].Top;
        // Gives the compositor time to release a buffer, so that an older one can be used again
        // and must catch up on the steps it missed.
        Settle();
    }
    // With a single buffer the comparisons above would pass without testing any catching up.
    EXPECT_GE(presenter->BufferCount(), 2) << "the buffers took no turns";
}

// A window that our buffers show gets a plain surface: SDL makes it no EGL surface (which
// without a GPU brings Mesa's software renderer), unless the program asks for GPU windows.
TEST_F(SdlWaylandPresenterFixture, WindowsOurBuffersShowNeedNoGpu) {
    for (bool withoutGpu : {true, false}) {
        SCOPED_TRACE(withoutGpu);
        TSdlScreenOptions options;
        options.WaylandWithoutGpu = withoutGpu;
        Screen.reset();
        Screen = std::make_unique<TSdlScreen>(options);
        const int window = NewWindow(64, 48);
        ASSERT_NE(Screen->WaylandPresenter(window), nullptr);
        const uint32_t flags = SDL_GetWindowFlags(Screen->NativeWindow(window));
        EXPECT_EQ((flags & SDL_WINDOW_OPENGL) != 0, !withoutGpu);
        Screen->ShowWindow(window, true);
        std::vector<TPixel> pixels(64 * 48, 0x00336699);
        const TPixelView view{pixels.data(), 64, 48, 64};
        const TRect all(0, 0, 64, 48);
        Screen->Present(window, view, &all, 1);
        Settle();
        EXPECT_EQ(Difference(*Screen->WaylandPresenter(window), view), "");
    }
}

TEST_F(SdlWaylandPresenterFixture, AFramePresentedBeforeTheShowIsShownAndAHiddenWindowIsMadeAnew) {
    const int window = NewWindow(120, 90);
    const TSdlWaylandPresenter* presenter = Screen->WaylandPresenter(window);
    ASSERT_NE(presenter, nullptr);
    std::vector<TPixel> pixels(120 * 90, 0x00445566);
    const TPixelView view{pixels.data(), 120, 90, 120};
    const TRect all(0, 0, 120, 90);
    Screen->Present(window, view, &all, 1);
    const TRect corner(100, 70, 120, 90);
    Paint(pixels, 120, corner, 0x00ABCDEF);
    Screen->Present(window, view, &corner, 1);
    EXPECT_EQ(Difference(*presenter, view), "");
    Screen->ShowWindow(window, true);
    Settle();
    EXPECT_EQ(Difference(*presenter, view), "");
    // Hidden, the window is destroyed, so that the compositor hands the keyboard on; shown
    // again it is made anew, with new buffers for what is presented next (a form presents
    // itself whole when shown).
    Screen->ShowWindow(window, false);
    EXPECT_EQ(Screen->WaylandPresenter(window), nullptr);
    Paint(pixels, 120, TRect(0, 0, 10, 10), 0x00FEDCBA);
    const TRect changed(0, 0, 10, 10);
    Screen->Present(window, view, &changed, 1);
    Screen->ShowWindow(window, true);
    const TSdlWaylandPresenter* anew = Screen->WaylandPresenter(window);
    ASSERT_NE(anew, nullptr);
    Screen->Present(window, view, &all, 1);
    Settle();
    EXPECT_EQ(Difference(*anew, view), "");
}

TEST_F(SdlWaylandPresenterFixture, ASurfaceSmallerThanTheWindowIsShownWithBlackBeyondIt) {
    // As between a native resize and the platform's reply, with rows wider than the surface.
    const int window = NewWindow(100, 80);
    Screen->ShowWindow(window, true);
    const TSdlWaylandPresenter* presenter = Screen->WaylandPresenter(window);
    ASSERT_NE(presenter, nullptr);
    std::vector<TPixel> pixels(64 * 40, 0x00123456);
    const TPixelView view{pixels.data(), 60, 40, 64};
    // These cover only part of the surface, but the first frame must carry all of it: the pixel at
    // 0,20 lies in none of them and is still expected to be 0xFF123456.
    const TRect rects[] = {TRect(10, 5, 20, 15), TRect(50, 30, 90, 70), TRect(-5, -5, 2, 2)};
    Screen->Present(window, view, rects, 3);
    const TPixelView shown = presenter->ShownPixels();
    // The buffer has the window's size, not that of the smaller surface.
    ASSERT_EQ(shown.Width, 100);
    ASSERT_EQ(shown.Height, 80);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(shown.Row(y)[x], x < 60 && y < 40 ? 0xFF123456u : 0xFF000000u)
                << x << "," << y;
}

TEST_F(SdlWaylandPresenterFixture, ANewSizeIsShownInBuffersOfThatSize) {
    const int window = NewWindow(160, 120);
    Screen->ShowWindow(window, true);
    const TSdlWaylandPresenter* presenter = Screen->WaylandPresenter(window);
    ASSERT_NE(presenter, nullptr);
    // The first size is the one the window already has; the others then grow one side while
    // shrinking the other, so old buffers fit neither.
    for (const auto& [width, height] : {std::pair{160, 120}, {240, 100}, {90, 200}}) {
        Screen->SetWindowBounds(window, 0, 0, width, height);
        // Lets the new size take effect before a frame of that size is presented.
        Settle();
        std::vector<TPixel> pixels(static_cast<size_t>(width) * height, 0x00334455);
        // Colours the top right quarter, x 80 to 159 and y 0 to 59 at the first size, so that rows
        // laid out for another width would be noticed.
        Paint(pixels, width, TRect(width / 2, 0, width, height / 2), 0x00998877);
        const TPixelView view{pixels.data(), width, height, width};
        const TRect all(0, 0, width, height);
        Screen->Present(window, view, &all, 1);
        EXPECT_EQ(Difference(*presenter, view), "") << width << "x" << height;
        Settle();
    }
}

} // namespace
