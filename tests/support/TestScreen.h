#pragma once
// The test driver: the headless screen with what only tests ask of it. A user's input in
// client coordinates, actions run at virtual times, a say in what happens when the program
// would wait for ever, and counts of what the program asked of the screen.

#include "vcl/screen/HeadlessScreen.h"

#include <functional>
#include <map>
#include <string>

namespace ombrix::testing {

class TestScreen : public vcl::THeadlessScreen {
public:
    // Runs action on the GUI thread once the virtual clock reaches the time.
    void At(vcl::TMicros when, std::function<void()> action);
    // Asked when the program would wait with nothing that could ever wake it; returns false
    // when it has nothing more to do, which ends the wait with an error instead of a hang.
    std::function<bool()> OnStall;

    // How often the program brought the window to the front.
    int RaiseCount(int window) const;
    // The pixels presented to the window so far, within its client area.
    long long PresentedPixels(int window) const;

    void Click(int window, int x, int y, vcl::TMouseButton button = vcl::mbLeft);
    void MouseDown(int window, int x, int y, vcl::TMouseButton button = vcl::mbLeft);
    void MouseUp(int window, int x, int y, vcl::TMouseButton button = vcl::mbLeft);
    void MouseMove(int window, int x, int y);
    void Wheel(int window, int x, int y, int delta);
    // A key pressed and released.
    void Key(int window, uint16_t key, uint16_t shift = 0);
    void Type(int window, const std::string& text);
    // The user sizes the window: it takes the size now, and a Resized event follows.
    void Resize(int window, int clientWidth, int clientHeight);
    void CloseQuery(int window);

    void RaiseWindow(int window) override;
    void Present(int window, const vcl::TPixelView& surface, const vcl::TRect* rects,
                 int count) override;
    bool PollEvent(vcl::TInputEvent& event) override;
    void WaitEvent(vcl::TMicros deadline) override;
    void IdleWait(vcl::TMicros deadline) override;

private:
    void SendMouse(vcl::TInputKind kind, int window, int x, int y,
                   vcl::TMouseButton button = vcl::mbLeft, int wheelDelta = 0);
    vcl::TMicros NextActionTime() const;
    void RunDueActions();

    std::multimap<vcl::TMicros, std::function<void()>> FActions;
    std::map<int, int> FRaiseCounts;
    std::map<int, long long> FPresentedPixels;
};

} // namespace ombrix::testing
