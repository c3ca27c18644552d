#include "vcl/screen/HeadlessScreen.h"

#include "vcl/core/Exceptions.h"

#include <algorithm>
#include <cstring>

namespace vcl {

THeadlessScreen::THeadlessScreen() = default;

int THeadlessScreen::CreateWindow(const TWindowParams& params) {
    int id = FNextId++;
    Window& w = FWindows[id];
    w.Params = params;
    w.Pixels.assign(
        static_cast<size_t>(std::max(params.ClientWidth, 0)) * std::max(params.ClientHeight, 0), 0);
    return id;
}

void THeadlessScreen::DestroyWindow(int window) {
    FWindows.erase(window);
    if (FFocused == window) FFocused = 0;
}

void THeadlessScreen::FocusWindow(int window) {
    if (auto it = FWindows.find(window); it != FWindows.end() && it->second.Visible)
        FFocused = window;
}

void THeadlessScreen::ShowWindow(int window, bool visible) {
    if (auto it = FWindows.find(window); it != FWindows.end()) it->second.Visible = visible;
    // A hidden window keeps no focus: the keys then go nowhere, as under a bare X server.
    if (!visible && FFocused == window) FFocused = 0;
}

void THeadlessScreen::RaiseWindow(int window) {
    if (auto it = FWindows.find(window); it != FWindows.end()) ++it->second.RaiseCount;
}

void THeadlessScreen::SetWindowTitle(int window, const std::string& title) {
    if (auto it = FWindows.find(window); it != FWindows.end()) it->second.Params.Title = title;
}

namespace {

// A window holds at most as many pixels as the largest bitmap (and form surface): 32767 a side
// and 8192 x 8192 in all.
void LimitClientSize(int& width, int& height) {
    constexpr long long MaxPixels = 8192LL * 8192;
    width = std::clamp(width, 0, 32767);
    height = std::clamp(height, 0, 32767);
    if (width > 0 && static_cast<long long>(width) * height > MaxPixels)
        height = static_cast<int>(MaxPixels / width);
}

} // namespace

void THeadlessScreen::SetWindowBounds(int window, int left, int top, int clientWidth,
                                      int clientHeight) {
    auto it = FWindows.find(window);
    if (it == FWindows.end()) return;
    Window& w = it->second;
    w.Params.Left = left;
    w.Params.Top = top;
    LimitClientSize(clientWidth, clientHeight);
    if (clientWidth != w.Params.ClientWidth || clientHeight != w.Params.ClientHeight) {
        w.Params.ClientWidth = clientWidth;
        w.Params.ClientHeight = clientHeight;
        w.Pixels.assign(static_cast<size_t>(clientWidth) * clientHeight, 0);
    }
}

void THeadlessScreen::SetWindowOwner(int window, int owner, bool modal) {
    if (auto it = FWindows.find(window); it != FWindows.end()) {
        it->second.Owner = owner;
        it->second.Modal = modal;
    }
}

void THeadlessScreen::SetWindowIcon(int window, const TPixelView& icon) {
    auto it = FWindows.find(window);
    if (it == FWindows.end() || icon.Empty()) return;
    it->second.IconWidth = icon.Width;
    it->second.Icon.assign(static_cast<size_t>(icon.Width) * icon.Height, 1);
}

void THeadlessScreen::SetWindowMinimumSize(int window, int clientWidth, int clientHeight) {
    auto it = FWindows.find(window);
    if (it == FWindows.end()) return;
    LimitClientSize(clientWidth, clientHeight);
    it->second.MinClientWidth = clientWidth;
    it->second.MinClientHeight = clientHeight;
}

void THeadlessScreen::Present(int window, const TPixelView& surface, const TRect* rects,
                              int count) {
    auto it = FWindows.find(window);
    if (it == FWindows.end()) return;
    Window& w = it->second;
    ++w.PresentCount;
    const int ww = w.Params.ClientWidth, wh = w.Params.ClientHeight;
    for (int i = 0; i < count; ++i) {
        TRect r = Intersect(rects[i],
                            TRect(0, 0, std::min(ww, surface.Width), std::min(wh, surface.Height)));
        if (r.IsEmpty()) continue;
        w.PresentedPixels += static_cast<long long>(r.Width()) * r.Height();
        for (int y = r.Top; y < r.Bottom; ++y)
            std::memcpy(&w.Pixels[static_cast<size_t>(y) * ww + r.Left], surface.Row(y) + r.Left,
                        sizeof(TPixel) * r.Width());
    }
}

void THeadlessScreen::At(TMicros when, std::function<void()> action) {
    FActions.emplace(when, std::move(action));
}

TMicros THeadlessScreen::NextActionTime() const {
    return FActions.empty() ? NoDeadline : FActions.begin()->first;
}

bool THeadlessScreen::RunDueActions() {
    bool ran = false;
    while (!FActions.empty() && FActions.begin()->first <= FNow) {
        auto action = std::move(FActions.begin()->second);
        FActions.erase(FActions.begin());
        action();
        ran = true;
    }
    return ran;
}

bool THeadlessScreen::PollEvent(TInputEvent& event) {
    RunDueActions();
    if (FInput.empty()) return false;
    event = std::move(FInput.front());
    FInput.pop_front();
    return true;
}

void THeadlessScreen::WaitUntil(TMicros deadline, bool idleStep) {
    if (!FInput.empty()) return;
    TMicros next = std::min(deadline, NextActionTime());
    if (next == NoDeadline) {
        if (idleStep) {
            // A polling loop with nothing scheduled: let virtual time pass as it would.
            FNow += 1000;
            return;
        }
        if (OnStall && OnStall()) return;
        throw Exception("Headless screen: the program waits for input that will never come");
    }
    FNow = std::max(FNow, next);
}

void THeadlessScreen::WaitEvent(TMicros deadline) {
    WaitUntil(deadline, false);
}

void THeadlessScreen::IdleWait(TMicros deadline) {
    WaitUntil(deadline, true);
}

const THeadlessScreen::Window* THeadlessScreen::Find(int window) const {
    auto it = FWindows.find(window);
    return it == FWindows.end() ? nullptr : &it->second;
}

TPixel THeadlessScreen::PixelAt(int window, int x, int y) const {
    const Window* w = Find(window);
    if (!w || x < 0 || y < 0 || x >= w->Params.ClientWidth || y >= w->Params.ClientHeight) return 0;
    return w->Pixels[static_cast<size_t>(y) * w->Params.ClientWidth + x] & 0xFFFFFF;
}

TPixelView THeadlessScreen::View(int window) {
    auto it = FWindows.find(window);
    if (it == FWindows.end()) return {};
    Window& w = it->second;
    return TPixelView{w.Pixels.data(), w.Params.ClientWidth, w.Params.ClientHeight,
                      w.Params.ClientWidth};
}

void THeadlessScreen::SendMouse(TInputKind kind, int window, int x, int y, TMouseButton button,
                                int wheelDelta) {
    TInputEvent e;
    e.Kind = kind;
    e.Window = window;
    e.X = x;
    e.Y = y;
    e.Button = button;
    e.WheelDelta = wheelDelta;
    Send(e);
}

void THeadlessScreen::MouseDown(int window, int x, int y, TMouseButton button) {
    SendMouse(TInputKind::MouseDown, window, x, y, button);
}

void THeadlessScreen::MouseUp(int window, int x, int y, TMouseButton button) {
    SendMouse(TInputKind::MouseUp, window, x, y, button);
}

void THeadlessScreen::Click(int window, int x, int y, TMouseButton button) {
    MouseDown(window, x, y, button);
    MouseUp(window, x, y, button);
}

void THeadlessScreen::MouseMove(int window, int x, int y) {
    SendMouse(TInputKind::MouseMove, window, x, y);
}

void THeadlessScreen::Wheel(int window, int x, int y, int delta) {
    SendMouse(TInputKind::MouseWheel, window, x, y, mbLeft, delta);
}

void THeadlessScreen::Key(int window, uint16_t key, uint16_t shift) {
    TInputEvent e;
    e.Kind = TInputKind::KeyDown;
    e.Window = window;
    e.Key = key;
    e.Shift = shift;
    Send(e);
    e.Kind = TInputKind::KeyUp;
    Send(e);
}

void THeadlessScreen::Type(int window, const std::string& text) {
    TInputEvent e;
    e.Kind = TInputKind::Char;
    e.Window = window;
    e.Text = text;
    Send(e);
}

void THeadlessScreen::Resize(int window, int clientWidth, int clientHeight) {
    // The window takes the size at once, as a window manager's would; the program hears of it.
    if (auto it = FWindows.find(window); it != FWindows.end())
        SetWindowBounds(window, it->second.Params.Left, it->second.Params.Top, clientWidth,
                        clientHeight);
    TInputEvent e;
    e.Kind = TInputKind::Resized;
    e.Window = window;
    e.Width = clientWidth;
    e.Height = clientHeight;
    Send(e);
}

void THeadlessScreen::SetMotionSetting(const TMotionSetting& setting) {
    FMotion = setting;
    TInputEvent e;
    e.Kind = TInputKind::SettingChanged;
    Send(e);
}

void THeadlessScreen::CloseQuery(int window) {
    TInputEvent e;
    e.Kind = TInputKind::CloseQuery;
    e.Window = window;
    Send(e);
}

} // namespace vcl
