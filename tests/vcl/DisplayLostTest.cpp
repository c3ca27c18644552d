// A lost display (the screen's Quit) or a signal (its Interrupt) ends the program from wherever
// it waits: a handler's own loop, a modal form, or the main loop; no error box is shown for it.

#include "support/HeadlessApp.h"
#include "vcl/core/Exceptions.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

void Send(THeadlessScreen& screen, TInputKind kind) {
    TInputEvent event;
    event.Kind = kind;
    screen.Send(event);
}

TEST(DisplayLost, EndsRunFromEveryKindOfWait) {
    enum class Wait { MainLoop, HandlerLoop, Modal, HandlerLoopInModal };
    for (TInputKind kind : {TInputKind::Quit, TInputKind::Interrupt})
        for (Wait wait :
             {Wait::MainLoop, Wait::HandlerLoop, Wait::Modal, Wait::HandlerLoopInModal}) {
            SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind) << ", wait "
                                            << static_cast<int>(wait));
            const bool lost = kind == TInputKind::Quit;
            ombrix::testing::HeadlessApp env;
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
            env.Screen->At(1000000, [&] { Send(*env.Screen, kind); });
            env.Screen->At(2000000, [] {}); // keeps the main loop from stalling before the Quit
            env.App->Run();
            EXPECT_EQ(env.App->DisplayLost(), lost);
            EXPECT_EQ(env.App->Interrupted(), !lost);
            EXPECT_TRUE(env.App->Terminated());
            EXPECT_FALSE(loopEnded);
            EXPECT_EQ(errorBoxes, 0);
            EXPECT_EQ(env.App->ModalForm(), nullptr);
            EXPECT_FALSE(dialog->Visible());
            EXPECT_TRUE(main->Visible());
            if (lost) {
                EXPECT_THROW(env.App->ProcessMessages(), EDisplayLost);
                EXPECT_THROW(env.App->HandleMessage(), EDisplayLost);
            } else {
                EXPECT_THROW(env.App->ProcessMessages(), EInterrupted);
                EXPECT_THROW(env.App->HandleMessage(), EInterrupted);
            }
        }
}

} // namespace
