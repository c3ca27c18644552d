#include "demo/recorder/DemoRun.h"

#include "demo/Ombrixfrm.h"
#include "effects/Ombrix.h"
#include "vcl/controls/Panel.h"
#include "vcl/controls/ScrollBar.h"
#include "vcl/core/Exceptions.h"
#include "vcl/forms/ErrorBox.h"
#include "vcl/screen/HeadlessScreen.h"
#include "vcl/writers/PngWriter.h"

#include <utility>

using namespace vcl;

void TDemoRun::Line(const std::string& text) {
    if (Log.is_open()) Log << Ms() << '\t' << text << '\n';
}

void TDemoRun::Setup(const TDemoSettings& settings, const TDemoPictures& pictures) {
    // The box shows the platform's text; the recording reports the error in full.
    App->OnException = [this](const std::exception& e) {
        if (FirstError.empty()) FirstErrorDetail = ErrorDetail(e);
        App->ShowException(e);
    };
    App->ErrorBoxHandler = [this](const std::string& text) {
        Line("error\t" + text);
        if (FirstError.empty()) FirstError = text;
        // The box is shown and then closed with OK, as a user would: Return, pressed once the
        // box runs its modal loop.
        App->PostMessage([this] {
            if (TFormWindow* box = App->ModalForm()) {
                TInputEvent key;
                key.Window = box->WindowId();
                key.Key = VK_RETURN;
                for (TInputKind kind : {TInputKind::KeyDown, TInputKind::KeyUp}) {
                    key.Kind = kind;
                    Screen->Send(key);
                }
            }
        });
        TErrorBox::Execute(text);
    };
    Forms = CreateDemoForms(*App, pictures);
    TForm1& form = *Forms.Form1;
    form.OnRunStarted = [this, &form](int run, ombrix::TEffect effect) {
        Ticks = 0;
        Line("start\t" + std::to_string(run) + '\t' + std::string(ombrix::EffectName(effect)) +
             '\t' + form.Panel3->Caption());
    };
    form.OnRunEnded = [this](int run) {
        Line("end\t" + std::to_string(run) + '\t' + std::to_string(Ticks));
    };
    form.OnSequenceEnded = [this] { Ended = true; };
    form.Ombrix1->OnFrame = [this, &form](TObject*) {
        ++Ticks;
        if (FramesDir.empty() && !Gif.IsOpen()) return;
        App->PostMessage([this, &form] { TakeFrame(form); });
    };
    if (settings.Width > 0) {
        // The window takes the size before it first shows: the panels align and the control
        // panel re-lays out its children as for a user's resize from the design size, but the
        // form's own resize handler waits for the size notification of the first showing. Run
        // now, it would play a whole sequence in a window never shown (never painted), and
        // the showing a second one.
        const TNotifyEvent onResize = std::exchange(form.OnResize, nullptr);
        form.SetClientSize(settings.Width, settings.Height);
        form.OnResize = onResize;
    }
    if (settings.Delay >= 0) form.DelayScroller->SetPosition(settings.Delay);
    if (settings.Rate >= 0) form.RateScroller->SetPosition(settings.Rate);
}

void TDemoRun::TakeFrame(TForm1& form) {
    CopyArea(form, form.ClientRect(), FFrame);
    if (!FramesDir.empty()) WritePng(FrameName(FramesDir, FFrameIndex), FFrame.View());
    Gif.Add(FFrame, Ms());
    ++FFrameIndex;
}

void TDemoRun::PlayOut() {
    Ended = false;
    while (!Ended && !App->Terminated())
        App->HandleMessage();
    App->ProcessMessages();
}
