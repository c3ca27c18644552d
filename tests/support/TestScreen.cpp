/*
 * Drives a program through the headless screen with scripted input and timed actions. The
 * program's own event loop sets the pace: PollEvent first runs the actions that are due, then
 * takes an event, and both waits are cut short at the next action's time. The input helpers fill
 * in an event and pass it to Send. Raises and presented pixels are counted before the call goes on
 * to the base class.
 */
#include "support/TestScreen.h"

#include <algorithm>

using namespace vcl;

namespace ombrix::testing {

void TestScreen::At(TMicros when, std::function<void()> action) {
    // Actions with equal times are kept, and run, in the order they were added.
    FActions.emplace(when, std::move(action));
}

TMicros TestScreen::NextActionTime() const {
    return FActions.empty() ? NoDeadline : FActions.begin()->first;
}

void TestScreen::RunDueActions() {
    while (!FActions.empty() && FActions.begin()->first <= Now()) {
        // The action leaves the map before it runs, because it may call At itself. The loop looks
        // at the first entry afresh each time, so an action added for now or earlier still runs in
        // this pass.
        auto action = std::move(FActions.begin()->second);
        FActions.erase(FActions.begin());
        action();
    }
}

bool TestScreen::PollEvent(TInputEvent& event) {
    RunDueActions();
    return THeadlessScreen::PollEvent(event);
}

void TestScreen::WaitEvent(TMicros deadline) {
    deadline = std::min(deadline, NextActionTime());
    // OnStall is asked only when there is no deadline, no action and no input. If it returns true,
    // the wait ends at once and the program can poll again; otherwise the base class gets the
    // endless wait.
    if (deadline == NoDeadline && !InputWaiting() && OnStall && OnStall()) return;
    THeadlessScreen::WaitEvent(deadline);
}

void TestScreen::IdleWait(TMicros deadline) {
    THeadlessScreen::IdleWait(std::min(deadline, NextActionTime()));
}

void TestScreen::RaiseWindow(int window) {
    // Only windows that Find knows are counted, but the call is passed on either way.
    if (Find(window)) ++FRaiseCounts[window];
    THeadlessScreen::RaiseWindow(window);
}

int TestScreen::RaiseCount(int window) const {
    auto it = FRaiseCounts.find(window);
    return it == FRaiseCounts.end() ? 0 : it->second;
}

void TestScreen::Present(int window, const TPixelView& surface, const TRect* rects, int count) {
    if (const TWindow* w = Find(window)) {
        // With a client area of 100x80 and a surface of 120x60, 100x60 is shown. A rectangle from
        // x 90 to 110 and y 50 to 70 then adds 10 * 10 = 100 pixels. Overlapping rectangles are
        // each counted in full.
        const TRect shown(0, 0, std::min(w->Params.ClientWidth, surface.Width),
                          std::min(w->Params.ClientHeight, surface.Height));
        for (int i = 0; i < count; ++i) {
            const TRect r = Intersect(rects[i], shown);
            if (!r.IsEmpty())
                FPresentedPixels[window] += static_cast<long long>(r.Width()) * r.Height();
        }
    }
    THeadlessScreen::Present(window, surface, rects, count);
}

long long TestScreen::PresentedPixels(int window) const {
    auto it = FPresentedPixels.find(window);
    return it == FPresentedPixels.end() ? 0 : it->second;
}

namespace {

TInputEvent Event(TInputKind kind, int window) {
    TInputEvent e;
    e.Kind = kind;
    e.Window = window;
    return e;
}

} // namespace

void TestScreen::SendMouse(TInputKind kind, int window, int x, int y, TMouseButton button,
                           int wheelDelta) {
    TInputEvent e = Event(kind, window);
    e.X = x;
    e.Y = y;
    e.Button = button;
    e.WheelDelta = wheelDelta;
    Send(e);
}

void TestScreen::MouseDown(int window, int x, int y, TMouseButton button) {
    SendMouse(TInputKind::MouseDown, window, x, y, button);
}

void TestScreen::MouseUp(int window, int x, int y, TMouseButton button) {
    SendMouse(TInputKind::MouseUp, window, x, y, button);
}

void TestScreen::Click(int window, int x, int y, TMouseButton button) {
    MouseDown(window, x, y, button);
    MouseUp(window, x, y, button);
}

void TestScreen::MouseMove(int window, int x, int y) {
    SendMouse(TInputKind::MouseMove, window, x, y);
}

void TestScreen::Wheel(int window, int x, int y, int delta) {
    // The button is only there to reach the delta argument.
    SendMouse(TInputKind::MouseWheel, window, x, y, mbLeft, delta);
}

void TestScreen::Key(int window, uint16_t key, uint16_t shift) {
    for (TInputKind kind : {TInputKind::KeyDown, TInputKind::KeyUp}) {
        TInputEvent e = Event(kind, window);
        e.Key = key;
        e.Shift = shift;
        Send(e);
    }
}

void TestScreen::Type(int window, const std::string& text) {
    // The whole text travels in one Char event, not one per character.
    TInputEvent e = Event(TInputKind::Char, window);
    e.Text = text;
    Send(e);
}

void TestScreen::Resize(int window, int clientWidth, int clientHeight) {
    TInputEvent e = Event(TInputKind::Resized, window);
    e.Width = clientWidth;
    e.Height = clientHeight;
    Send(e);
}

void TestScreen::CloseQuery(int window) {
    Send(Event(TInputKind::CloseQuery, window));
}

} // namespace ombrix::testing
