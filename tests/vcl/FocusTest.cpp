/*
 * Checks where the keyboard focus goes when its control is disabled or hidden, and what Tab, Space
 * and Escape then do. FocusForm builds a form with four buttons, two of them inside a panel, and
 * sends keys through the headless screen, pumping messages after each. The parameterised test
 * takes the focus away, compares ActiveControl with the expected button and presses Tab once more,
 * which shows that the focus has a proper place in the tab order and is not just set on some
 * button.
 */
#include "support/HeadlessApp.h"
#include "vcl/controls/BitBtn.h"
#include "vcl/controls/Panel.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vcl;

namespace {

// A form with A, then a panel P holding B and C, then D, in that tab order.
struct FocusForm {
    ombrix::testing::HeadlessApp env;
    TForm* form = nullptr;
    TPanel* P = nullptr;
    TBitBtn *A = nullptr, *B = nullptr, *C = nullptr, *D = nullptr;

    FocusForm() {
        env.App->CreateForm(form);
        form->SetClientSize(300, 200);
        A = Button(form, 0);
        P = new TPanel(form);
        P->SetParent(form);
        P->SetBounds(100, 0, 100, 200);
        // Tab orders count within one parent, so A and B can both have 0. The panel's 1 puts B and
        // C between A at 0 and D at 2.
        P->SetTabOrder(1);
        B = Button(P, 0);
        C = Button(P, 1);
        D = Button(form, 2);
        form->Show();
        Pump();
    }
    TBitBtn* Button(TWinControl* parent, int tabOrder) {
        // The form owns every button, including those whose parent is the panel.
        auto* b = new TBitBtn(form);
        b->SetParent(parent);
        // Tops of 4, 44 and 84 keep siblings 25 pixels high from overlapping.
        b->SetBounds(4, 4 + 40 * tabOrder, 80, 25);
        b->SetTabOrder(tabOrder);
        return b;
    }
    void Pump() { env.App->ProcessMessages(); }
    void Key(uint16_t key, uint16_t shift = 0) {
        env.Screen->Key(form->WindowId(), key, shift);
        Pump();
    }
};

struct LossCase {
    // Used as the test's name by the generator at the end of the suite, so it must be unique and
    // contain no blanks or punctuation.
    const char* Name;
    // A pointer to a member, because the cases are built before any FocusForm exists; the test
    // applies it to its own form.
    TBitBtn* FocusForm::*Focused;
    std::function<void(FocusForm&)> Action;
    TBitBtn* FocusForm::*Then;     // where the focus goes
    TBitBtn* FocusForm::*AfterTab; // and where Tab takes it from there
};

class FocusLoss : public ::testing::TestWithParam<LossCase> {};

TEST_P(FocusLoss, MovesOnAsTabWould) {
    const LossCase& c = GetParam();
    FocusForm f;
    (f.*c.Focused)->SetFocus();
    f.Pump();
    c.Action(f);
    f.Pump();
    EXPECT_EQ(f.form->ActiveControl(), f.*c.Then);
    // In the case where another control is disabled the focus stays put, so there is no loss to
    // check.
    if (c.Then != c.Focused) {
        EXPECT_FALSE((f.*c.Focused)->Focused());
    }
    // For example, with B disabled the focus is on C and Tab leads to D. With the whole panel
    // disabled it goes from B to D, and Tab wraps round to A.
    f.Key(VK_TAB);
    EXPECT_EQ(f.form->ActiveControl(), f.*c.AfterTab);
}

INSTANTIATE_TEST_SUITE_P(
    Focus, FocusLoss,
    ::testing::Values(
        LossCase{"DisabledGoesToTheNext", &FocusForm::B,
                 [](FocusForm& f) { f.B->SetEnabled(false); }, &FocusForm::C, &FocusForm::D},
        LossCase{"DisabledLastWrapsToTheFirst", &FocusForm::D,
                 [](FocusForm& f) { f.D->SetEnabled(false); }, &FocusForm::A, &FocusForm::B},
        LossCase{"DisabledParentPassesItsChildren", &FocusForm::B,
                 [](FocusForm& f) { f.P->SetEnabled(false); }, &FocusForm::D, &FocusForm::A},
        LossCase{"HiddenGoesToTheNext", &FocusForm::C, [](FocusForm& f) { f.C->Hide(); },
                 &FocusForm::D, &FocusForm::A},
        LossCase{"HiddenParentPassesItsChildren", &FocusForm::B, [](FocusForm& f) { f.P->Hide(); },
                 &FocusForm::D, &FocusForm::A},
        // Disabling a control without the focus moves nothing.
        LossCase{"OtherDisabled", &FocusForm::A, [](FocusForm& f) { f.C->SetEnabled(false); },
                 &FocusForm::A, &FocusForm::B}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Focus, ShiftTabFromAHandedOnFocusGoesBackPastTheDisabled) {
    FocusForm f;
    f.B->SetFocus();
    f.B->SetEnabled(false);
    // Checked without pumping messages: the focus must move within the SetEnabled call itself.
    EXPECT_EQ(f.form->ActiveControl(), f.C);
    f.Key(VK_TAB, ssShift);
    EXPECT_EQ(f.form->ActiveControl(), f.A);
}

TEST(Focus, TheLastFocusableControlDisabledLeavesNoFocusAndTakesNoKeys) {
    FocusForm f;
    // The others are disabled first, so that disabling B leaves the search for a next control with
    // nothing to find.
    for (TBitBtn* b : {f.A, f.C, f.D})
        b->SetEnabled(false);
    f.B->SetFocus();
    int clicks = 0;
    f.B->OnClick = [&](TObject*) { ++clicks; };
    f.B->SetEnabled(false);
    EXPECT_EQ(f.form->ActiveControl(), nullptr);
    f.Key(VK_TAB);
    // With no active control the Space must be dropped. The final count of 1 comes from the Space
    // sent after B is enabled again.
    f.Key(VK_SPACE);
    EXPECT_EQ(f.form->ActiveControl(), nullptr);
    // Enabled again, Tab finds it; a lone control keeps the focus on Tab.
    f.B->SetEnabled(true);
    f.Key(VK_TAB);
    EXPECT_EQ(f.form->ActiveControl(), f.B);
    f.Key(VK_TAB);
    EXPECT_EQ(f.form->ActiveControl(), f.B);
    f.Key(VK_SPACE);
    EXPECT_EQ(clicks, 1);
}

TEST(Focus, ADisabledButtonHeldDownWithSpaceIsReleasedWithoutAClick) {
    FocusForm f;
    f.B->SetFocus();
    int clicks = 0;
    f.B->OnClick = [&](TObject*) { ++clicks; };
    // Only the key-down is sent, so B is still held when it is disabled.
    TInputEvent down;
    down.Kind = TInputKind::KeyDown;
    down.Window = f.form->WindowId();
    down.Key = VK_SPACE;
    f.env.Screen->Send(down);
    f.Pump();
    f.B->SetEnabled(false);
    f.Key(VK_SPACE); // the release now goes to C
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(f.form->ActiveControl(), f.C);
}

// Escape: the cancel button, else a dialog closes; a main window never does.
TEST(Focus, EscapeClosesADialogButNotTheMainWindow) {
    ombrix::testing::HeadlessApp env;
    TForm *main = nullptr, *dialog = nullptr, *window = nullptr;
    env.App->CreateForm(main);
    env.App->CreateForm(dialog);
    env.App->CreateForm(window);
    dialog->SetBorderStyle(bsDialog);
    // The main window gets the dialog border too, so that it stays open because it is the main
    // window and not because of its border. The third form keeps its default border.
    main->SetBorderStyle(bsDialog);
    for (TForm* f : {main, dialog, window}) {
        f->Show();
        env.Screen->Key(f->WindowId(), VK_ESCAPE);
    }
    env.App->ProcessMessages();
    EXPECT_FALSE(dialog->Visible());
    EXPECT_TRUE(window->Visible()) << "a sizeable secondary window is no dialog";
    EXPECT_TRUE(main->Visible());
    EXPECT_FALSE(env.App->Terminated());
}

} // namespace
