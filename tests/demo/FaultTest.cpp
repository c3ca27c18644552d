// Faults of the platform while the demonstration runs: no timer to be had. The error reaches
// the error box, the program goes on, and the next sequence plays once timers are back.

#include "DemoFixture.h"

#include "vcl/app/Timer.h"

namespace ombrix::testing {
namespace {

class FaultFixture : public DemoFixture {
protected:
    void Redraw() {
        Runs.clear();
        Errors.clear();
        Env.App->PostMessage([this] { Form->BitBtn1->Click(); });
        PlayOut();
    }
    void ExpectIdleAfterTheError() {
        EXPECT_TRUE(Form->BitBtn1->Enabled());
        EXPECT_FALSE(Form->Ombrix1->Busy());
        EXPECT_FALSE(Form->Ombrix1->Timer()->Running());
        EXPECT_FALSE(Form->Playing());
        EXPECT_EQ(Form->Label3->Caption(), "5");
        EXPECT_EQ(Form->Label4->Caption(), "5");
        EXPECT_EQ(Env.App->ModalForm(), nullptr);
    }
};

TEST_F(FaultFixture, NoTimerAtExecuteEndsTheSequenceThroughTheErrorBox) {
    Env.App->SetTimerLimit(0);
    ShowAndPlay();
    EXPECT_TRUE(Runs.empty()); // run 1 never started
    EXPECT_EQ(Errors, std::vector<std::string>{"Not enough timers available."});
    EXPECT_EQ(Sequences, 1);
    // Named before Execute failed.
    EXPECT_EQ(Form->Panel3->Caption(), " Effect: ViewExplode");
    ExpectIdleAfterTheError();

    Env.App->SetTimerLimit(-1);
    Redraw();
    EXPECT_EQ(Runs.size(), 22u);
    EXPECT_TRUE(Errors.empty());
    EXPECT_EQ(Form->Panel3->Caption(), " Effect: None");
}

TEST_F(FaultFixture, TimersGoneDuringARunEndItAndTheSequenceAtTheNextExecute) {
    // The delay moves while timers are gone: the tick that restarts the timer with the new
    // period fails, which ends run 1 with the error box inside the wait; then run 2's Execute
    // fails and ends the sequence.
    Env.Screen->At(300000, [this] {
        Env.App->SetTimerLimit(0);
        Form->DelayScroller->SetPosition(7);
    });
    ShowAndPlay();
    ASSERT_EQ(Runs.size(), 1u);
    EXPECT_LT(Runs[0].Ticks, 22);
    EXPECT_EQ(Errors, std::vector<std::string>(2, "Not enough timers available."));
    EXPECT_EQ(Sequences, 1);
    EXPECT_EQ(Form->Panel3->Caption(), " Effect: ViewZoomIn");
    EXPECT_TRUE(Form->BitBtn1->Enabled());
    EXPECT_FALSE(Form->Ombrix1->Busy());
    EXPECT_EQ(Form->Label3->Caption(), "7");

    Env.App->SetTimerLimit(-1);
    Redraw();
    EXPECT_EQ(Runs.size(), 22u);
    EXPECT_TRUE(Errors.empty());
}

} // namespace
} // namespace ombrix::testing
