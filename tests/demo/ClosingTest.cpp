#include "DemoFixture.h"

#include "vcl/app/Timer.h"

using namespace vcl;

namespace ombrix::testing {

// A close request during a sequence: the running transition ends at once, the rest of the
// script is abandoned and Run returns before another tick could have come.
struct CloseCase {
    const char* Name;
    bool AltF4; // else the window's own close (the title bar's button, WM_DELETE_WINDOW)
    int Delay, Rate;
    TMicros CloseAt;
    size_t RunsStarted; // runs started when the request comes
};

class ClosingDuringASequence : public DemoFixture,
                               public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosingDuringASequence, EndsTheProgramWithinOneTick) {
    const CloseCase& c = GetParam();
    Form->DelayScroller->SetPosition(c.Delay);
    Form->RateScroller->SetPosition(c.Rate);
    TMicros closedAt = -1;
    int ticksAfterClose = 0;
    Env.Screen->At(c.CloseAt, [&] {
        if (c.AltF4)
            Env.Screen->Key(Window(), VK_F4, ssAlt);
        else
            Env.Screen->CloseQuery(Window());
        closedAt = Env.Screen->Now();
    });
    auto observe = Env.App->OnTimerTicked;
    Env.App->OnTimerTicked = [&](TTimer& timer) {
        if (closedAt >= 0) ++ticksAfterClose;
        observe(timer);
    };
    Env.App->Run();
    ASSERT_GE(closedAt, 0);
    EXPECT_TRUE(Env.App->Terminated());
    EXPECT_LT(Env.Screen->Now() - closedAt, c.Delay * 10000);
    EXPECT_EQ(ticksAfterClose, 0);
    EXPECT_EQ(Runs.size(), c.RunsStarted);
    EXPECT_EQ(Runs.back().End, -1); // the run was abandoned, not ended
    EXPECT_FALSE(Form->Ombrix1->Busy());
    EXPECT_FALSE(Form->Ombrix1->Timer()->Running());
    EXPECT_FALSE(Form->Playing());
    EXPECT_EQ(Sequences, 1);
    EXPECT_TRUE(Errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Demo, ClosingDuringASequence,
                         ::testing::Values(CloseCase{"CloseDuringRun1", false, 5, 5, 400000, 1},
                                           CloseCase{"AltF4DuringRun2", true, 5, 5, 1300000, 2},
                                           // At rate 0 the transition never ends by itself.
                                           CloseCase{"CloseAtRate0", false, 5, 0, 5000000, 1},
                                           CloseCase{"AltF4AtRate0", true, 5, 0, 5000000, 1},
                                           // A tick period of one second.
                                           CloseCase{"CloseAtDelay100", false, 100, 5, 2500000, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DemoFixture, ACloseWhileIdleEndsTheProgramAndStartsNoSequence) {
    Form->DelayScroller->SetPosition(0);
    ShowAndPlay();
    // A resize queued behind the close request plays nothing.
    Env.Screen->CloseQuery(Window());
    Env.Screen->Resize(Window(), 500, 450);
    Env.App->Run();
    EXPECT_TRUE(Env.App->Terminated());
    EXPECT_EQ(Sequences, 1);
}

} // namespace ombrix::testing
