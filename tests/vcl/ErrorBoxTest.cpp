#include "support/HeadlessApp.h"
#include "vcl/controls/BitBtn.h"
#include "vcl/forms/ErrorBox.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vcl;

namespace {

struct ErrorBoxFixture : ::testing::Test {
    ombrix::testing::HeadlessApp env;
    TForm* main = nullptr;
    TErrorBox* seen = nullptr;
    std::string caption, text;
    bool otherWindowTookInput = false;

    void SetUp() override {
        env.App->SetTitle("Demo Title");
        env.App->CreateForm(main);
        main->Show();
        env.App->ProcessMessages();
    }
    // Throws from a handler; the stall hook sees the box, then answers it with the given key.
    void FailWith(const char* message, uint16_t key) {
        main->OnClick = [&](TObject*) { otherWindowTookInput = true; };
        env.Screen->OnStall = [this, key] {
            auto* box = dynamic_cast<TErrorBox*>(env.App->ModalForm());
            if (!box) return false;
            if (!seen) {
                seen = box;
                caption = box->Caption();
                text = box->Text();
                // The main window takes no input while the box is open.
                env.Screen->Click(main->WindowId(), 10, 10);
                return true;
            }
            env.Screen->Key(box->WindowId(), key);
            return true;
        };
        env.App->PostMessage([message] { throw std::runtime_error(message); });
        env.App->ProcessMessages();
    }
};

TEST_F(ErrorBoxFixture, ShowsTitleTextWithFullStopAndClosesByKeys) {
    for (uint16_t key : {VK_RETURN, VK_ESCAPE}) {
        SCOPED_TRACE(key);
        seen = nullptr;
        FailWith("Cannot open file skyline.bmp", key);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(caption, "Demo Title");
        EXPECT_EQ(text, "Cannot open file skyline.bmp.");
        EXPECT_EQ(env.App->ModalForm(), nullptr);
        EXPECT_FALSE(otherWindowTookInput);
    }
    // The loop goes on after the box.
    int after = 0;
    env.App->PostMessage([&] { ++after; });
    env.App->ProcessMessages();
    EXPECT_EQ(after, 1);
}

TEST_F(ErrorBoxFixture, OkButtonClosesIt) {
    env.Screen->OnStall = [this] {
        auto* box = dynamic_cast<TErrorBox*>(env.App->ModalForm());
        if (!box) return false;
        TBitBtn* ok = box->OKButton();
        env.Screen->Click(box->WindowId(), ok->Left() + 5, ok->Top() + 5);
        return true;
    };
    env.App->PostMessage([] { throw std::runtime_error("Oops"); });
    env.App->ProcessMessages();
    EXPECT_EQ(env.App->ModalForm(), nullptr);
}

} // namespace
