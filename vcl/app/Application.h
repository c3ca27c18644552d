#pragma once
// TApplication: the one GUI thread's message queue and loop, the timers, the forms and the
// handling of exceptions that escape a handler.

#include "vcl/app/FormWindow.h"
#include "vcl/core/Component.h"
#include "vcl/screen/ScreenBackend.h"

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vcl {

class TScreen;
class TTimer;

class TApplication : public TComponent {
public:
    // Makes this the application (the global Application) on the given screen.
    explicit TApplication(std::unique_ptr<TScreenBackend> backend);
    ~TApplication() override;
    const char* ClassName() const override { return "TApplication"; }

    TScreenBackend& Backend() const { return *FBackend; }

    // Creates a form of class T owned by the application and stores it in reference; the first
    // form created becomes the main form.
    template <class T> void CreateForm(T*& reference) {
        reference = new T(this);
        FormCreated(reference);
    }
    void FormCreated(TFormWindow* form);
    // Every form registers here when it is made and leaves in FormRemoved.
    void FormAdded(TFormWindow* form) { FForms.push_back(form); }

    TFormWindow* MainForm() const { return FMainForm; }
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& title) { FTitle = title; }

    // Shows the main form, then dispatches messages until Terminate or a lost display.
    void Run();
    // Dispatches every waiting message (input and posted first, then paints, then due timer
    // ticks) and returns; when nothing waited it sleeps until the next input or timer deadline
    // (a loop polling for a state that no message changes would wait for input).
    // A message that calls Terminate is the last one it handles.
    // Once the display is lost or a signal asked the program to end, this and HandleMessage
    // raise EDisplayLost or EInterrupted, which no handler guard catches, so that every loop
    // of a handler ends and Run returns.
    void ProcessMessages();
    // Dispatches one message, waiting for one when none is waiting.
    void HandleMessage();
    void Terminate() { FTerminated = true; }
    bool Terminated() const { return FTerminated; }
    // The screen went away (the display connection was lost); the loop has ended.
    bool DisplayLost() const { return FEnding == TEnding::DisplayLost; }
    // A signal asked the program to end; the loop has ended.
    bool Interrupted() const { return FEnding == TEnding::Interrupted; }
    // Which signal that was, where the screen knows it, else 0.
    int InterruptSignal() const { return FInterruptSignal; }

    // Called after each timer tick has been handled (the recorder takes frames there).
    std::function<void(TTimer& timer)> OnTimerTicked;

    // Called when a desktop setting that the screen follows changes (Screen->ReducedMotion).
    TNotifyEvent OnSettingChange;

    // Queues work to run on the GUI thread as a posted message.
    void PostMessage(std::function<void()> message);

    // Called with every exception a handler lets escape; the default shows the error box.
    std::function<void(const std::exception&)> OnException;
    void HandleException(const std::exception& error);
    // The standard error box: the text with a full stop appended, the title as caption.
    void ShowException(const std::exception& error);
    // Installed by the forms layer with the first form: shows a modal error box. While it is
    // empty, ShowException gives the text to Notice.
    std::function<void(const std::string& text)> ErrorBoxHandler;

    // Where the platform's own notices go, one line each without its newline: the display
    // lost, a signal ending the program, an error with no box to show it. None by default;
    // a program that wants them on standard error installs NoticeToStandardError.
    std::function<void(const std::string& line)> OnNotice;
    void Notice(const std::string& line) const;
    static void NoticeToStandardError(const std::string& line);

    // Timers (used by TTimer); StartTimer raises EOutOfResources when none is left.
    int StartTimer(TTimer* timer, uint16_t intervalMs);
    // How many timers may run at once, as a system's timers are a limited resource; negative
    // (the default) means no limit.
    int TimerLimit() const { return FTimerLimit; }
    void SetTimerLimit(int limit) { FTimerLimit = limit; }
    void StopTimer(int id);
    void TimerDestroyed(TTimer* timer);
    TMicros NextTimerDeadline() const;
    int LiveTimerCount() const;

    // Forms with something to paint or present report here.
    void FormNeedsPaint(TFormWindow* form);
    void FormRemoved(TFormWindow* form);
    void PresentAll();

    // The form that takes input while a modal form runs (nullptr when none). The others take
    // none, as disabled windows: no clicks, keys or sizes from the user (a size the user gave
    // one is taken back); what the program itself does to them still applies.
    TFormWindow* ModalForm() const { return FModalStack.empty() ? nullptr : FModalStack.back(); }
    // Makes form the modal one; a mouse press held on another form ends there, without a click.
    void BeginModal(TFormWindow* form);
    void EndModal(TFormWindow* form);

    const std::vector<TFormWindow*>& Forms() const { return FForms; }

private:
    struct TimerSlot {
        int Id = 0;
        TTimer* Timer = nullptr;
        TMicros Start = 0;
        TMicros Interval = 0;
        TMicros Next = 0;
    };

    bool ProcessMessage(TMicros timersDueBy);
    void PumpInput();
    void DispatchInput(const TInputEvent& event);
    bool PaintPendingForm();
    bool DispatchDueTimer(TMicros dueBy);
    template <class F> void Guarded(F&& f);

    std::unique_ptr<TScreenBackend> FBackend;
    std::unique_ptr<TScreen> FScreen;
    std::deque<std::function<void()>> FQueue;
    std::vector<TimerSlot> FTimers;
    int FNextTimerId = 1;
    int FTimerLimit = -1;
    std::vector<TFormWindow*> FForms;
    std::vector<TFormWindow*> FPaintPending;
    std::vector<TFormWindow*> FModalStack;
    TFormWindow* FMainForm = nullptr;
    std::string FTitle;
    bool FTerminated = false;
    enum class TEnding { No, DisplayLost, Interrupted };
    TEnding FEnding = TEnding::No;
    int FInterruptSignal = 0;
    void ThrowIfEnding() const;
    TTimer* FTickingTimer = nullptr;
};

extern TApplication* Application;

} // namespace vcl
