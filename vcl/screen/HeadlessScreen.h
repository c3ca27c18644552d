#pragma once
// THeadlessScreen: windows as in-memory pictures and a virtual clock that waiting advances at
// once, so that a program runs deterministically and fast without a display (tests, the
// recorder). Input comes in through Send, as a user's would; what each window shows and what
// the program asked of it can be read back.

#include "vcl/screen/ScreenBackend.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace vcl {

class THeadlessScreen : public TScreenBackend {
public:
    struct TWindow {
        TWindowParams Params;
        bool Visible = false;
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
    int PixelsPerInch() const override { return FPixelsPerInch; }
    TRect WorkArea() const override { return FWorkArea; }
    TMotionSetting MotionSetting() const override { return FMotion; }

    // The display it stands for.
    void SetPixelsPerInch(int ppi) { FPixelsPerInch = ppi; }
    void SetWorkArea(const TRect& area) { FWorkArea = area; }
    // The desktop's reduced-motion wish as a desktop would change it: a SettingChanged event
    // follows. None is read from the real desktop, so that every run is the same.
    void SetMotionSetting(const TMotionSetting& setting);
    // Lets virtual time pass without waiting, as it passes while a program is busy.
    void Advance(TMicros micros) { FNow += micros; }

    // Queues an input event as the user's: the program takes it at its next poll. A Resized
    // event gives the window its size at once, as a window manager would.
    void Send(const TInputEvent& event);
    // True while sent events wait to be taken.
    bool InputWaiting() const { return !FInput.empty(); }

    const TWindow* Find(int window) const;
    // The window last given the keyboard focus (FocusWindow), 0 when none.
    int FocusedWindow() const { return FFocused; }
    const std::map<int, TWindow>& Windows() const { return FWindows; }
    TPixel PixelAt(int window, int x, int y) const;
    TPixelView View(int window);

private:
    void WaitUntil(TMicros deadline, bool idleStep);

    std::map<int, TWindow> FWindows;
    int FFocused = 0;
    int FNextId = 1;
    TMicros FNow = 0;
    int FPixelsPerInch = 96;
    TRect FWorkArea = TRect(0, 0, 1024, 768);
    TMotionSetting FMotion;
    std::deque<TInputEvent> FInput;
};

} // namespace vcl
