/*
 * Checks the box that reports an exception escaping from a posted handler, and what the other
 * windows may do while it is open. Each test posts a throwing message and calls ProcessMessages,
 * which returns only once the box has closed. Since the test itself is blocked meanwhile, the
 * screen's OnStall hook plays the user: it finds the box through ModalForm, checks the state,
 * sends input and at last closes the box. The hook has to be in place before ProcessMessages is
 * called.
 */
#include "vcl/forms/ErrorBox.h"
#include "support/HeadlessApp.h"
#include "vcl/controls/BitBtn.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vcl;

namespace {

struct ErrorBoxFixture : ::testing::Test {
    ombrix::testing::HeadlessApp env;
    TForm* main = nullptr;
    // Marks that the box has been met. The caption and text are copied while it is open, and after
    // it closes this pointer is only compared with null.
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
        // Works over two stalls: the first records the box and clicks on the main window, the
        // second presses the key. The click is thus dealt with while the box is still open, which
        // gives otherWindowTookInput its meaning.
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
        // Without the reset the second pass would take the box as already seen and press the key
        // at once, leaving the first pass's caption and text to be compared again.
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

// While the box is open the main window takes nothing from the user: no size (the window
// gets its own back), keys, clicks or close; the program's own size changes still apply, and
// an error raised meanwhile opens no second box.
TEST_F(ErrorBoxFixture, OtherWindowsTakeNoUserInputButTheProgramsSizes) {
    main->SetClientSize(300, 200);
    auto* button = new TBitBtn(main);
    button->SetParent(main);
    button->SetBounds(10, 10, 80, 25);
    // The focus lets the space key reach the button, so that the space sent in step 0 would count
    // as a click if it got through; the one sent after the box closes does.
    button->SetFocus();
    int clicks = 0, resizes = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    main->OnResize = [&](TObject*) { ++resizes; };
    env.App->ProcessMessages();
    const int window = main->WindowId();
    // Looks the window up afresh at each call, so it shows the size the screen holds now, to
    // compare with the form's own ClientWidth.
    auto params = [&] { return env.Screen->Find(window)->Params; };
    int step = 0, boxes = 0;
    std::string err;
    env.App->OnNotice = [&](const std::string& line) { err += line + "\n"; };
    env.Screen->OnStall = [&] {
        auto* box = dynamic_cast<TErrorBox*>(env.App->ModalForm());
        if (!box) return false;
        // Each stall with the box open runs one step, so what one step sends has been handled when
        // the next one checks it.
        switch (step++) {
        case 0:
            env.Screen->Resize(window, 500, 400);
            env.Screen->Key(window, VK_SPACE);
            env.Screen->Click(window, 20, 20);
            env.Screen->MouseMove(window, 30, 20);
            env.Screen->Wheel(window, 30, 20, 120);
            env.Screen->CloseQuery(window);
            return true;
        case 1:
            EXPECT_EQ(main->ClientWidth(), 300);
            EXPECT_EQ(params().ClientWidth, 300) << "the window got its size back";
            EXPECT_EQ(params().ClientHeight, 200);
            EXPECT_EQ(resizes, 0);
            EXPECT_EQ(clicks, 0);
            EXPECT_FALSE(env.App->Terminated());
            // The program's own change goes through at once, to the form, the window and OnResize
            // alike, with no messages processed in between.
            main->SetClientSize(400, 250);
            EXPECT_EQ(params().ClientWidth, 400);
            EXPECT_EQ(resizes, 1);
            env.App->PostMessage([] { throw std::runtime_error("Second"); });
            return true;
        case 2:
            // Runs after the second error was raised; had it opened a box of its own, two would be
            // found here.
            for (TFormWindow* f : env.App->Forms())
                if (dynamic_cast<TErrorBox*>(f)) ++boxes;
            env.Screen->Key(box->WindowId(), VK_RETURN);
            return true;
        default:
            return false;
        }
    };
    env.App->PostMessage([] { throw std::runtime_error("First"); });
    env.App->ProcessMessages();
    // Three steps mean that the return key closed the box at its first try; a further stall with
    // the box open would make it 4.
    EXPECT_EQ(step, 3);
    EXPECT_EQ(boxes, 1);
    // The second error is reported as a notice line instead, with the title before it and the full
    // stop added as in the box.
    EXPECT_NE(err.find("Demo Title: Second."), std::string::npos) << err;
    EXPECT_EQ(env.App->ModalForm(), nullptr);
    // The program's 400 has to outlast the box; the user's 500 must not turn up late.
    EXPECT_EQ(main->ClientWidth(), 400);
    // Afterwards the window takes input again.
    env.Screen->Resize(window, 320, 240);
    env.Screen->Key(window, VK_SPACE);
    env.App->ProcessMessages();
    EXPECT_EQ(main->ClientWidth(), 320);
    EXPECT_EQ(clicks, 1);
}

// A press held on another window when a modal box opens ends there, without a click.
TEST_F(ErrorBoxFixture, AHeldPressEndsWhenTheBoxOpens) {
    auto* button = new TBitBtn(main);
    button->SetParent(main);
    button->SetBounds(10, 10, 80, 25);
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    env.Screen->MouseDown(main->WindowId(), 20, 20);
    env.App->ProcessMessages();
    // Makes sure that there is a held press to end; otherwise the later checks would pass without
    // testing anything.
    ASSERT_TRUE(button->Pressed());
    env.Screen->OnStall = [&] {
        auto* box = dynamic_cast<TErrorBox*>(env.App->ModalForm());
        if (!box) return false;
        EXPECT_FALSE(button->Pressed());
        env.Screen->MouseUp(main->WindowId(), 20, 20);
        env.Screen->Key(box->WindowId(), VK_RETURN);
        return true;
    };
    env.App->PostMessage([] { throw std::runtime_error("Oops"); });
    env.App->ProcessMessages();
    // The button is released twice, once while the box is open and once after it has closed;
    // neither may complete the click.
    env.Screen->MouseUp(main->WindowId(), 20, 20);
    env.App->ProcessMessages();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->Pressed());
}

} // namespace
