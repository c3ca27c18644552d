/*
 * Tests derive from the fixture, whose SetUp opens a screen before the test body runs; the helpers
 * then work on that one shared screen. The free functions build SDL events with no window set,
 * Feed stamps them with the window's SDL id, pushes them through SDL's real queue and hands back
 * the translated input. Window numbers returned by NewWindow are the screen's own and are not SDL
 * ids.
 */
#pragma once
// The SDL screen's fixture for the tests against a real display (Xvfb or weston in CI): a
// screen, skipped without a display, windows made on it, its events read, and SDL events made
// to feed it.

#include "vcl/core/Exceptions.h"
#include "vcl/sdl/SdlScreen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vcl::testing {

using TPath = TSdlScreen::TPresentPath;

class SdlScreenFixture : public ::testing::Test {
protected:
    void Open(TPath path = TPath::WindowSurface, bool signals = false) {
        TSdlScreenOptions options;
        options.PresentPath = path;
        options.EndingSignalsAsInput = signals;
        try {
            // The new screen is built before an old one is released, so a test that reopens resets
            // Screen first to avoid having two at once.
            Screen = std::make_unique<TSdlScreen>(options);
        } catch (const Exception& e) {
            // The skip leaves just this function. From SetUp it keeps the test body from running,
            // but a body that calls Open itself goes on and must check Screen.
            GTEST_SKIP() << "no display: " << e.what();
        }
    }
    void SetUp() override { Open(); }

    int NewWindow(int width = 160, int height = 120, bool resizable = true, bool dialog = false) {
        TWindowParams request;
        request.Title = "SdlScreenFixture";
        request.Left = 10;
        request.Top = 10;
        request.ClientWidth = width;
        request.ClientHeight = height;
        request.Resizable = resizable;
        request.Dialog = dialog;
        return Screen->CreateWindow(request);
    }

    std::vector<TInputEvent> Drain() {
        std::vector<TInputEvent> events;
        TInputEvent e;
        while (Screen->PollEvent(e))
            events.push_back(e);
        return events;
    }

    // Feeds SDL events for the window and returns what the screen makes of them (events the
    // display server sends meanwhile, such as Activated, are left out).
    std::vector<TInputEvent> Feed(int window, std::vector<SDL_Event> input) {
        // Input left over from earlier steps would otherwise be counted in the result.
        Drain();
        const uint32_t native = SDL_GetWindowID(Screen->NativeWindow(window));
        for (SDL_Event& e : input) {
            // Events with no window, such as SDL_QUIT, pass through unstamped.
            if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) e.key.windowID = native;
            if (e.type == SDL_TEXTINPUT) e.text.windowID = native;
            if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP)
                e.button.windowID = native;
            if (e.type == SDL_MOUSEWHEEL) e.wheel.windowID = native;
            if (e.type == SDL_WINDOWEVENT) e.window.windowID = native;
            SDL_PushEvent(&e);
        }
        std::vector<TInputEvent> out;
        // MouseMove is left out too, so a test of either kind has to push its event and call Drain
        // itself.
        for (const TInputEvent& e : Drain())
            if (e.Kind != TInputKind::Activated && e.Kind != TInputKind::MouseMove)
                out.push_back(e);
        return out;
    }

    std::unique_ptr<TSdlScreen> Screen;
};

inline SDL_Event Key(uint32_t type, SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    return e;
}

inline SDL_Event Text(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Text longer than SDL's fixed array is cut to fit, terminator included.
    SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
    return e;
}

inline SDL_Event Button(uint32_t type, uint8_t button, int x, int y, uint8_t clicks = 1) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = clicks;
    e.button.x = x;
    e.button.y = y;
    return e;
}

inline SDL_Event WindowEvent(uint8_t event, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

} // namespace vcl::testing
