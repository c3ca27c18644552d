#include "DemoFixture.h"

#include "vcl/controls/Memo.h"

using namespace vcl;

namespace ombrix::testing {

TEST_F(DemoFixture, RedrawPressedWithSpaceHandsTheFocusToTheDelayScrollBar) {
    ShowAndPlay();
    ASSERT_EQ(Form->ActiveControl(), static_cast<TWinControl*>(Form->BitBtn2));
    const TMicros t = Env.Screen->Now();
    Env.Screen->Key(Window(), VK_TAB);   // to "Redraw"
    Env.Screen->Key(Window(), VK_SPACE); // presses it: a sequence plays, "Redraw" disabled
    TWinControl* focused = nullptr;
    Env.Screen->At(t + 300000, [&] {
        focused = Form->ActiveControl();
        Env.Screen->Key(Window(), VK_RIGHT);
        Env.Screen->Key(Window(), VK_TAB);
    });
    PlayOut();
    EXPECT_EQ(Runs.size(), 44u);
    EXPECT_EQ(focused, static_cast<TWinControl*>(Form->DelayScroller));
    EXPECT_EQ(Form->DelayScroller->Position(), 6); // the arrow key reached it
    // Tab goes on from there, and the focus stays when "Redraw" is enabled again.
    EXPECT_EQ(Form->ActiveControl(), static_cast<TWinControl*>(Form->RateScroller));
    EXPECT_FALSE(Form->BitBtn1->Focused());
}

TEST_F(DemoFixture, AboutBoxTabStaysInTheMemoCtrlTabLeavesItEscapeCloses) {
    Form->DelayScroller->SetPosition(0);
    ShowAndPlay();
    TAboutBox* about = Forms.AboutBox;
    const int box = [&] {
        Form->BitBtn2->Click();
        Env.App->ProcessMessages();
        return about->WindowId();
    }();
    auto key = [&](uint16_t k, uint16_t shift = 0) {
        Env.Screen->Key(box, k, shift);
        Env.App->ProcessMessages();
    };
    auto* ok = static_cast<TWinControl*>(about->OKButton);
    auto* memo = static_cast<TWinControl*>(about->Memo1);
    ASSERT_EQ(about->ActiveControl(), ok);
    const std::string text = about->Memo1->Lines().Text();
    key(VK_TAB);
    EXPECT_EQ(about->ActiveControl(), memo);
    key(VK_TAB);
    key(VK_TAB, ssShift);
    EXPECT_EQ(about->ActiveControl(), memo) << "Tab and Shift+Tab stay in the memo";
    key(VK_TAB, ssCtrl);
    EXPECT_EQ(about->ActiveControl(), ok);
    key(VK_TAB);
    key(VK_TAB, ssCtrl | ssShift);
    EXPECT_EQ(about->ActiveControl(), ok);
    EXPECT_EQ(about->Memo1->Lines().Text(), text);
    // Escape closes the box from the memo; shown again, it starts on OK, its first control.
    key(VK_TAB);
    key(VK_ESCAPE);
    EXPECT_FALSE(about->Visible());
    EXPECT_FALSE(Env.App->Terminated());
    Form->BitBtn2->Click();
    Env.App->ProcessMessages();
    EXPECT_EQ(about->ActiveControl(), ok);
    key(VK_ESCAPE);
    EXPECT_FALSE(about->Visible());
    // Escape in the main window does not close it.
    Env.Screen->Key(Window(), VK_ESCAPE);
    Env.App->ProcessMessages();
    EXPECT_TRUE(Form->Visible());
    EXPECT_FALSE(Env.App->Terminated());
}

} // namespace ombrix::testing
