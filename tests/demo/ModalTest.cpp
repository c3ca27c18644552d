#include "DemoFixture.h"

using namespace vcl;

namespace ombrix::testing {

// With skyline.bmp missing the error box is up after run 3; the user resizes the main window
// under it: nothing replays, the window keeps its size, no second box opens.
TEST_F(DemoFixture, ResizesUnderTheErrorBoxPlayNothing) {
    fs::remove(Folder / "skyline.bmp");
    bool underTheBox = false;
    int boxes = 0;
    Env.Screen->At(5000000, [&] {
        underTheBox = dynamic_cast<TErrorBox*>(Env.App->ModalForm()) != nullptr;
        Env.Screen->Resize(Window(), 500, 450);
        Env.Screen->Resize(Window(), 600, 500);
    });
    Env.Screen->At(5100000, [&] {
        for (TFormWindow* f : Env.App->Forms())
            if (dynamic_cast<TErrorBox*>(f)) ++boxes;
    });
    ShowAndPlay();
    ASSERT_TRUE(underTheBox);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(Runs.size(), 3u);
    EXPECT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Sequences, 1);
    EXPECT_EQ(Form->ClientWidth(), 338);
    EXPECT_EQ(Env.Screen->Find(Window())->Params.ClientWidth, 338);
    // Once the box is closed a resize plays again (and meets the missing file again).
    Env.Screen->Resize(Window(), 500, 450);
    PlayOut();
    EXPECT_EQ(Form->ClientWidth(), 500);
    EXPECT_EQ(Runs.size(), 6u);
    EXPECT_EQ(Errors.size(), 2u);
}

} // namespace ombrix::testing
