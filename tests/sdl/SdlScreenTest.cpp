// The SDL screen against a real display (Xvfb in CI); every test is skipped without one.
// Input is fed as SDL events, so that the translation to the platform's events is checked
// exactly, whatever the display server does meanwhile.

#include "KeyCases.h"
#include "SdlScreenFixture.h"

#include "vcl/core/Exceptions.h"
#include "vcl/sdl/SdlScreen.h"
#include "vcl/sdl/SdlVideo.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <unistd.h>

// Last: the X11 headers define short macro names.
#include <SDL_syswm.h>

using namespace vcl;
using namespace vcl::testing;

namespace {

// A window, shown, a small changed rectangle presented, its events read, a 20 ms deadline
// waited for, closed: on both ways of presenting.
class SdlScreenSmoke : public SdlScreenFixture, public ::testing::WithParamInterface<TPath> {
protected:
    // Replaces the fixture's SetUp rather than adding to it, so one screen is opened, with the
    // path under test.
    void SetUp() override { Open(GetParam()); }
};

// Runs once for each value listed in the instantiation below, so it may rely on nothing particular
// to one path.
TEST_P(SdlScreenSmoke, ShowPresentWaitClose) {
    const int window = NewWindow(200, 150);
    ASSERT_NE(Screen->NativeWindow(window), nullptr);
    Screen->ShowWindow(window, true);
    std::vector<TPixel> pixels(200 * 150, 0x00FFFFFF);
    const TPixelView view{pixels.data(), 200, 150, 200};
    const TRect all(0, 0, 200, 150);
    // The first present covers the whole window, so the small one that follows changes a picture
    // already there.
    Screen->Present(window, view, &all, 1);
    for (int y = 20; y < 40; ++y)
        for (int x = 30; x < 60; ++x)
            pixels[y * 200 + x] = 0x00FF0000;
    // Right and bottom are exclusive: columns 30 to 59 and rows 20 to 39, exactly the pixels
    // painted above.
    const TRect changed(30, 20, 60, 40);
    Screen->Present(window, view, &changed, 1);
    for (const TInputEvent& e : Drain()) {
        // Quit is exempt because it need not name a window; other input can belong to this window
        // alone, the sole one open.
        if (e.Kind != TInputKind::Quit) {
            EXPECT_EQ(e.Window, window);
        }
    }

    // Times are in microseconds, so 20000 is 20 ms.
    const TMicros deadline = Screen->Now() + 20000;
    while (Screen->Now() < deadline) {
        Screen->WaitEvent(deadline); // returns early when input arrives
        Drain();
    }
    // Fails if the clock and the waits disagree, since the loop ends only once the deadline is
    // reached.
    EXPECT_GE(Screen->Now(), deadline);

    Screen->DestroyWindow(window);
    EXPECT_EQ(Screen->NativeWindow(window), nullptr);
    Screen->DestroyWindow(window); // a second time is harmless
}

INSTANTIATE_TEST_SUITE_P(Paths, SdlScreenSmoke,
                         ::testing::Values(TPath::WindowSurface, TPath::Texture),
                         [](const auto& info) {
                             // The name becomes part of the test's name, where gtest accepts only
                             // letters, digits and underscores.
                             return info.param == TPath::WindowSurface ? "WindowSurface"
                                                                       : "Texture";
                         });

TEST_F(SdlScreenFixture, PresentCopiesOnlyTheRectanglesThatOverlapTheSurface) {
    if (TSdlVideo::OnWayland()) GTEST_SKIP() << "on Wayland our own buffers show the window";
    const int window = NewWindow(100, 80);
    Screen->ShowWindow(window, true);
    // A surface smaller than the window, as between a native resize and the platform's reply,
    // with a row stride wider than its width.
    std::vector<TPixel> pixels(64 * 40, 0x00123456);
    // Each row shows 60 pixels but the next starts 64 further on; a copy that took the width for
    // the stride would slant the picture.
    const TPixelView view{pixels.data(), 60, 40, 64};
    // Against the 60x40 surface the first rectangle fits whole, the second shrinks to
    // (50,30)-(60,40), the third to (0,0)-(2,2), and the fourth starts at column 70, so nothing of
    // it is left.
    const TRect rects[] = {TRect(10, 5, 20, 15), TRect(50, 30, 90, 70), TRect(-5, -5, 2, 2),
                           TRect(70, 0, 90, 10)};
    Screen->Present(window, view, rects, 4);

    // SDL keeps one surface for a window while its size stays the same, so this reads the frame
    // that Present wrote into.
    SDL_Surface* frame = SDL_GetWindowSurface(Screen->NativeWindow(window));
    ASSERT_NE(frame, nullptr);
    auto at = [&](int x, int y) {
        // The pitch is in bytes, so a quarter of it is the row length in 32-bit pixels. The mask
        // drops the top byte, which holds no colour.
        return static_cast<const uint32_t*>(frame->pixels)[y * frame->pitch / 4 + x] & 0xFFFFFF;
    };
    EXPECT_EQ(at(10, 5), 0x123456u);
    EXPECT_EQ(at(19, 14), 0x123456u);
    // Right edges are exclusive, so column 19 is the last one copied. Here and below, 0 means that
    // the pixel was not presented and is still black.
    EXPECT_EQ(at(20, 14), 0u) << "right of the first rectangle";
    EXPECT_EQ(at(59, 39), 0x123456u) << "the overlap of the second rectangle";
    EXPECT_EQ(at(60, 39), 0u) << "beyond the surface's width";
    EXPECT_EQ(at(59, 40), 0u) << "beyond the surface's height";
    EXPECT_EQ(at(0, 0), 0x123456u) << "the part of a rectangle inside the window";
    EXPECT_EQ(at(2, 2), 0u);
    EXPECT_EQ(at(75, 5), 0u) << "a rectangle wholly outside the surface";
}

TEST_F(SdlScreenFixture, BadViewsAreRefusedAndUnknownWindowsIgnored) {
    const int window = NewWindow();
    std::vector<TPixel> pixels(16 * 16);
    // A stride of 8 is less than the width of 16, so the rows would overlap and the last would be
    // read wrongly. Both calls that take pixels must throw.
    const TPixelView shortRows{pixels.data(), 16, 16, 8};
    const TRect r(0, 0, 16, 16);
    EXPECT_THROW(Screen->Present(window, shortRows, &r, 1), Exception);
    EXPECT_THROW(Screen->SetWindowIcon(window, shortRows), Exception);

    const TPixelView view{pixels.data(), 16, 16, 16};
    // A missing list, a count of zero or less and an empty view all mean nothing to draw, and are
    // accepted quietly, unlike the malformed view above.
    EXPECT_NO_THROW(Screen->Present(window, view, nullptr, 1));
    EXPECT_NO_THROW(Screen->Present(window, view, &r, 0));
    EXPECT_NO_THROW(Screen->Present(window, view, &r, -3));
    EXPECT_NO_THROW(Screen->Present(window, TPixelView{}, &r, 1));
    EXPECT_NO_THROW(Screen->SetWindowIcon(window, view));
    EXPECT_NO_THROW(Screen->SetWindowIcon(window, TPixelView{}));

    // Just one window has been made, so this number belongs to none.
    const int unknown = window + 100;
    EXPECT_NO_THROW(Screen->Present(unknown, view, &r, 1));
    EXPECT_NO_THROW(Screen->ShowWindow(unknown, true));
    EXPECT_NO_THROW(Screen->SetWindowTitle(unknown, "x"));
    EXPECT_NO_THROW(Screen->SetWindowBounds(unknown, 0, 0, 10, 10));
    EXPECT_NO_THROW(Screen->RaiseWindow(unknown));
    EXPECT_NO_THROW(Screen->DestroyWindow(unknown));
}

TEST_F(SdlScreenFixture, WindowsAreResizableUnlessFixedOrDialogs) {
    // A dialog stays fixed even when Resizable is asked for, as the third case shows.
    struct Case {
        bool Resizable, Dialog, Expected;
    } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    for (const Case& c : cases) {
        const int window = NewWindow(120, 90, c.Resizable, c.Dialog);
        SDL_Window* native = Screen->NativeWindow(window);
        EXPECT_EQ((SDL_GetWindowFlags(native) & SDL_WINDOW_RESIZABLE) != 0, c.Expected)
            << "resizable " << c.Resizable << " dialog " << c.Dialog;
        EXPECT_TRUE(SDL_GetWindowFlags(native) & SDL_WINDOW_HIDDEN) << "hidden until shown";
        // The client size must come out as requested for fixed and resizable windows alike.
        int w = 0, h = 0;
        SDL_GetWindowSize(native, &w, &h);
        EXPECT_EQ(w, 120);
        EXPECT_EQ(h, 90);
        Screen->DestroyWindow(window);
    }
}

TEST_F(SdlScreenFixture, SizesSdlCannotMakeAreClamped) {
    // Zero and negative sizes both become 1, so the window still exists and has a native handle.
    const int window = NewWindow(0, -40);
    int w = 0, h = 0;
    SDL_GetWindowSize(Screen->NativeWindow(window), &w, &h);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
    // The limit holds for a later change of bounds as well as at creation. Only the width is
    // checked, and only from above.
    Screen->SetWindowBounds(window, 0, 0, 100000, 50);
    SDL_GetWindowSize(Screen->NativeWindow(window), &w, &h);
    EXPECT_LE(w, 16384);
}

TEST_F(SdlScreenFixture, NewBoundsReportTheClientSize) {
    const int window = NewWindow();
    Screen->ShowWindow(window, true);
    // Differs from the 160x120 that NewWindow asks for, so the change of size has something to
    // report.
    Screen->SetWindowBounds(window, 30, 40, 220, 130);
    bool resized = false;
    // The answer comes from the display server in its own time: up to 200 waits of 10 ms, about
    // two seconds, fewer when other input ends waits early.
    for (int tries = 0; tries < 200 && !resized; ++tries) {
        Screen->WaitEvent(Screen->Now() + 10000);
        for (const TInputEvent& e : Drain())
            if (e.Kind == TInputKind::Resized) {
                // Checked for every Resized that arrives, so a report of an intermediate or old
                // size fails the test too.
                EXPECT_EQ(e.Window, window);
                EXPECT_EQ(e.Width, 220);
                EXPECT_EQ(e.Height, 130);
                resized = true;
            }
    }
    EXPECT_TRUE(resized);
}

TEST_F(SdlScreenFixture, KeysArriveAsVirtualKeyCodes) {
    const int window = NewWindow();
    for (const TKeyCase& c : KeyCases()) {
        // Press and release carry the same modifiers, so both are expected to give the same key
        // and Shift below.
        auto out = Feed(window, {Key(SDL_KEYDOWN, c.Sym, c.Scancode, c.Mod),
                                 Key(SDL_KEYUP, c.Sym, c.Scancode, c.Mod)});
        // A zero in the table marks a key without a virtual key code: neither its press nor its
        // release may be reported.
        if (c.Key == 0) {
            EXPECT_TRUE(out.empty()) << SDL_GetKeyName(c.Sym);
            continue;
        }
        ASSERT_EQ(out.size(), 2u) << SDL_GetKeyName(c.Sym);
        EXPECT_EQ(out[0].Kind, TInputKind::KeyDown);
        EXPECT_EQ(out[1].Kind, TInputKind::KeyUp);
        for (const TInputEvent& e : out) {
            EXPECT_EQ(e.Window, window);
            EXPECT_EQ(e.Key, c.Key) << SDL_GetKeyName(c.Sym);
            EXPECT_EQ(e.Shift, c.Shift) << SDL_GetKeyName(c.Sym);
        }
    }
}

TEST_F(SdlScreenFixture, TypedTextArrivesAsOneCharPerCharacterButNotForShortcuts) {
    // Whether text counts as typed depends on the modifiers and the key. With right Alt, "f" from
    // the F key is a shortcut, but "@" from the Q key is a chosen symbol. With Ctrl or left Alt
    // nothing is typed, even when the symbol differs from the key's own.
    struct Case {
        const char* Name;
        uint16_t Mod;
        SDL_Keycode Sym;
        SDL_Scancode Scancode;
        const char* Typed;
        std::vector<std::string> Chars;
    } cases[] = {
        {"plain letter", 0, SDLK_a, SDL_SCANCODE_A, "a", {"a"}},
        {"shifted letter", KMOD_LSHIFT, SDLK_a, SDL_SCANCODE_A, "A", {"A"}},
        {"Alt+letter", KMOD_LALT, SDLK_f, SDL_SCANCODE_F, "f", {}},
        {"right Alt typing its own letter", KMOD_RALT, SDLK_f, SDL_SCANCODE_F, "f", {}},
        {"AltGr choosing a symbol", KMOD_RALT, SDLK_q, SDL_SCANCODE_Q, "@", {"@"}},
        {"Ctrl+digit", KMOD_LCTRL, SDLK_1, SDL_SCANCODE_1, "1", {}},
        {"Ctrl+Shift+digit", KMOD_LCTRL | KMOD_LSHIFT, SDLK_1, SDL_SCANCODE_1, "!", {}},
        {"left Alt with another symbol", KMOD_LALT, SDLK_q, SDL_SCANCODE_Q, "@", {}},
        {"several characters at once",
         0,
         SDLK_e,
         SDL_SCANCODE_E,
         "\xC3\xA9t\xE2\x82\xAC",
         {"\xC3\xA9", "t", "\xE2\x82\xAC"}},
    };
    const int window = NewWindow();
    for (const Case& c : cases) {
        // The press goes first, as SDL sends it, since the text that follows carries no key or
        // modifiers of its own.
        auto out = Feed(window, {Key(SDL_KEYDOWN, c.Sym, c.Scancode, c.Mod), Text(c.Typed)});
        ASSERT_FALSE(out.empty()) << c.Name;
        EXPECT_EQ(out[0].Kind, TInputKind::KeyDown) << c.Name;
        std::vector<std::string> chars;
        // Starts at 1 because the first event is the KeyDown, which shortcuts report too.
        for (size_t i = 1; i < out.size(); ++i) {
            EXPECT_EQ(out[i].Kind, TInputKind::Char) << c.Name;
            // Matters for AltGr, fed here as right Alt: the character it chooses must not look
            // like an Alt or Ctrl combination.
            EXPECT_EQ(out[i].Shift & (ssAlt | ssCtrl), 0) << c.Name;
            chars.push_back(out[i].Text);
        }
        // Compares the whole list, so one Char holding "\xC3\xA9t\xE2\x82\xAC" would fail: its six
        // bytes must be split into characters of two, one and three bytes.
        EXPECT_EQ(chars, c.Chars) << c.Name;
    }
}

TEST_F(SdlScreenFixture, MouseButtonsWheelAndDoubleClicks) {
    const int window = NewWindow();
    // The order matters, as the screen keeps track of held buttons: left and right overlap here,
    // and both are up again before the middle button goes down.
    auto out = Feed(window, {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 12, 34),
                             Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 13, 35),
                             Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 14, 36),
                             Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 15, 37),
                             Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 2, 2),
                             Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 1, 2, 2),
                             Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 2, 3),
                             Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 2, 3),
                             Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 2)});
    // Shift holds the buttons down after the event: a press includes its own button and a release
    // leaves it out. So left down, right down, left up, right up gives left, both, right, none.
    // Double is set on the press alone.
    struct Expect {
        TInputKind Kind;
        TMouseButton Button;
        int X, Y;
        bool Double;
        uint16_t Shift;
    } expected[] = {
        {TInputKind::MouseDown, mbLeft, 12, 34, false, ssLeft},
        {TInputKind::MouseDown, mbRight, 13, 35, false, ssLeft | ssRight},
        {TInputKind::MouseUp, mbLeft, 14, 36, false, ssRight},
        {TInputKind::MouseUp, mbRight, 15, 37, false, 0},
        {TInputKind::MouseDown, mbMiddle, 1, 2, true, ssMiddle | ssDouble},
        {TInputKind::MouseUp, mbMiddle, 1, 2, false, 0},
        {TInputKind::MouseDown, mbLeft, 1, 2, false, ssLeft}, // a third click is single again
        {TInputKind::MouseUp, mbLeft, 1, 2, false, 0},
    };
    // Nine events go in and eight come out, as X1 is dropped. Stopping here on a mismatch also
    // keeps the loop below within both arrays.
    ASSERT_EQ(out.size(), std::size(expected)) << "the extra buttons are not reported";
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].Kind, expected[i].Kind) << i;
        EXPECT_EQ(out[i].Button, expected[i].Button) << i;
        EXPECT_EQ(out[i].X, expected[i].X) << i;
        EXPECT_EQ(out[i].Y, expected[i].Y) << i;
        EXPECT_EQ(out[i].DoubleClick, expected[i].Double) << i;
        EXPECT_EQ(out[i].Shift, expected[i].Shift) << i;
    }

    // A full notch is 120 and the delta follows preciseY: 0.25 gives 30 although the whole-number
    // y is 0. A flipped direction changes the sign, so 1 becomes -120.
    struct Wheel {
        int Y;
        float PreciseY;
        uint32_t Direction;
        int Delta;
    } wheels[] = {{1, 1.0f, SDL_MOUSEWHEEL_NORMAL, 120},
                  {-2, -2.0f, SDL_MOUSEWHEEL_NORMAL, -240},
                  {1, 1.0f, SDL_MOUSEWHEEL_FLIPPED, -120},
                  {0, 0.25f, SDL_MOUSEWHEEL_NORMAL, 30}};
    for (const Wheel& w : wheels) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = w.Y;
        e.wheel.preciseY = w.PreciseY;
        e.wheel.direction = w.Direction;
        // The wheel event brings its own pointer position, which must be passed on as X and Y.
        e.wheel.mouseX = 40;
        e.wheel.mouseY = 50;
        auto got = Feed(window, {e});
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].Kind, TInputKind::MouseWheel);
        EXPECT_EQ(got[0].WheelDelta, w.Delta);
        EXPECT_EQ(got[0].X, 40);
        EXPECT_EQ(got[0].Y, 50);
    }
    // Sideways scrolling has no vertical part, so it must give no event at all rather than a wheel
    // event with a delta of 0.
    SDL_Event sideways{};
    sideways.type = SDL_MOUSEWHEEL;
    sideways.wheel.x = 1;
    sideways.wheel.preciseX = 1.0f;
    EXPECT_TRUE(Feed(window, {sideways}).empty());
}

TEST_F(SdlScreenFixture, WindowEventsQuitAndEventsOfDestroyedWindows) {
    const int window = NewWindow();
    // The two numbers are width and height for a size change, but left and top for a move.
    auto out = Feed(window, {WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 200),
                             WindowEvent(SDL_WINDOWEVENT_MOVED, 70, 80),
                             WindowEvent(SDL_WINDOWEVENT_CLOSE)});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].Kind, TInputKind::Resized);
    EXPECT_EQ(out[0].Width, 300);
    EXPECT_EQ(out[0].Height, 200);
    EXPECT_EQ(out[1].Kind, TInputKind::Moved);
    EXPECT_EQ(out[1].X, 70);
    EXPECT_EQ(out[1].Y, 80);
    // Closing is only a question to the program: the window still exists and is used again below.
    EXPECT_EQ(out[2].Kind, TInputKind::CloseQuery);
    for (const TInputEvent& e : out)
        EXPECT_EQ(e.Window, window);

    // Pushed by hand because Feed leaves Activated out, which also means that the window id must
    // be set here.
    SDL_Event e = WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    e.window.windowID = SDL_GetWindowID(Screen->NativeWindow(window));
    SDL_PushEvent(&e);
    bool activated = false;
    for (const TInputEvent& got : Drain())
        activated |= got.Kind == TInputKind::Activated;
    EXPECT_TRUE(activated);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    out = Feed(window, {quit});
    ASSERT_EQ(out.size(), 1u);
    // SDL's quit request arrives as Interrupt, not as the Quit kind.
    EXPECT_EQ(out[0].Kind, TInputKind::Interrupt);

    // Input still queued for a window that is then destroyed is dropped with it.
    Drain();
    e = Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);
    e.key.windowID = SDL_GetWindowID(Screen->NativeWindow(window));
    SDL_PushEvent(&e);
    // Destroyed between the push and the read, so the key is still in the queue when its window
    // goes.
    Screen->DestroyWindow(window);
    for (const TInputEvent& got : Drain())
        EXPECT_NE(got.Window, window);
}

TEST_F(SdlScreenFixture, WaitingReturnsForQueuedInputAndAfterPastDeadlines) {
    const int window = NewWindow();
    Drain();
    const TMicros before = Screen->Now();
    // Neither of these two waits may block: nothing is queued that must end them, and both
    // deadlines have been reached.
    Screen->WaitEvent(before - 1000); // a deadline already past
    Screen->IdleWait(before);
    SDL_Event e = Key(SDL_KEYDOWN, SDLK_b, SDL_SCANCODE_B);
    e.key.windowID = SDL_GetWindowID(Screen->NativeWindow(window));
    SDL_PushEvent(&e);
    // With no deadline, a wait that overlooked the queued key could hang the test here.
    Screen->WaitEvent(NoDeadline); // returns at once: input is waiting
    // Other input may be queued as well, so the key is searched for. It is pressed as SDLK_b and
    // reported as the capital letter's code.
    bool key = false;
    for (const TInputEvent& got : Drain())
        key |= got.Kind == TInputKind::KeyDown && got.Key == 'B';
    EXPECT_TRUE(key);
}

// A second client of the display server resizes the window: the server's notice reaches the
// screen with no call of ours in between, both through the wait on the connection and through
// the idle step's short waits between looks.
TEST_F(SdlScreenFixture, InputFromTheServerWakesTheWaits) {
    using TOpen = ::Display* (*)(const char*);
    using TMoveResize = int (*)(::Display*, ::Window, int, int, unsigned, unsigned);
    using TDisplayCall = int (*)(::Display*);
    // Looked up at run time, so the test needs no link to the X11 library. A name that is not
    // found gives null and leads to the skip below.
    auto open = reinterpret_cast<TOpen>(dlsym(RTLD_DEFAULT, "XOpenDisplay"));
    auto moveResize = reinterpret_cast<TMoveResize>(dlsym(RTLD_DEFAULT, "XMoveResizeWindow"));
    auto flush = reinterpret_cast<TDisplayCall>(dlsym(RTLD_DEFAULT, "XFlush"));
    auto close = reinterpret_cast<TDisplayCall>(dlsym(RTLD_DEFAULT, "XCloseDisplay"));
    const int window = NewWindow();
    Screen->ShowWindow(window, true);
    SDL_SysWMinfo info;
    // SDL requires the version to be filled in before SDL_GetWindowWMInfo is called.
    SDL_VERSION(&info.version);
    // The order of the checks matters: info.subsystem is read only after SDL has filled it in.
    if (!open || !moveResize || !flush || !close ||
        !SDL_GetWindowWMInfo(Screen->NativeWindow(window), &info) ||
        info.subsystem != SDL_SYSWM_X11)
        GTEST_SKIP() << "not an X11 display";
    ::Display* other = open(nullptr);
    ASSERT_NE(other, nullptr);
    // Late events from the showing could otherwise end the waits below in place of the resize.
    for (int i = 0; i < 10; ++i) { // what showing the window brought
        Screen->WaitEvent(Screen->Now() + 10000);
        Drain();
    }
    // Empties the queue and looks for one width, so stray input and reports of other sizes do not
    // count.
    auto resizedTo = [&](int width) {
        bool seen = false;
        for (const TInputEvent& e : Drain())
            seen |= e.Kind == TInputKind::Resized && e.Width == width;
        return seen;
    };

    moveResize(other, info.info.x11.window, 20, 20, 200, 150);
    // Xlib holds requests back in a buffer, so without the flush the server might not see the
    // resize and the wait would run to its deadline.
    flush(other);
    const TMicros deadline = Screen->Now() + 5000000;
    bool resized = false;
    // Other input can end a wait early, so it is repeated until the right width comes or five
    // seconds have gone.
    while (!resized && Screen->Now() < deadline) {
        Screen->WaitEvent(deadline);
        resized = resizedTo(200);
    }
    EXPECT_TRUE(resized);
    EXPECT_LT(Screen->Now(), deadline); // woken by the input, not by the deadline

    // Another width than before, so that a late report of the first resize cannot pass for this
    // one.
    moveResize(other, info.info.x11.window, 20, 20, 240, 170);
    flush(other);
    resized = false;
    // The idle step may return with nothing to show, so the passes are counted. This limits the
    // returns, not the length of a single wait.
    for (int pass = 0; pass < 5000 && !resized; ++pass) {
        Screen->IdleWait(NoDeadline);
        resized = resizedTo(240);
    }
    EXPECT_TRUE(resized);
    close(other);
}

// The idle step of ProcessMessages sleeps until input or the deadline, however far, instead
// of coming back every millisecond to look.
TEST_F(SdlScreenFixture, TheIdleStepSleepsUntilTheDeadline) {
    NewWindow();
    // Events from the creation would each cut a sleep short and be counted as a return.
    for (int i = 0; i < 5; ++i) { // what creating the window brought
        Screen->WaitEvent(Screen->Now() + 10000);
        Drain();
    }
    // 200 ms is long enough to tell the two behaviours apart: looking every millisecond would come
    // back about 200 times, a true sleep about once.
    const TMicros deadline = Screen->Now() + 200000;
    int returns = 0;
    while (Screen->Now() < deadline) {
        Screen->IdleWait(deadline);
        // Input left in the queue could end the next sleep at once.
        Drain();
        ++returns;
    }
    // Leaves room for a few stray events from the display server.
    EXPECT_LE(returns, 5);
}

TEST_F(SdlScreenFixture, DisplayFiguresAreSane) {
    EXPECT_TRUE(TSdlScreen::DisplayAvailable());
    // A range instead of a fixed value, because the figure depends on the display the tests run
    // on.
    EXPECT_GE(Screen->PixelsPerInch(), 72);
    EXPECT_LE(Screen->PixelsPerInch(), 288);
    const TRect area = Screen->WorkArea();
    EXPECT_FALSE(area.IsEmpty());
    // The fixture asks for this path by default, and the screen must report the one it was given.
    EXPECT_EQ(Screen->PresentPath(), TPath::WindowSurface);
}

} // namespace
