#include "TwoForms.h"
#include "vcl/forms/ErrorBox.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vcl;

namespace {

// The main form with a 32 x 32 icon and a secondary form, both created by the application.
struct SecondaryFixture : ombrix::testing::TwoForms {
    void SetUp() override {
        TwoForms::SetUp();
        TBitmap icon(32, 32);
        main->SetIcon(&icon);
        main->Show();
        env.App->ProcessMessages();
    }
    const THeadlessScreen::TWindow& Of(const TCustomForm* form) const {
        return *env.Screen->Find(form->WindowId());
    }
};

TEST_F(SecondaryFixture, ASecondaryFormBelongsToTheMainOneAndCarriesItsIcon) {
    EXPECT_EQ(Of(main).Owner, 0);
    EXPECT_EQ(env.Screen->FocusedWindow(), main->WindowId());
    second->Show();
    EXPECT_EQ(Of(second).Owner, main->WindowId());
    EXPECT_FALSE(Of(second).Modal);
    EXPECT_EQ(Of(second).IconWidth, 32);
    EXPECT_EQ(env.Screen->FocusedWindow(), second->WindowId()) << "a shown form takes the keys";
    second->Close();
    EXPECT_EQ(env.Screen->FocusedWindow(), main->WindowId()) << "and gives them back";
    // Hidden while the main window is hidden too: no focus goes to a hidden window.
    second->Show();
    main->Hide();
    second->Hide();
    EXPECT_EQ(env.Screen->FocusedWindow(), 0);
}

TEST_F(SecondaryFixture, TheErrorBoxIsModalForTheMainFormAndGivesTheKeysBack) {
    THeadlessScreen::TWindow seen;
    int focusedWhileOpen = 0;
    env.Screen->OnStall = [&] {
        auto* box = dynamic_cast<TErrorBox*>(env.App->ModalForm());
        if (!box) return false;
        seen = Of(box);
        focusedWhileOpen = env.Screen->FocusedWindow();
        env.Screen->Key(box->WindowId(), VK_RETURN);
        return true;
    };
    env.App->PostMessage([] { throw std::runtime_error("Oops"); });
    env.App->ProcessMessages();
    EXPECT_EQ(seen.Owner, main->WindowId());
    EXPECT_TRUE(seen.Modal);
    EXPECT_EQ(seen.IconWidth, 32);
    EXPECT_NE(focusedWhileOpen, main->WindowId());
    EXPECT_EQ(env.Screen->FocusedWindow(), main->WindowId());
}

} // namespace
