/*
 * Sets up a form holding one component, plays transitions on it and hands the drawn screen to a
 * callback after each frame. The two public Play overloads differ in how the picture is loaded;
 * both wrap that step in a lambda and pass it to the private one, which runs the message loop
 * while the component is busy. An error the application catches in the loop is kept in Failure and
 * raised when the play ends.
 */
#include "demo/recorder/EffectStage.h"

#include "demo/DemoPicture.h"
#include "effects/Ombrix.h"
#include "vcl/core/Exceptions.h"
#include "vcl/forms/Form.h"

using namespace vcl;

TEffectStage::TEffectStage(unsigned background, int delay, int rate, TPictureArea window) {
    // A window past the largest surface would show only part of the pictures.
    if (static_cast<long long>(window.Width) * window.Height > TCustomForm::MaxSurfacePixels)
        throw Exception("The pictures need a window of " + std::to_string(window.Width) + " x " +
                        std::to_string(window.Height) + " pixels; at most " +
                        std::to_string(TCustomForm::MaxSurfacePixels) +
                        " (8192 x 8192) can be recorded");
    // The first error is kept, since later ones may just follow from it. Failure is not reset
    // between plays.
    App->OnException = [this](const std::exception& e) {
        if (Failure.empty()) Failure = ErrorDetail(e);
    };
    Form = new TForm(App.get());
    Form->SetName("Form1");
    // Swaps the outer bytes, as a TColor has red in its low byte: 0x336699 becomes 0x996633.
    Form->SetColor(static_cast<TColor>(((background & 0xFF) << 16) | (background & 0xFF00) |
                                       ((background >> 16) & 0xFF)));
    Ombrix = new ombrix::TOmbrix(Form);
    Ombrix->BeginLoading();
    Ombrix->SetName("Ombrix1");
    Ombrix->SetParent(Form);
    Ombrix->SetBounds(0, 0, 105, 105);
    Ombrix->SetEffectDelay(delay);
    Ombrix->SetEffectRate(rate);
    Ombrix->Loaded();
    Form->SetClientSize(window.Width, window.Height);
    Form->Show();
    App->ProcessMessages();
}

void TEffectStage::Play(const std::string& before, const std::string& picture,
                        ombrix::TEffect effect, const std::function<void(long long ms)>& frame) {
    Play(
        before.empty() ? std::function<void()>() : [&] { LoadDemoPicture(*Ombrix, before); },
        [&] { LoadDemoPicture(*Ombrix, picture); }, effect, frame);
}

void TEffectStage::Play(const TGraphic& picture, ombrix::TEffect effect,
                        const std::function<void(long long ms)>& frame) {
    Play(
        nullptr, [&] { Ombrix->LoadPicture(picture); }, effect, frame);
}

void TEffectStage::Play(const std::function<void()>& showBefore, const std::function<void()>& load,
                        ombrix::TEffect effect, const std::function<void(long long ms)>& frame) {
    auto wait = [&] {
        // A failure ends the wait too; a component that stayed busy after an error would otherwise
        // keep this loop running.
        while (Ombrix->Busy() && Failure.empty())
            App->ProcessMessages();
    };
    if (showBefore) {
        showBefore();
        Ombrix->SetEffect(ombrix::TEffect::None);
        Ombrix->Execute();
        // The earlier picture must be finished before the next is loaded. OnFrame is still unset
        // here, so its frames are not reported.
        wait();
    }
    load();
    Ombrix->SetEffect(effect);
    // Taken once the frame's tick has returned, with the screen drawn.
    Ombrix->OnFrame = [&](TObject*) { App->PostMessage([&] { frame(Ms()); }); };
    Ombrix->Execute();
    wait();
    Ombrix->OnFrame = nullptr;
    // The posted captures refer to this call's `frame`, so the queue is emptied before Play
    // returns.
    App->ProcessMessages(); // the last frame's capture
    if (!Failure.empty()) throw Exception(Failure);
}
