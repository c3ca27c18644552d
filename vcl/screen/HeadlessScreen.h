#pragma once
// THeadlessScreen: windows as in-memory pictures and a virtual clock that waiting advances at
// once, so that tests and recordings run deterministically and fast. The test interface sends
// input, schedules actions at virtual times and reads what each window shows.

#include "vcl/screen/ScreenBackend.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vcl {

class THeadlessScreen : public TScreenBackend {
public:
    struct Window {
        TWindowParams Params;
        bool Visible = false;
        int RaiseCount = 0;
        int PresentCount = 0;
        long long PresentedPixels = 0;
        std::vector<TPixel> Pixels; // what was last presented, ClientWidth x ClientHeight
        std::vector<uint8_t> Icon;
        int IconWidth = 0;
        int Owner = 0; // the window it belongs to (SetWindowOwner), 0 when none
        bool Modal = false;
        // Recorded only: the headless screen has no window manager to enforce it.
        int MinClientWidth = 0, MinClientHeight = 0;
    };

    THeadlessScreen();

    int CreateWindow(const TWindowParams& params) override;
    void DestroyWindow(int window) override;
    void ShowWindow(int window, bool visible) override;
    void RaiseWindow(int window) override;
    void SetWindowTitle(int window, const std::string& title) override;
    void SetWindowBounds(int window, int left, int top, int clientWidth, int clientHeight) override;
    void SetWindowIcon(int window, const TPixelView& icon) override;
    void SetWindowOwner(int window, int owner, bool modal) override;
    void FocusWindow(int window) override;
    void SetWindowMinimumSize(int window, int clientWidth, int clientHeight) override;
    void Present(int window, const TPixelView& surface, const TRect* rects, int count) override;
    bool PollEvent(TInputEvent& event) override;
    void WaitEvent(TMicros deadline) override;
    void IdleWait(TMicros deadline) override;
    TMicros Now() override { return FNow; }
    int TimerLimit() const override { return FTimerLimit; }
    int PixelsPerInch() const override { return FPixelsPerInch; }
    TRect WorkArea() const override { return FWorkArea; }
    TMotionSetting MotionSetting() const override { return FMotion; }
    bool IsHeadless() const override { return true; }

    // Test interface.
    void SetTimerLimit(int limit) { FTimerLimit = limit; }
    void SetPixelsPerInch(int ppi) { FPixelsPerInch = ppi; }
    void SetWorkArea(const TRect& area) { FWorkArea = area; }
    // The desktop's reduced-motion wish as a desktop would change it: a SettingChanged event
    // follows. None is read from the real desktop, so that every run is the same.
    void SetMotionSetting(const TMotionSetting& setting);
    void Send(const TInputEvent& event) { FInput.push_back(event); }
    void Advance(TMicros micros) { FNow += micros; }
    // Runs action on the GUI thread once the virtual clock reaches the time.
    void At(TMicros when, std::function<void()> action);
    // Asked when the program would wait with nothing that could ever wake it; returns false
    // when it has nothing more to do, which ends the wait with an error instead of a hang.
    std::function<bool()> OnStall;

    const Window* Find(int window) const;
    // The window last given the keyboard focus (FocusWindow), 0 when none.
    int FocusedWindow() const { return FFocused; }
    const std::map<int, Window>& Windows() const { return FWindows; }
    TPixel PixelAt(int window, int x, int y) const;
    TPixelView View(int window);

    // Input helpers in client coordinates.
    void Click(int window, int x, int y, TMouseButton button = mbLeft);
    void MouseDown(int window, int x, int y, TMouseButton button = mbLeft);
    void MouseUp(int window, int x, int y, TMouseButton button = mbLeft);
    void MouseMove(int window, int x, int y);
    void Wheel(int window, int x, int y, int delta);
    void Key(int window, uint16_t key, uint16_t shift = 0);
    void Type(int window, const std::string& text);
    // The user sizes the window: it takes the size now, and a Resized event follows.
    void Resize(int window, int clientWidth, int clientHeight);
    void CloseQuery(int window);

private:
    void SendMouse(TInputKind kind, int window, int x, int y, TMouseButton button = mbLeft,
                   int wheelDelta = 0);
    bool RunDueActions();
    TMicros NextActionTime() const;
    void WaitUntil(TMicros deadline, bool idleStep);

    std::map<int, Window> FWindows;
    int FFocused = 0;
    int FNextId = 1;
    TMicros FNow = 0;
    int FTimerLimit = -1;
    int FPixelsPerInch = 96;
    TRect FWorkArea = TRect(0, 0, 1024, 768);
    TMotionSetting FMotion;
    std::deque<TInputEvent> FInput;
    std::multimap<TMicros, std::function<void()>> FActions;
};

} // namespace vcl
