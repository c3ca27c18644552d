#include "vcl/app/Application.h"

#include "vcl/app/Screen.h"
#include "vcl/app/Timer.h"
#include "vcl/core/Exceptions.h"

#include <algorithm>
#include <cstdio>

namespace vcl {

TApplication* Application = nullptr;

TApplication::TApplication(std::unique_ptr<TScreenBackend> backend)
    : TComponent(nullptr), FBackend(std::move(backend)) {
    FScreen = std::make_unique<TScreen>(*FBackend);
    Application = this;
    Screen = FScreen.get();
}

TApplication::~TApplication() {
    // Forms are owned components: free them while the screen and timers still exist.
    while (ComponentCount() > 0)
        delete Components(ComponentCount() - 1);
    FTimers.clear();
    Screen = nullptr;
    FScreen.reset();
    Application = nullptr;
}

void TApplication::FormCreated(TFormWindow* form) {
    if (!FMainForm) FMainForm = form;
}

void TApplication::Run() {
    try {
        if (FMainForm) FMainForm->Show();
        while (!FTerminated)
            HandleMessage();
    } catch (const EProgramEnds&) {
    }
}

void TApplication::ThrowIfEnding() const {
    if (FEnding == TEnding::DisplayLost) throw EDisplayLost();
    if (FEnding == TEnding::Interrupted) throw EInterrupted();
}

void TApplication::ProcessMessages() {
    ThrowIfEnding();
    // Timers due when the call began tick at most once each, so a slow handler cannot keep
    // this call from returning. A message that terminates the application ends the pass, so
    // that the caller's loop stops before anything else (a timer tick) is handled.
    TMicros dueBy = FBackend->Now();
    bool dispatched = false;
    while (ProcessMessage(dueBy)) {
        dispatched = true;
        if (FTerminated) break;
    }
    PresentAll();
    if (!dispatched) FBackend->IdleWait(NextTimerDeadline());
}

void TApplication::HandleMessage() {
    ThrowIfEnding();
    if (ProcessMessage(FBackend->Now())) return;
    PresentAll();
    FBackend->WaitEvent(NextTimerDeadline());
}

void TApplication::PostMessage(std::function<void()> message) {
    FQueue.push_back(std::move(message));
}

template <class F> void TApplication::Guarded(F&& f) {
    try {
        f();
    } catch (const EProgramEnds&) {
        throw;
    } catch (const std::exception& error) {
        HandleException(error);
    }
}

bool TApplication::ProcessMessage(TMicros timersDueBy) {
    PumpInput();
    if (!FQueue.empty()) {
        auto message = std::move(FQueue.front());
        FQueue.pop_front();
        Guarded(message);
        return true;
    }
    if (PaintPendingForm()) return true;
    return DispatchDueTimer(timersDueBy);
}

void TApplication::PumpInput() {
    TInputEvent event;
    while (FBackend->PollEvent(event)) {
        FQueue.push_back([this, event] { DispatchInput(event); });
        event = TInputEvent();
    }
}

void TApplication::DispatchInput(const TInputEvent& event) {
    if (event.Kind == TInputKind::Quit || event.Kind == TInputKind::Interrupt) {
        // The display is gone, or a signal asks to end: the program ends from wherever it
        // waits, without closing its forms one by one (a sequence would play to its end).
        const bool lost = event.Kind == TInputKind::Quit;
        Notice(lost ? "The display connection was lost; ending the program."
                    : "Interrupted; ending the program.");
        FEnding = lost ? TEnding::DisplayLost : TEnding::Interrupted;
        if (!lost) FInterruptSignal = event.Signal;
        Terminate();
        ThrowIfEnding(); // out of every loop that waits for an effect or a modal form
    }
    if (event.Kind == TInputKind::SettingChanged) {
        if (OnSettingChange) OnSettingChange(this);
        return;
    }
    for (TFormWindow* form : FForms)
        if (form->WindowId() == event.Window) {
            TFormWindow* modal = ModalForm();
            if (modal && modal != form && event.Kind != TInputKind::Moved) {
                // While a modal form runs the other windows take no input: a click brings the
                // modal form to the front, a size the user gave is taken back.
                if (event.Kind == TInputKind::MouseDown || event.Kind == TInputKind::Activated)
                    modal->BringToFront();
                else if (event.Kind == TInputKind::Resized)
                    form->RestoreWindowSize(event.Width, event.Height);
                return;
            }
            form->HandleInput(event);
            return;
        }
}

bool TApplication::PaintPendingForm() {
    while (!FPaintPending.empty()) {
        TFormWindow* form = FPaintPending.front();
        FPaintPending.erase(FPaintPending.begin());
        if (form->HasInvalidArea()) {
            Guarded([form] { form->Update(); });
            return true;
        }
    }
    return false;
}

bool TApplication::DispatchDueTimer(TMicros dueBy) {
    TimerSlot* due = nullptr;
    for (TimerSlot& slot : FTimers)
        if (slot.Next <= dueBy && (!due || slot.Next < due->Next)) due = &slot;
    if (!due) return false;
    // The next deadline stays on the grid start + k * interval; missed ticks are skipped.
    TMicros now = FBackend->Now();
    TMicros k = (now - due->Start) / due->Interval + 1;
    due->Next = due->Start + k * due->Interval;
    TTimer* timer = due->Timer;
    FTickingTimer = timer;
    Guarded([timer] { timer->Tick(); });
    // Unless the tick freed the timer (TimerDestroyed clears FTickingTimer then).
    if (FTickingTimer && OnTimerTicked) OnTimerTicked(*FTickingTimer);
    FTickingTimer = nullptr;
    return true;
}

int TApplication::StartTimer(TTimer* timer, uint16_t intervalMs) {
    if (FTimerLimit >= 0 && static_cast<int>(FTimers.size()) >= FTimerLimit)
        throw EOutOfResources();
    TimerSlot slot;
    slot.Id = FNextTimerId++;
    slot.Timer = timer;
    slot.Start = FBackend->Now();
    slot.Interval = static_cast<TMicros>(intervalMs) * 1000;
    slot.Next = slot.Start + slot.Interval;
    FTimers.push_back(slot);
    return slot.Id;
}

void TApplication::TimerDestroyed(TTimer* timer) {
    if (FTickingTimer == timer) FTickingTimer = nullptr;
}

void TApplication::StopTimer(int id) {
    std::erase_if(FTimers, [id](const TimerSlot& s) { return s.Id == id; });
}

TMicros TApplication::NextTimerDeadline() const {
    TMicros next = NoDeadline;
    for (const TimerSlot& slot : FTimers)
        next = std::min(next, slot.Next);
    return next;
}

int TApplication::LiveTimerCount() const {
    return static_cast<int>(FTimers.size());
}

void TApplication::FormNeedsPaint(TFormWindow* form) {
    if (std::find(FPaintPending.begin(), FPaintPending.end(), form) == FPaintPending.end())
        FPaintPending.push_back(form);
}

void TApplication::FormRemoved(TFormWindow* form) {
    std::erase(FPaintPending, form);
    std::erase(FForms, form);
    std::erase(FModalStack, form);
    if (FMainForm == form) FMainForm = nullptr;
}

void TApplication::PresentAll() {
    for (TFormWindow* form : FForms)
        form->Present();
}

void TApplication::BeginModal(TFormWindow* form) {
    FModalStack.push_back(form);
    for (TFormWindow* other : FForms)
        if (other != form) other->CancelMouse();
}

void TApplication::EndModal(TFormWindow* form) {
    std::erase(FModalStack, form);
}

void TApplication::HandleException(const std::exception& error) {
    if (OnException)
        OnException(error);
    else
        ShowException(error);
}

void TApplication::ShowException(const std::exception& error) {
    std::string text = error.what();
    if (!text.empty() && text.back() != '.') text += '.';
    if (ErrorBoxHandler) {
        ErrorBoxHandler(text);
        return;
    }
    // Standard error has room for what the box leaves out: a picture's file and the reason.
    const std::string detail = ErrorDetail(error);
    if (detail != error.what()) text = detail;
    Notice(FTitle + ": " + text);
}

void TApplication::Notice(const std::string& line) const {
    if (OnNotice) OnNotice(line);
}

void TApplication::NoticeToStandardError(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace vcl
