/*
 * Plays the demo form's scripted effects on the fixture's screen and clock and checks what was
 * recorded of them. A typical case sets scroll bars, removes a picture or schedules callbacks with
 * Env.Screen->At, and only then calls ShowAndPlay, because the callbacks have to fire while the
 * sequence plays. Afterwards it reads Runs, Sequences and Errors from the fixture, together with
 * the form's captions. The remaining cases check layout, start state and the painted gradient.
 */
#include "DemoFixture.h"

#include "elastic/Kalvane.h"
#include "gradient/GradientFill.h"

using namespace vcl;
using ombrix::TEffect;

namespace ombrix::testing {

// Joins the form's own prefix to the engine's effect name, so TEffect::None gives " Effect: None".
std::string StatusOf(TEffect effect) {
    return std::string(TForm1::StatusPrefix) + std::string(ombrix::EffectName(effect));
}

TEST_F(DemoFixture, FirstShowPlaysTheWholeScript) {
    ShowAndPlay();
    ASSERT_EQ(Runs.size(), 22u);
    for (size_t i = 0; i < Runs.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const TEffect effect = TForm1::Script[i].Effect;
        // At the starting rate of 5 an effect takes 100 / 5 + 2 = 22 ticks, while the None entry
        // takes a single one. At delay 5 a tick lasts 50000, so a full effect lasts 1100000.
        const int ticks = effect == TEffect::None ? 1 : 22;
        EXPECT_EQ(Runs[i].Status, StatusOf(effect));
        EXPECT_EQ(Runs[i].Ticks, ticks);
        EXPECT_EQ(Runs[i].End - Runs[i].Start, ticks * 50000);
        EXPECT_TRUE(Runs[i].RedrawDisabledAtEveryTick);
    }
    EXPECT_EQ(Sequences, 1);
    EXPECT_EQ(Form->Panel3->Caption(), " Effect: None");
    EXPECT_EQ(Form->Label3->Caption(), "5");
    EXPECT_EQ(Form->Label4->Caption(), "5");
    EXPECT_TRUE(Form->BitBtn1->Enabled());
    EXPECT_TRUE(Errors.empty());
}

// The bars are moved before the form is shown, so the first run already uses them: 100 / 20 + 2 =
// 7 ticks of 20000 each, 140000 in total.
TEST_F(DemoFixture, ScrollBarsSetDelayAndRate) {
    Form->DelayScroller->SetPosition(2);
    Form->RateScroller->SetPosition(20);
    ShowAndPlay();
    ASSERT_EQ(Runs.size(), 22u);
    EXPECT_EQ(Runs[0].Ticks, 100 / 20 + 2);
    EXPECT_EQ(Runs[0].End - Runs[0].Start, (100 / 20 + 2) * 20000);
    EXPECT_EQ(Form->Label3->Caption(), "2");
    EXPECT_EQ(Form->Label4->Caption(), "20");
}

TEST_F(DemoFixture, DelayZeroPassesEveryRunAtOnce) {
    Form->DelayScroller->SetPosition(0);
    ShowAndPlay();
    ASSERT_EQ(Runs.size(), 22u);
    // With no delay even the None entry, which otherwise takes one tick, ends at the moment it
    // starts.
    for (const RunRecord& r : Runs) {
        EXPECT_EQ(r.Ticks, 0);
        EXPECT_EQ(r.End, r.Start);
    }
    EXPECT_EQ(Form->Panel3->Caption(), " Effect: None");
    EXPECT_EQ(Form->Label3->Caption(), "0");
}

TEST_F(DemoFixture, DelayMovedToZeroEndsTheRunningEffect) {
    // Undisturbed, the first run would last 22 * 50000 = 1100000, so a change at 300000 lands
    // inside it. That run must stop early, and the later ones must not tick at all.
    Env.Screen->At(300000, [this] { Form->DelayScroller->SetPosition(0); });
    ShowAndPlay();
    ASSERT_EQ(Runs.size(), 22u);
    EXPECT_LT(Runs[0].Ticks, 22);
    EXPECT_GT(Runs[0].Ticks, 0);
    for (size_t i = 1; i < Runs.size(); ++i)
        EXPECT_EQ(Runs[i].Ticks, 0);
    EXPECT_EQ(Form->Label3->Caption(), "0");
}

TEST_F(DemoFixture, RateZeroStallsWithTheWindowResponsiveUntilRaised) {
    Env.Screen->At(200000, [this] { Form->RateScroller->SetPosition(0); });
    bool aboutShown = false;
    // Without the stall the first run would be long over by now. Busy with one recorded run shows
    // that it hangs, and opening the about box shows that messages are still handled.
    Env.Screen->At(3000000, [this, &aboutShown] {
        EXPECT_TRUE(Form->Ombrix1->Busy());
        EXPECT_EQ(Runs.size(), 1u);
        Form->BitBtn2->Click();
        aboutShown = Forms.AboutBox->Visible();
    });
    Env.Screen->At(6000000, [this] { Form->RateScroller->SetPosition(5); });
    ShowAndPlay();
    EXPECT_TRUE(aboutShown);
    ASSERT_EQ(Runs.size(), 22u);
    // The stalled run can end only after the rate is raised. The next one then has its usual 22
    // ticks at rate 5.
    EXPECT_GE(Runs[0].End, 6000000);
    EXPECT_EQ(Runs[1].Ticks, 22);
}

TEST_F(DemoFixture, ResizeAndRedrawDuringAnEffectChangeNothing) {
    Env.Screen->At(120000, [this] { Env.Screen->Resize(Window(), 420, 500); });
    Env.Screen->At(1500000, [this] {
        Env.Screen->Click(Window(), Form->BitBtn1->FormOrigin().X + 5,
                          Form->BitBtn1->FormOrigin().Y + 5);
    });
    // Between two runs Busy is briefly false; a resize there must not nest a sequence either.
    Form->OnRunEnded = [this](int run) {
        // Assigning OnRunEnded replaces the handler that was there, so this one has to record the
        // end time itself.
        Runs.back().End = Env.Screen->Now();
        if (run == 3) Form->FormResize(Form);
    };
    ShowAndPlay();
    EXPECT_EQ(Runs.size(), 22u);
    EXPECT_EQ(Sequences, 1);
    // The resize is ignored only as a reason to start a sequence; the window and its panel still
    // take the new width.
    EXPECT_EQ(Form->ClientWidth(), 420);
    EXPECT_EQ(Form->Panel1->Width(), 420);
}

TEST_F(DemoFixture, RedrawWhileIdleReplaysFromRunOne) {
    ShowAndPlay();
    // Cleared so that the count below covers the replay alone.
    Runs.clear();
    Env.Screen->Click(Window(), Form->BitBtn1->FormOrigin().X + 5,
                      Form->BitBtn1->FormOrigin().Y + 5);
    PlayOut();
    ASSERT_EQ(Runs.size(), 22u);
    EXPECT_EQ(Runs[0].Status, " Effect: ViewExplode");
}

// The sequence stops before its first run, so the status stays empty. The delay and rate captions
// are set all the same, and the button must be enabled again for another try.
TEST_F(DemoFixture, MissingEarth) {
    fs::remove(Folder / "earth.bmp");
    ShowAndPlay();
    EXPECT_TRUE(Runs.empty());
    EXPECT_EQ(Errors, std::vector<std::string>{"Cannot open file earth.bmp."});
    EXPECT_EQ(Form->Panel3->Caption(), "");
    EXPECT_EQ(Form->Label3->Caption(), "5");
    EXPECT_EQ(Form->Label4->Caption(), "5");
    EXPECT_TRUE(Form->BitBtn1->Enabled());
    // The next sequence stops at the same load.
    Env.App->PostMessage([this] { Form->BitBtn1->Click(); });
    PlayOut();
    EXPECT_EQ(Errors.size(), 2u);
    EXPECT_TRUE(Runs.empty());
}

TEST_F(DemoFixture, MissingSkylineThenRestored) {
    fs::remove(Folder / "skyline.bmp");
    ShowAndPlay();
    // The load fails after three runs, and the status keeps the last effect that played.
    ASSERT_EQ(Runs.size(), 3u);
    EXPECT_EQ(Errors, std::vector<std::string>{"Cannot open file skyline.bmp."});
    EXPECT_EQ(Form->Panel3->Caption(), " Effect: ViewZoomOut");
    EXPECT_TRUE(Form->BitBtn1->Enabled());
    EXPECT_FALSE(Form->Ombrix1->Busy());
    fs::copy_file(fs::path(OMBRIX_DEMO_ASSETS) / "skyline.bmp", Folder / "skyline.bmp");
    Runs.clear();
    Env.App->PostMessage([this] { Form->BitBtn1->Click(); });
    PlayOut();
    EXPECT_EQ(Runs.size(), 22u);
    // Errors is not cleared between the sequences, so a count of one means that the second raised
    // none.
    EXPECT_EQ(Errors.size(), 1u);
}

TEST_F(DemoFixture, PanelsKeepTheirHeightsAtEverySize) {
    ShowAndPlay();
    struct Size {
        int w, h;
    };
    // The sizes are client sizes. Panel1 keeps 263 at the top and Panel3 44 at the bottom, and
    // Panel2 takes the rest: 372 - 263 - 44 = 65 at the design height, 13 at a height of 320.
    for (Size s : {Size{600, 500}, Size{338, 320}, Size{250, 700}, Size{338, 372}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        Env.Screen->Resize(Window(), s.w, s.h);
        PlayOut(); // every size change plays a sequence
        EXPECT_EQ(Form->Panel1->BoundsRect(), Bounds(0, 0, s.w, 263));
        EXPECT_EQ(Form->Panel3->BoundsRect(), Bounds(0, s.h - 44, s.w, 44));
        EXPECT_EQ(Form->Panel2->BoundsRect(), Bounds(0, 263, s.w, s.h - 263 - 44));
        EXPECT_EQ(Form->GradientFill1->BoundsRect(), Bounds(6, 6, s.w - 2 - 12, 263 - 2 - 12));
        EXPECT_EQ(Form->Ombrix1->Left(), 48);
        EXPECT_EQ(Form->Ombrix1->Top(), 40);
    }
}

// Checked before anything is shown: the captions that a sequence fills in are still empty. The
// outer size exceeds the client area by 8 in width and 27 in height.
TEST_F(DemoFixture, DesignSizeAndStartState) {
    EXPECT_EQ(Form->Width(), 346);
    EXPECT_EQ(Form->Height(), 399);
    EXPECT_EQ(Form->ClientWidth(), 338);
    EXPECT_EQ(Form->ClientHeight(), 372);
    EXPECT_EQ(Form->Caption(), "TOmbrix for C++");
    EXPECT_EQ(Form->GradientFill1->Width(), 324);
    EXPECT_EQ(Form->GradientFill1->Height(), 249);
    EXPECT_FALSE(Form->Visible());
    EXPECT_FALSE(Forms.AboutBox->Visible());
    EXPECT_EQ(Form->Panel3->Caption(), "");
    EXPECT_EQ(Form->Label3->Caption(), "");
}

TEST_F(DemoFixture, CaptionsKeepTheirDesignWidthsAndClearTheirNeighbours) {
    ShowAndPlay();
    // The autosized captions come within a pixel or two of the design (82 at x 92, 74 at
    // x 100) and keep their right edges 10 pixels left of the scroll bars.
    EXPECT_NEAR(Form->Label1->Left(), 92, 2);
    EXPECT_NEAR(Form->Label1->Width(), 82, 2);
    EXPECT_NEAR(Form->Label2->Left(), 100, 2);
    EXPECT_NEAR(Form->Label2->Width(), 74, 2);
    for (TControl* label : {Form->Label1, Form->Label2}) {
        SCOPED_TRACE(label->Name());
        // Left and width may each vary with the font, but their sum may not: 92 + 82 and 100 + 74
        // both give 174.
        EXPECT_EQ(label->Left() + label->Width(), 174);
        EXPECT_GT(label->Left(), Form->BitBtn1->Left() + Form->BitBtn1->Width());
        EXPECT_EQ(label->Height(), 16);
    }
}

TEST_F(DemoFixture, GradientUnderThePictureArea) {
    ShowAndPlay();
    // Below the picture, the gradient runs from teal at the top to grey at the bottom.
    const int x = 330;
    const TPixel top = Env.Screen->PixelAt(Window(), x, 7);
    // The gradient is 249 rows high and starts at row 7, so 7 + 248 is its last row and must have
    // the exact end colour.
    const TPixel bottom = Env.Screen->PixelAt(Window(), x, 7 + 248);
    EXPECT_EQ(top, ColorToPixel(clTeal));
    EXPECT_EQ(bottom, ColorToPixel(clGray));
}

} // namespace ombrix::testing
