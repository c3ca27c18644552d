// A lost display (the screen's Quit) ends the program from wherever it waits: a handler's own
// loop, a modal form, or the main loop; no error box is shown for it.

#include "support/HeadlessApp.h"
#include "vcl/core/Exceptions.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

void SendQuit(THeadlessScreen& screen) {
    TInputEvent quit;
    quit.Kind = TInputKind::Quit;
    screen.Send(quit);
}

TEST(DisplayLost, EndsRunFromEveryKindOfWait) {
    enum class Wait { MainLoop, HandlerLoop, Modal, HandlerLoopInModal };
    for (Wait wait : {Wait::MainLoop, Wait::HandlerLoop, Wait::Modal, Wait::HandlerLoopInModal}) {
        SCOPED_TRACE(static_cast<int>(wait));
        test::HeadlessApp env;
        int errorBoxes = 0;
        env.App->ErrorBoxHandler = [&](const std::string&) { ++errorBoxes; };
        TForm* main = env.ShownForm(100, 80);
        auto* dialog = new TForm(env.App.get());
        bool loopEnded = false;
        auto handlerLoop = [&] {
            // Waits for something that never comes, as a handler may (bounded, so that a
            // failure ends).
            for (int pass = 0; pass < 100000; ++pass)
                env.App->ProcessMessages();
            loopEnded = true;
        };
        env.App->PostMessage([&] {
            if (wait == Wait::HandlerLoop) handlerLoop();
            if (wait == Wait::Modal) dialog->ShowModal();
            if (wait == Wait::HandlerLoopInModal) {
                env.App->PostMessage(handlerLoop);
                dialog->ShowModal();
            }
        });
        env.Screen->At(1000000, [&] { SendQuit(*env.Screen); });
        env.Screen->At(2000000, [] {}); // keeps the main loop from stalling before the Quit
        env.App->Run();
        EXPECT_TRUE(env.App->DisplayLost());
        EXPECT_TRUE(env.App->Terminated());
        EXPECT_FALSE(loopEnded);
        EXPECT_EQ(errorBoxes, 0);
        EXPECT_EQ(env.App->ModalForm(), nullptr);
        EXPECT_FALSE(dialog->Visible());
        EXPECT_TRUE(main->Visible());
        EXPECT_THROW(env.App->ProcessMessages(), EDisplayLost);
        EXPECT_THROW(env.App->HandleMessage(), EDisplayLost);
    }
}

} // namespace
