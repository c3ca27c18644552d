/*
 * Checks in what order and at what time an application's message loop hands out posted work,
 * input, paints and timer ticks, and what becomes of exceptions thrown on the way. Each test
 * builds its own HeadlessApp, queues work on App or plays the desktop through Screen, lets the
 * loop run, and then compares what the handlers noted. Time is the headless screen's own clock in
 * microseconds, while timer intervals are given in milliseconds. The handlers capture the test's
 * locals by reference, so the loop has to run while those are alive.
 */
#include "support/HeadlessApp.h"
#include "vcl/app/Screen.h"
#include "vcl/app/Timer.h"
#include "vcl/controls/PaintBox.h"
#include "vcl/core/Exceptions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace vcl;

namespace {

// Writes "paint" to the test's log instead of drawing. The log is borrowed and has to outlive the
// box.
struct Recorder : TPaintBox {
    std::vector<std::string>* log;
    Recorder(TComponent* owner, std::vector<std::string>* l) : TPaintBox(owner), log(l) {}
    void Paint() override { log->push_back("paint"); }
};

TEST(MessageLoop, InputAndPostedBeforePaintBeforeTimer) {
    ombrix::testing::HeadlessApp env;
    TForm* form = env.ShownForm(100, 100);
    std::vector<std::string> log;
    auto* box = new Recorder(form, &log);
    box->SetParent(form);
    auto* timer = new TTimer(env.App.get());
    timer->SetInterval(10);
    timer->SetOnTimer([&](TObject*) { log.push_back("timer"); });
    env.App->ProcessMessages();
    // The first pass handles whatever showing the form left waiting; dropping its entries lets the
    // final log start from nothing.
    log.clear();

    env.Screen->Advance(10000); // the timer is due
    box->Invalidate();          // a paint is due
    env.App->PostMessage([&] { log.push_back("posted"); });
    box->OnClick = [&](TObject*) { log.push_back("input"); };
    env.Screen->Click(form->WindowId(), 5, 5);
    env.App->ProcessMessages();
    // The work was set up as timer, paint, posted, input, so this order comes from the loop's own
    // ranking. The posted call goes before the click because it was queued first.
    EXPECT_EQ(log, (std::vector<std::string>{"posted", "input", "paint", "timer"}));
}

TEST(MessageLoop, ProcessMessagesDispatchesAllWaitingThenReturns) {
    ombrix::testing::HeadlessApp env;
    int n = 0;
    for (int i = 0; i < 5; ++i)
        env.App->PostMessage([&] { ++n; });
    const TMicros before = env.Screen->Now();
    env.App->ProcessMessages();
    EXPECT_EQ(n, 5);
    // Something was dispatched: no idle wait.
    EXPECT_EQ(env.Screen->Now(), before);
}

TEST(MessageLoop, IdleStepWaitsForTheNextTimerButNeverPastIt) {
    ombrix::testing::HeadlessApp env;
    auto* timer = new TTimer(env.App.get());
    timer->SetInterval(50);
    int ticks = 0;
    timer->SetOnTimer([&](TObject*) { ++ticks; });
    env.App->ProcessMessages(); // nothing waits: the clock moves to the deadline
    // 50 ms is 50000 microseconds. The pass that waits stops at the deadline and returns; the tick
    // belongs to the next pass.
    EXPECT_EQ(env.Screen->Now(), 50000);
    EXPECT_EQ(ticks, 0);
    env.App->ProcessMessages();
    EXPECT_EQ(ticks, 1);
}

TEST(MessageLoop, PollingLoopFinishesInVirtualTime) {
    ombrix::testing::HeadlessApp env;
    auto* timer = new TTimer(env.App.get());
    timer->SetInterval(50);
    int ticks = 0;
    timer->SetOnTimer([&](TObject*) { ++ticks; });
    int passes = 0;
    while (ticks < 22) {
        env.App->ProcessMessages();
        ++passes;
    }
    EXPECT_EQ(env.Screen->Now(), 22 * 50000);
    // One pass waits and the next one ticks, so 22 ticks take about 44 passes; the limit of 45
    // leaves room for one more.
    EXPECT_LE(passes, 2 * 22 + 1);
}

TEST(MessageLoop, EscapingExceptionGoesToTheHandlerAndTheLoopGoesOn) {
    ombrix::testing::HeadlessApp env;
    std::vector<std::string> errors;
    env.App->OnException = [&](const std::exception& e) { errors.push_back(e.what()); };
    int after = 0;
    env.App->PostMessage([] { throw std::runtime_error("boom"); });
    // Queued behind the throwing call, this shows that one failure does not drop the work that
    // follows it.
    env.App->PostMessage([&] { ++after; });
    env.App->ProcessMessages();
    EXPECT_EQ(errors, std::vector<std::string>{"boom"});
    EXPECT_EQ(after, 1);
}

TEST(MessageLoop, ShowExceptionAppendsFullStop) {
    ombrix::testing::HeadlessApp env;
    std::string shown;
    env.App->ErrorBoxHandler = [&](const std::string& text) { shown = text; };
    env.App->PostMessage([] { throw std::runtime_error("Cannot open file skyline.bmp"); });
    env.App->ProcessMessages();
    // The dot inside skyline.bmp does not count: the text lacks one at its end, so one is added.
    EXPECT_EQ(shown, "Cannot open file skyline.bmp.");
}

// The application's own notices go only where the program sends them: without a hook,
// nowhere (standard error stays the program's); with one, a line each.
TEST(MessageLoop, NoticesGoOnlyToTheProgramsHook) {
    for (bool hooked : {false, true}) {
        ombrix::testing::HeadlessApp env;
        env.App->SetTitle("Probe");
        std::vector<std::string> notices;
        if (hooked) env.App->OnNotice = [&](const std::string& line) { notices.push_back(line); };
        testing::internal::CaptureStderr();
        env.App->PostMessage([] { throw std::runtime_error("No box yet"); });
        env.App->ProcessMessages();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(notices, hooked ? std::vector<std::string>{"Probe: No box yet."}
                                  : std::vector<std::string>{});
    }
}

TEST(MessageLoop, RunEndsWhenMainFormCloses) {
    ombrix::testing::HeadlessApp env;
    TForm* form = nullptr;
    env.App->CreateForm(form);
    EXPECT_EQ(env.App->MainForm(), form);
    // Run does not return before the loop ends, so the close request has to be scheduled ahead of
    // it.
    env.Screen->At(1000, [&] { env.Screen->CloseQuery(form->WindowId()); });
    env.App->Run();
    EXPECT_TRUE(env.App->Terminated());
    EXPECT_TRUE(form->Visible());
}

TEST(MessageLoop, FirstShowDeliversOneSizeNotification) {
    ombrix::testing::HeadlessApp env;
    TForm* form = nullptr;
    env.App->CreateForm(form);
    int resizes = 0;
    form->OnResize = [&](TObject*) { ++resizes; };
    form->Show();
    env.App->ProcessMessages();
    // Hiding and showing again at an unchanged size must not add a second notification.
    form->Hide();
    form->Show();
    env.App->ProcessMessages();
    EXPECT_EQ(resizes, 1);
}

TEST(MessageLoop, WaitingForeverIsAnErrorNotAHang) {
    ombrix::testing::HeadlessApp env;
    // No message or timer was set up here, so nothing could end the wait.
    EXPECT_THROW(env.App->HandleMessage(), Exception);
}

TEST(MessageLoop, ADesktopSettingChangeReachesTheApplication) {
    ombrix::testing::HeadlessApp env;
    EXPECT_FALSE(vcl::Screen->ReducedMotion()) << "the headless screen reads no desktop";
    int changes = 0;
    env.App->OnSettingChange = [&](TObject* sender) {
        EXPECT_EQ(sender, env.App.get());
        EXPECT_TRUE(vcl::Screen->ReducedMotion());
        ++changes;
    };
    env.Screen->SetMotionSetting({true, "Reduced motion: on (a test)"});
    env.App->ProcessMessages();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(vcl::Screen->MotionDescription(), "Reduced motion: on (a test)");
}

} // namespace
