/*
 * Keeps each window as its parameters plus a pixel buffer in a map, so that a program can draw,
 * take input and wait without a display. Present copies the changed rectangles into that buffer,
 * and PixelAt and View read them back. Input runs through one queue: Send appends and PollEvent
 * takes from the front. Waiting moves the virtual clock instead of sleeping, and leaves it alone
 * while input is queued. The buffer must stay ClientWidth x ClientHeight, because pixel indexes
 * are computed from those two values.
 */
#include "vcl/screen/HeadlessScreen.h"

#include "vcl/core/Exceptions.h"

#include <algorithm>
#include <cstring>

namespace vcl {

THeadlessScreen::THeadlessScreen() = default;

int THeadlessScreen::CreateWindow(const TWindowParams& params) {
    // Ids start at 1 and are not reused, so 0 can stand for no window in the focus and owner
    // fields.
    int id = FNextId++;
    TWindow& w = FWindows[id];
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
    // A request for a hidden or unknown window is ignored, and the focus stays where it was.
    if (auto it = FWindows.find(window); it != FWindows.end() && it->second.Visible)
        FFocused = window;
}

void THeadlessScreen::ShowWindow(int window, bool visible) {
    if (auto it = FWindows.find(window); it != FWindows.end()) it->second.Visible = visible;
    // A hidden window keeps no focus: the keys then go nowhere, as under a bare X server.
    if (!visible && FFocused == window) FFocused = 0;
}

void THeadlessScreen::RaiseWindow(int) {
    // No window manager, no stacking order: every window is as far in front as it can be.
}

void THeadlessScreen::SetWindowTitle(int window, const std::string& title) {
    if (auto it = FWindows.find(window); it != FWindows.end()) it->second.Params.Title = title;
}

namespace {

// A window holds at most as many pixels as the largest bitmap (and form surface): 32767 a side
// and 8192 x 8192 in all.
void LimitClientSize(int& width, int& height) {
    // The sides are clamped first, then the height alone gives way to the total: 10000 x 10000
    // becomes 10000 x 6710, since 67108864 / 10000 rounds down to 6710.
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
    TWindow& w = it->second;
    w.Params.Left = left;
    w.Params.Top = top;
    LimitClientSize(clientWidth, clientHeight);
    // A mere move keeps the picture. A new size clears all of it to 0, so the program has to
    // present again.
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
    // Only the icon's dimensions are recorded; the buffer is filled with ones, not with the icon's
    // pixels.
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
    TWindow& w = it->second;
    const int ww = w.Params.ClientWidth, wh = w.Params.ClientHeight;
    for (int i = 0; i < count; ++i) {
        // Clipped to what window and surface share: with a 100 x 80 window and a 120 x 60 surface,
        // rows 60 to 79 keep their old pixels.
        TRect r = Intersect(rects[i],
                            TRect(0, 0, std::min(ww, surface.Width), std::min(wh, surface.Height)));
        if (r.IsEmpty()) continue;
        for (int y = r.Top; y < r.Bottom; ++y)
            std::memcpy(&w.Pixels[static_cast<size_t>(y) * ww + r.Left], surface.Row(y) + r.Left,
                        sizeof(TPixel) * r.Width());
    }
}

bool THeadlessScreen::PollEvent(TInputEvent& event) {
    if (FInput.empty()) return false;
    event = std::move(FInput.front());
    FInput.pop_front();
    return true;
}

// Shared by WaitEvent and IdleWait, which differ only when there is no input and no deadline: the
// idle step adds 1000 microseconds, the plain wait throws rather than hang.
void THeadlessScreen::WaitUntil(TMicros deadline, bool idleStep) {
    if (!FInput.empty()) return;
    if (deadline == NoDeadline) {
        if (idleStep) {
            // A polling loop with nothing scheduled: let virtual time pass as it would.
            FNow += 1000;
            return;
        }
        throw Exception("Headless screen: the program waits for input that will never come");
    }
    // The clock never runs backwards here: at 5000, a deadline of 3000 leaves it at 5000 and one
    // of 8000 moves it to 8000.
    FNow = std::max(FNow, deadline);
}

void THeadlessScreen::WaitEvent(TMicros deadline) {
    WaitUntil(deadline, false);
}

void THeadlessScreen::IdleWait(TMicros deadline) {
    WaitUntil(deadline, true);
}

const THeadlessScreen::TWindow* THeadlessScreen::Find(int window) const {
    auto it = FWindows.find(window);
    return it == FWindows.end() ? nullptr : &it->second;
}

TPixel THeadlessScreen::PixelAt(int window, int x, int y) const {
    const TWindow* w = Find(window);
    if (!w || x < 0 || y < 0 || x >= w->Params.ClientWidth || y >= w->Params.ClientHeight) return 0;
    // The top byte is masked off, so results compare as plain colours; 0 means either black or a
    // position outside any window.
    return w->Pixels[static_cast<size_t>(y) * w->Params.ClientWidth + x] & 0xFFFFFF;
}

// The view points into the window's own buffer, so it must not be used after the window is resized
// or destroyed.
TPixelView THeadlessScreen::View(int window) {
    auto it = FWindows.find(window);
    if (it == FWindows.end()) return {};
    TWindow& w = it->second;
    return TPixelView{w.Pixels.data(), w.Params.ClientWidth, w.Params.ClientHeight,
                      w.Params.ClientWidth};
}

void THeadlessScreen::Send(const TInputEvent& event) {
    // The size is applied before the event is queued, so the program already finds the new bounds,
    // and a cleared picture if they differ, when it polls the event.
    if (event.Kind == TInputKind::Resized)
        if (auto it = FWindows.find(event.Window); it != FWindows.end())
            SetWindowBounds(event.Window, it->second.Params.Left, it->second.Params.Top,
                            event.Width, event.Height);
    FInput.push_back(event);
}

void THeadlessScreen::SetMotionSetting(const TMotionSetting& setting) {
    // Stored before the event is sent, so that a program reacting to it reads the new setting.
    FMotion = setting;
    TInputEvent e;
    e.Kind = TInputKind::SettingChanged;
    Send(e);
}

} // namespace vcl
