// The headless screen as a program uses it, without the test driver: input through Send and
// the virtual clock that waiting advances.

#include "vcl/screen/HeadlessScreen.h"
#include "vcl/core/Exceptions.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

TInputEvent Resized(int window, int width, int height) {
    TInputEvent e;
    e.Kind = TInputKind::Resized;
    e.Window = window;
    e.Width = width;
    e.Height = height;
    return e;
}

TEST(HeadlessScreen, ASentResizeSizesTheWindowBeforeTheProgramHearsOfIt) {
    THeadlessScreen screen;
    TWindowParams params;
    params.ClientWidth = 40;
    params.ClientHeight = 30;
    const int window = screen.CreateWindow(params);
    screen.Send(Resized(window, 64, 48));
    screen.Send(Resized(window + 1, 10, 10)); // no such window: only the event
    EXPECT_TRUE(screen.InputWaiting());
    EXPECT_EQ(screen.Find(window)->Params.ClientWidth, 64);
    EXPECT_EQ(screen.Find(window)->Pixels.size(), 64u * 48);
    EXPECT_EQ(screen.View(window).Height, 48);
    TInputEvent event;
    ASSERT_TRUE(screen.PollEvent(event));
    EXPECT_EQ(event.Kind, TInputKind::Resized);
    EXPECT_EQ(event.Width, 64);
    ASSERT_TRUE(screen.PollEvent(event));
    EXPECT_EQ(event.Window, window + 1);
    EXPECT_FALSE(screen.PollEvent(event));
    EXPECT_FALSE(screen.InputWaiting());
}

TEST(HeadlessScreen, WaitingMovesTheClockToTheDeadlineUnlessInputWaits) {
    THeadlessScreen screen;
    screen.WaitEvent(5000);
    EXPECT_EQ(screen.Now(), 5000);
    screen.WaitEvent(1000); // a past deadline: the clock stays
    EXPECT_EQ(screen.Now(), 5000);
    screen.Advance(250);
    EXPECT_EQ(screen.Now(), 5250);
    screen.IdleWait(NoDeadline); // a polling loop: a millisecond passes
    EXPECT_EQ(screen.Now(), 6250);
    // Nothing could ever wake the program: an error rather than a hang.
    EXPECT_THROW(screen.WaitEvent(NoDeadline), Exception);
    screen.Send(Resized(1, 1, 1));
    screen.WaitEvent(NoDeadline);
    screen.WaitEvent(90000);
    EXPECT_EQ(screen.Now(), 6250) << "waiting input returns at once";
}

} // namespace
