#include "DemoFixture.h"

using namespace vcl;

namespace demo_test {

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

} // namespace demo_test
