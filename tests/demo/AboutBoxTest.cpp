#include "DemoFixture.h"

#include "elastic/Kalvane.h"
#include "vcl/controls/Image.h"
#include "vcl/controls/Memo.h"

using namespace vcl;

namespace ombrix::testing {

TEST_F(DemoFixture, AboutBoxIsModelessCentredAndFixed) {
    TAboutBox* about = Forms.AboutBox;
    EXPECT_EQ(about->ClientWidth(), 298);
    EXPECT_EQ(about->ClientHeight(), 312);
    EXPECT_EQ(about->BorderStyle(), bsDialog);
    EXPECT_EQ(about->Caption(), "About TOmbrix");
    EXPECT_FALSE(about->Kalvane1->StretchControls());
    EXPECT_FALSE(about->Kalvane1->StretchFonts());
    EXPECT_TRUE(about->Memo1->ReadOnly());
    EXPECT_EQ(about->Memo1->Lines()[0], "\t\tTOmbrix");
    EXPECT_EQ(about->Memo1->Lines()[2], "Reduced motion: off (no desktop here)");
    EXPECT_EQ(about->ProgramIcon->Picture().Width(), 32);

    // "More info..." during a sequence: the box opens and the sequence goes on.
    int shownAt = 0;
    Env.Screen->At(500000, [this, &shownAt] {
        Env.Screen->Key(Window(), 'M', ssAlt);
        shownAt = static_cast<int>(Runs.size());
    });
    Env.Screen->At(700000, [this] { Env.Screen->Key(Window(), 'M', ssAlt); });
    ShowAndPlay();
    EXPECT_EQ(shownAt, 1);
    EXPECT_TRUE(about->Visible());
    EXPECT_EQ(Runs.size(), 22u);
    const auto* window = Env.Screen->Find(about->WindowId());
    ASSERT_NE(window, nullptr);
    // The second press only brings it to the front.
    EXPECT_GE(Env.Screen->RaiseCount(about->WindowId()), 2);
    EXPECT_EQ(window->Params.ClientWidth, 298);
    EXPECT_FALSE(window->Params.Resizable);
    const TRect work = Env.Screen->WorkArea();
    // The client area, placed at Left, Top, is centred.
    EXPECT_EQ(about->Left(), (work.Width() - 298) / 2);
    EXPECT_EQ(about->Top(), (work.Height() - 312) / 2);
    EXPECT_EQ(window->Params.Left, about->Left());
    EXPECT_EQ(window->Params.Top, about->Top());
    // The focus starts on OK.
    EXPECT_EQ(about->ActiveControl(), reinterpret_cast<TWinControl*>(about->OKButton));
}

TEST_F(DemoFixture, AboutBoxClosesAndReopensWithItsMemoScrollKept) {
    Form->DelayScroller->SetPosition(0); // no animation: only the box matters here
    ShowAndPlay();
    TAboutBox* about = Forms.AboutBox;
    Form->BitBtn2->Click();
    Env.App->ProcessMessages();
    ASSERT_TRUE(about->Visible());
    // Scroll the memo with the wheel, then try to type into it.
    TPoint memo = about->Memo1->ClientFormOrigin();
    Env.Screen->Wheel(about->WindowId(), memo.X + 20, memo.Y + 20, -240);
    about->Memo1->SetFocus();
    const std::string before = about->Memo1->Lines().Text();
    Env.Screen->Type(about->WindowId(), "x");
    Env.Screen->Key(about->WindowId(), VK_BACK);
    Env.App->ProcessMessages();
    EXPECT_EQ(about->Memo1->Lines().Text(), before);
    const int top = about->Memo1->TopLine();
    EXPECT_GT(top, 0);

    // OK closes it (with the focus on the memo, Enter stays there; click OK instead).
    TPoint ok = about->OKButton->ClientFormOrigin();
    Env.Screen->Click(about->WindowId(), ok.X + 5, ok.Y + 5);
    Env.App->ProcessMessages();
    EXPECT_FALSE(about->Visible());
    // Shown again, it starts on OK, so that Return closes it; the memo keeps its scroll.
    Form->BitBtn2->Click();
    Env.App->ProcessMessages();
    EXPECT_TRUE(about->Visible());
    EXPECT_EQ(about->ActiveControl(), reinterpret_cast<TWinControl*>(about->OKButton));
    EXPECT_EQ(about->Memo1->TopLine(), top);
    Env.Screen->Key(about->WindowId(), VK_RETURN);
    Env.App->ProcessMessages();
    EXPECT_FALSE(about->Visible());
    // The window's own Close hides it too, after it was shown again.
    Form->BitBtn2->Click();
    Env.App->ProcessMessages();
    EXPECT_TRUE(about->Visible());
    Env.Screen->CloseQuery(about->WindowId());
    Env.App->ProcessMessages();
    EXPECT_FALSE(about->Visible());
    EXPECT_FALSE(Env.App->Terminated());
}

// The memo says which reduced-motion setting is in force, and follows a change of it.
TEST_F(DemoFixture, AboutBoxShowsTheReducedMotionSettingInForce) {
    TAboutBox* about = Forms.AboutBox;
    const int lines = about->Memo1->Lines().Count();
    Env.Screen->SetMotionSetting({true, "Reduced motion: on (settings portal)"});
    Env.App->ProcessMessages();
    EXPECT_EQ(about->Memo1->Lines()[2], "Reduced motion: on (settings portal)");
    EXPECT_EQ(about->Memo1->Lines()[3], "");
    EXPECT_EQ(about->Memo1->Lines().Count(), lines);
}

} // namespace ombrix::testing
