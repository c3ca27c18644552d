/*
 * Drives a main and a second form on a simulated screen and checks frame metrics, show and close
 * rules, centring, tab order and keyboard clicks. Keys put on the screen take effect when
 * ProcessMessages runs, so a test sends them, processes messages and then reads the focus or the
 * click counts.
 */
#include "TwoForms.h"
#include "vcl/controls/BitBtn.h"
#include "vcl/controls/Panel.h"
#include "vcl/controls/ScrollBar.h"

#include <gtest/gtest.h>

using namespace vcl;
using ombrix::testing::Place;

namespace {

struct FormFixture : ombrix::testing::TwoForms {
    // The form main owns the button whatever its parent is. tabOrder also sets the place: order 1
    // puts the top at 10 + 30 * 1 = 40, five pixels below the button of order 0.
    TBitBtn* Button(TWinControl* parent, const char* caption, int tabOrder) {
        auto* b = new TBitBtn(main);
        b->SetParent(parent);
        b->SetCaption(caption);
        b->SetBounds(10, 10 + 30 * tabOrder, 80, 25);
        b->SetTabOrder(tabOrder);
        return b;
    }
};

TEST_F(FormFixture, FrameMetricsBetweenOuterAndClientSize) {
    // The frame takes 346 - 338 = 8 pixels across and 399 - 372 = 27 down. Setting the client size
    // adds them back: 298 + 8 = 306 and 312 + 27 = 339.
    main->SetBounds(16, 98, 346, 399);
    EXPECT_EQ(main->ClientWidth(), 338);
    EXPECT_EQ(main->ClientHeight(), 372);
    main->SetClientSize(298, 312);
    EXPECT_EQ(main->Width(), 306);
    EXPECT_EQ(main->Height(), 339);
    main->SetBorderStyle(bsDialog); // the client area stays
    EXPECT_EQ(main->ClientWidth(), 298);
    main->Show();
    const auto* w = env.Screen->Find(main->WindowId());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Params.ClientWidth, 298);
    EXPECT_EQ(w->Params.ClientHeight, 312);
}

TEST_F(FormFixture, ShowCloseHideRules) {
    EXPECT_FALSE(main->Visible());
    main->Show();
    second->Show();
    const int raised = env.Screen->RaiseCount(second->WindowId());
    second->Show(); // again: only to the front
    EXPECT_EQ(env.Screen->RaiseCount(second->WindowId()), raised + 1);
    second->Close(); // a secondary form hides
    EXPECT_FALSE(second->Visible());
    EXPECT_FALSE(env.Screen->Find(second->WindowId())->Visible);
    EXPECT_FALSE(env.App->Terminated());
    main->Close(); // the main form ends the application
    EXPECT_TRUE(env.App->Terminated());
}

TEST_F(FormFixture, ScreenCentreAtFirstShow) {
    second->SetPosition(poScreenCenter);
    second->SetClientSize(298, 312);
    // The area is 1280 by 1024 with its corner at 40, 30, so the form lands at 40 + 491 = 531 and
    // 30 + 356 = 386.
    env.Screen->SetWorkArea(TRect(40, 30, 1320, 1054));
    second->Show();
    // The client area, whose corner the screen puts at Left, Top, is what is centred.
    EXPECT_EQ(second->Left(), 40 + (1280 - 298) / 2);
    EXPECT_EQ(second->Top(), 30 + (1024 - 312) / 2);
}

TEST_F(FormFixture, TabOrderFollowsTabOrderAcrossPanels) {
    main->SetClientSize(300, 300);
    auto* panelA = Place(new TPanel(main), main, 0, 0, 150, 300);
    auto* panelB = Place(new TPanel(main), main, 150, 0, 150, 300);
    panelB->SetTabOrder(0); // panel B's children come first
    TBitBtn* a1 = Button(panelA, "A1", 0);
    // B2 is made before B1, so creation order and tab order disagree and the test can tell which
    // one is followed.
    TBitBtn* b2 = Button(panelB, "B2", 1);
    TBitBtn* b1 = Button(panelB, "B1", 0);
    main->Show();
    env.App->ProcessMessages();
    EXPECT_EQ(main->ActiveControl(), b1); // the first in tab order gets the focus
    const TWinControl* forward[] = {b2, a1, b1};
    for (const TWinControl* want : forward) {
        env.Screen->Key(main->WindowId(), VK_TAB);
        env.App->ProcessMessages();
        EXPECT_EQ(main->ActiveControl(), want);
    }
    env.Screen->Key(main->WindowId(), VK_TAB, ssShift);
    env.App->ProcessMessages();
    EXPECT_EQ(main->ActiveControl(), a1);
    // A disabled control is passed over.
    b1->SetEnabled(false);
    // From a1 the first Tab goes to b2 and the second wraps to a1. If b1 still took the focus, the
    // second would stop at b2.
    env.Screen->Key(main->WindowId(), VK_TAB);
    env.Screen->Key(main->WindowId(), VK_TAB);
    env.App->ProcessMessages();
    EXPECT_EQ(main->ActiveControl(), a1);
}

TEST_F(FormFixture, AcceleratorsAndDefaultButton) {
    main->SetClientSize(300, 300);
    TBitBtn* more = Button(main, "&More info...", 0);
    TBitBtn* ok = Button(main, "OK", 1);
    ok->SetDefault(true);
    auto* bar = Place(new TScrollBar(main), main, 10, 200, 120, 16);
    bar->SetTabOrder(2);
    int moreClicks = 0, okClicks = 0;
    more->OnClick = [&](TObject*) { ++moreClicks; };
    ok->OnClick = [&](TObject*) { ++okClicks; };
    main->Show();
    // Enter must arrive at a control that has no use for it, so that a click on OK shows it was
    // passed on to the default button.
    bar->SetFocus();
    env.Screen->Key(main->WindowId(), 'M', ssAlt);
    env.Screen->Key(main->WindowId(), 'X', ssAlt); // no such accelerator
    env.Screen->Key(main->WindowId(), VK_RETURN);  // the scroll bar does not want Enter
    env.App->ProcessMessages();
    EXPECT_EQ(moreClicks, 1);
    EXPECT_EQ(okClicks, 1);
}

} // namespace
