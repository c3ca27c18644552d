// The SDL screen and the rest of the desktop and the process: files dropped on a window, the
// keyboard handed back when a dialog is hidden (on Wayland too), SIGINT and SIGTERM as input
// when asked for, and nothing of the process's touched otherwise. Skipped without a display.

#include "SdlScreenFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

using namespace vcl;
using namespace vcl::testing;

namespace {

// Files dropped on a window arrive together once the drop is complete; dragged text does not.
TEST_F(SdlScreenFixture, DroppedFilesArriveAsOneEvent) {
    const int window = NewWindow();
    Drain();
    const uint32_t native = SDL_GetWindowID(Screen->NativeWindow(window));
    auto drop = [native](uint32_t type, const char* file) {
        SDL_Event e{};
        e.type = type;
        e.drop.windowID = native;
        e.drop.file = file ? SDL_strdup(file) : nullptr;
        SDL_PushEvent(&e);
    };
    drop(SDL_DROPBEGIN, nullptr);
    drop(SDL_DROPFILE, "/tmp/first picture.png");
    drop(SDL_DROPTEXT, "some text");
    drop(SDL_DROPFILE, "/tmp/second.jpg");
    drop(SDL_DROPCOMPLETE, nullptr);
    drop(SDL_DROPBEGIN, nullptr);
    drop(SDL_DROPCOMPLETE, nullptr); // nothing dropped: nothing to tell
    std::vector<TInputEvent> dropped;
    for (const TInputEvent& e : Drain())
        if (e.Kind == TInputKind::FilesDropped) dropped.push_back(e);
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].Window, window);
    EXPECT_EQ(dropped[0].Files,
              (std::vector<std::string>{"/tmp/first picture.png", "/tmp/second.jpg"}));
}

// A dialog that is hidden gives the keyboard back to the window it belongs to, with or
// without a window manager, on X11 and on Wayland (where only the compositor can give it), and
// shows again as it was asked for.
TEST_F(SdlScreenFixture, AHiddenDialogGivesTheKeyboardBackToItsOwner) {
    const int main = NewWindow(200, 150);
    const int dialog = NewWindow(120, 80, false, true);
    Screen->SetWindowTitle(dialog, "Dialog");
    Screen->SetWindowOwner(dialog, main, true);
    auto lastActivated = [&] {
        int last = 0;
        const TMicros until = Screen->Now() + 300000;
        while (Screen->Now() < until) {
            Screen->WaitEvent(until);
            for (const TInputEvent& e : Drain())
                if (e.Kind == TInputKind::Activated) last = e.Window;
        }
        return last;
    };
    // A Wayland surface is mapped once it has a picture.
    std::vector<TPixel> pixels(200 * 150, 0x00808080);
    const TPixelView view{pixels.data(), 200, 150, 200};
    auto show = [&](int window) {
        Screen->ShowWindow(window, true);
        const TRect all(0, 0, 200, 150);
        Screen->Present(window, view, &all, 1);
        Screen->FocusWindow(window);
    };
    show(main);
    EXPECT_EQ(lastActivated(), main);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        show(dialog);
        EXPECT_EQ(lastActivated(), dialog);
        EXPECT_STREQ(SDL_GetWindowTitle(Screen->NativeWindow(dialog)), "Dialog");
        Screen->ShowWindow(dialog, false);
        Screen->FocusWindow(main);
        EXPECT_EQ(lastActivated(), main);
    }
}

// Asked to, SIGINT and SIGTERM end a wait that has no deadline, and arrive as Interrupt with
// the signal.
TEST_F(SdlScreenFixture, ASignalEndsAWaitWithoutDeadline) {
    Screen.reset();
    Open(TPath::WindowSurface, true);
    NewWindow();
    Drain();
    for (int signal : {SIGTERM, SIGINT}) {
        std::thread sender([signal] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            kill(getpid(), signal);
        });
        const TMicros giveUp = Screen->Now() + 5000000;
        bool interrupted = false;
        int got = 0;
        while (!interrupted && Screen->Now() < giveUp) {
            Screen->IdleWait(NoDeadline);
            for (const TInputEvent& e : Drain())
                if (e.Kind == TInputKind::Interrupt) interrupted = true, got = e.Signal;
        }
        sender.join();
        EXPECT_TRUE(interrupted) << strsignal(signal);
        EXPECT_EQ(got, signal);
    }
}

// Unless asked, a screen leaves the process's signals and environment as they were.
TEST_F(SdlScreenFixture, LeavesSignalsAndEnvironmentAlone) {
    Screen.reset();
    unsetenv("LP_NUM_THREADS");
    struct sigaction before[2]{};
    for (int i : {0, 1}) {
        signal(i ? SIGTERM : SIGINT, SIG_DFL);
        sigaction(i ? SIGTERM : SIGINT, nullptr, &before[i]);
    }
    Open();
    if (!Screen) return;
    NewWindow();
    for (int i : {0, 1}) {
        struct sigaction now {};
        sigaction(i ? SIGTERM : SIGINT, nullptr, &now);
        EXPECT_EQ(now.sa_handler, before[i].sa_handler) << (i ? "SIGTERM" : "SIGINT");
    }
    EXPECT_EQ(std::getenv("LP_NUM_THREADS"), nullptr);
}

} // namespace
