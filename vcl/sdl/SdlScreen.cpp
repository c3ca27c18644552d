#include "vcl/sdl/SdlScreen.h"

#include "motion/MotionWatcher.h"
#include "vcl/core/Exceptions.h"
#include "vcl/sdl/SdlDesktopScale.h"
#include "vcl/sdl/SdlDisplayWaiter.h"
#include "vcl/sdl/SdlKeyMap.h"
#include "vcl/sdl/SdlSignals.h"
#include "vcl/sdl/SdlSliceWaiter.h"
#include "vcl/sdl/SdlVideo.h"
#include "vcl/sdl/wayland/SdlWaylandSurfaceOnly.h"
#include "vcl/sdl/x11/SdlX11Hints.h"
#include "vcl/sdl/x11/SdlX11Waiter.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace vcl {

namespace {

bool ButtonOf(uint8_t sdlButton, TMouseButton& button, uint16_t& bit) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        button = mbLeft, bit = ssLeft;
        return true;
    case SDL_BUTTON_RIGHT:
        button = mbRight, bit = ssRight;
        return true;
    case SDL_BUTTON_MIDDLE:
        button = mbMiddle, bit = ssMiddle;
        return true;
    default:
        return false;
    }
}

TMotionSetting SettingOf(const ombrix::motion::TMotionPreference& preference) {
    return TMotionSetting{preference.Reduce, ombrix::motion::Describe(preference)};
}

void CheckView(const TPixelView& view, const char* what) {
    if (view.Empty()) return;
    if (view.Stride < view.Width)
        throw Exception(std::string(what) + ": the pixel rows are shorter than the width");
}

} // namespace

TSdlScreen::TSdlScreen(const TSdlScreenOptions& options)
    : FPath(options.PresentPath), FEndingSignals(options.EndingSignalsAsInput) {
    // A desktop program: closing the last window is the program's decision, the screen saver
    // stays allowed and a compositor keeps compositing.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // SDL installs its SIGINT and SIGTERM handlers when its events start, unless told not to.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, FEndingSignals ? "0" : "1");
    if (!SDL_WasInit(SDL_INIT_VIDEO)) TSdlX11Waiter::NewConnection();
    if (std::string reason = TSdlVideo::Start(); !reason.empty())
        throw Exception("Cannot open the display: " + reason);
    // On X11 the window's own framebuffer sends only the changed rectangles to the display;
    // with acceleration SDL backs it with a texture and sends the whole window on every update.
    // SDL's Wayland driver has no framebuffer of its own: there windows are shown through our
    // own buffers, and only a compositor without shared memory leaves the texture one.
    if (FPath == TPresentPath::WindowSurface)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, TSdlVideo::OnWayland() ? "1" : "0");
    if (FPath == TPresentPath::WindowSurface && TSdlVideo::OnWayland() && options.WaylandWithoutGpu)
        FWithoutGpu = SdlWaylandSurfaceOnly::Load();
    // Without a GPU that texture is drawn by Mesa's llvmpipe.
    if (options.SingleThreadedSoftwareRenderer && TSdlVideo::OnWayland())
        setenv("LP_NUM_THREADS", "0", 0);
    if (FEndingSignals) TSdlSignals::TakeOver();
    SDL_EventState(SDL_POLLSENTINEL, SDL_IGNORE);
    // Files dropped from a file manager are input; dragged text is not.
    SDL_EventState(SDL_DROPTEXT, SDL_IGNORE);
    for (uint32_t type : {SDL_DROPFILE, SDL_DROPBEGIN, SDL_DROPCOMPLETE})
        SDL_EventState(type, SDL_ENABLE);
    SDL_StartTextInput();
    // As desktop toolkits do, not from the screen's millimetres, which are often wrong.
    FPixelsPerInch = DesktopScale(SdlDesktopScaleSources()).PixelsPerInch;
    // On a scaled output a window asked for in desktop units would be enlarged by the
    // compositor on top of the forms' own scaling: there a window's buffer takes the output's
    // scale, so that each of our pixels is one of the output's.
    if (TSdlVideo::OnWayland()) FOutputScale = SdlWaylandOutputScale();
    if (options.FollowMotionSetting) {
        FMotion = std::make_unique<ombrix::motion::TMotionWatcher>();
        // A change may have come while the watcher asked its questions.
        FMotion->Dispatch();
        FMotionSetting = SettingOf(FMotion->Preference());
    }
    UseWaiter(std::make_unique<TSdlSliceWaiter>());
}

TSdlScreen::~TSdlScreen() {
    for (auto& [id, w] : FWindows)
        Release(*w);
    FWindows.clear();
    if (FEndingSignals) TSdlSignals::GiveBack();
    // Closing a lost connection makes Xlib end the process from a connection of SDL's own that
    // has no exit handler; after a lost display the subsystem is left as it is.
    if (DisplayLost()) return;
    if (FWithoutGpu) SdlWaylandSurfaceOnly::Unload();
    TSdlVideo::Stop();
    // The last user of SDL also lets go of what SDL keeps beyond its subsystems (D-Bus).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool TSdlScreen::DisplayAvailable() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!TSdlVideo::Start().empty()) return false;
    TSdlVideo::Stop();
    return true;
}

bool TSdlScreen::DisplayLost() const {
    return FWaiter->Lost() || TSdlX11Waiter::ConnectionLost();
}

bool TSdlScreen::WaitsOnDisplay() const {
    return FWaiter->OnDisplay();
}

// Windows ------------------------------------------------------------------------------------

TSdlWindow* TSdlScreen::Find(int window) {
    auto it = FWindows.find(window);
    return it == FWindows.end() || DisplayLost() ? nullptr : it->second.get();
}

const TSdlWaylandPresenter* TSdlScreen::WaylandPresenter(int window) const {
    auto it = FWindows.find(window);
    return it == FWindows.end() ? nullptr : it->second->WaylandPresenter();
}

SDL_Window* TSdlScreen::NativeWindow(int window) const {
    auto it = FWindows.find(window);
    return it == FWindows.end() ? nullptr : it->second->Native();
}

int TSdlScreen::ScaleOf(int window) const {
    auto it = FWindows.find(window);
    return it == FWindows.end() ? 1 : it->second->Scale();
}

int TSdlScreen::IdOf(uint32_t nativeId) const {
    for (const auto& [id, w] : FWindows)
        if (w->NativeId() == nativeId) return id;
    return 0;
}

int TSdlScreen::CreateWindow(const TWindowParams& request) {
    if (DisplayLost()) throw Exception("Cannot create a window: the display connection is lost");
    auto w = std::make_unique<TSdlWindow>(request, FPath, FOutputScale, FWithoutGpu);
    if (!FWatching) {
        UseWaiter(TSdlDisplayWaiter::For(w->Native()));
        FWatching = true;
    }
    // Each window leads its own group until it is given an owner.
    SdlX11Hints::SetGroupLeader(w->Native(), w->Native());
    const int id = FNextId++;
    FWindows.emplace(id, std::move(w));
    return id;
}

void TSdlScreen::Release(TSdlWindow& w) {
    // On a lost connection SDL would wait for replies that never come: the process is ending.
    if (DisplayLost() || FWaiter->LostNow()) {
        w.Forget();
        return;
    }
    // SDL hides a shown window before it destroys it, waiting on X11 for the server's
    // UnmapNotify with no end; a server that dies in that wait (a session ending) leaves it
    // spinning. The window is withdrawn first, with a wait that a broken connection ends, and
    // SDL hears that it is hidden.
    if (w.Withdraw()) {
        if (!DisplayLost()) SDL_PumpEvents();
        if (DisplayLost()) {
            w.Forget();
            return;
        }
    }
    w.Destroy();
}

void TSdlScreen::DestroyWindow(int window) {
    auto it = FWindows.find(window);
    if (it == FWindows.end()) return;
    Release(*it->second);
    FWindows.erase(it);
    FOwners.erase(window);
    std::erase_if(FPending, [window](const TInputEvent& e) { return e.Window == window; });
}

void TSdlScreen::ShowWindow(int window, bool visible) {
    TSdlWindow* w = Find(window);
    if (!w) return;
    if (visible) {
        const bool anew = !w->Native();
        w->Show();
        if (anew && FOwners.count(window)) ApplyOwner(*w, window);
    } else if (w->MadeAnewOnShowing()) {
        Release(*w);
    } else {
        w->Hide();
    }
}

void TSdlScreen::RaiseWindow(int window) {
    TSdlWindow* w = Find(window);
    if (w && w->Native()) SDL_RaiseWindow(w->Native());
}

void TSdlScreen::SetWindowOwner(int window, int owner, bool modal) {
    if (!Find(window) || !Find(owner) || window == owner) return;
    FOwners[window] = TOwnership{owner, modal};
    ApplyOwner(*Find(window), window);
}

void TSdlScreen::ApplyOwner(TSdlWindow& w, int window) {
    const TOwnership& ownership = FOwners[window];
    TSdlWindow* o = Find(ownership.Owner);
    if (!w.Native() || !o || !o->Native()) return;
    // WM_TRANSIENT_FOR on X11; on Wayland the parent of a window that has its shell surface.
    SDL_SetWindowModalFor(w.Native(), o->Native());
    SdlX11Hints::SetGroupLeader(w.Native(), o->Native());
    SdlX11Hints::SetModal(w.Native(), ownership.Modal);
}

void TSdlScreen::FocusWindow(int window) {
    TSdlWindow* w = Find(window);
    if (!w || !w->Shown()) return;
    // Raising asks a window manager for the focus; without one the focus is set directly.
    SDL_RaiseWindow(w->Native());
    SDL_SetWindowInputFocus(w->Native());
}

void TSdlScreen::SetWindowTitle(int window, const std::string& title) {
    if (TSdlWindow* w = Find(window)) w->SetTitle(title);
}

void TSdlScreen::SetWindowBounds(int window, int left, int top, int clientWidth, int clientHeight) {
    if (TSdlWindow* w = Find(window)) w->SetBounds(left, top, clientWidth, clientHeight);
}

void TSdlScreen::SetWindowMinimumSize(int window, int clientWidth, int clientHeight) {
    if (TSdlWindow* w = Find(window)) w->SetMinimumSize(clientWidth, clientHeight);
}

void TSdlScreen::SetWindowIcon(int window, const TPixelView& icon) {
    CheckView(icon, "Window icon");
    TSdlWindow* w = Find(window);
    if (w && !icon.Empty()) w->SetIcon(icon);
}

TRect TSdlScreen::WorkArea() const {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(0, &r) != 0 && SDL_GetDisplayBounds(0, &r) != 0)
        return TScreenBackend::WorkArea();
    const int s = FOutputScale;
    return Bounds(r.x * s, r.y * s, r.w * s, r.h * s);
}

// Presenting ---------------------------------------------------------------------------------

void TSdlScreen::Present(int window, const TPixelView& surface, const TRect* rects, int count) {
    CheckView(surface, "Present");
    TSdlWindow* w = Find(window);
    if (!w || surface.Empty() || !rects || count <= 0) return;
    w->Present(surface, rects, count);
}

// Input --------------------------------------------------------------------------------------

bool TSdlScreen::PollEvent(TInputEvent& event) {
    if (FPending.empty() && !Fetch()) return false;
    event = std::move(FPending.front());
    FPending.pop_front();
    return true;
}

void TSdlScreen::UseWaiter(std::unique_ptr<TSdlDisplayWaiter> waiter) {
    FWaiter = std::move(waiter);
    FWaiter->WatchAlso(FMotion ? FMotion->Descriptor() : -1);
}

void TSdlScreen::FollowMotion() {
    const bool changed = FMotion->Dispatch();
    // A bus that has gone leaves nothing to watch (its descriptor is closed).
    FWaiter->WatchAlso(FMotion->Descriptor());
    if (!changed) return;
    FMotionSetting = SettingOf(FMotion->Preference());
    TInputEvent e;
    e.Kind = TInputKind::SettingChanged;
    FPending.push_back(std::move(e));
}

bool TSdlScreen::Fetch() {
    if (FMotion && FWaiter->TakeAlsoReadable()) FollowMotion();
    if (!DisplayLost()) {
        const TMicros now = Now();
        // A signal reaches the program as SDL's quit event, which SDL sends in a pump.
        if (TSdlSignals::Drain() || FWaiter->PumpDue(now)) {
            SDL_PumpEvents();
            FWaiter->Pumped(Now());
        }
        SDL_Event e;
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
            Translate(e);
    }
    if (DisplayLost() && !FQuitSent) {
        FQuitSent = true;
        TInputEvent quit;
        quit.Kind = TInputKind::Quit;
        FPending.push_back(std::move(quit));
    }
    return !FPending.empty();
}

void TSdlScreen::Translate(SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: {
        // SDL turns SIGINT and SIGTERM into SDL_QUIT, and so a lost Wayland connection, which
        // is reported on its own.
        if (DisplayLost()) return;
        TInputEvent interrupt;
        interrupt.Kind = TInputKind::Interrupt;
        interrupt.Signal = TSdlSignals::TakeSignal();
        FPending.push_back(std::move(interrupt));
        return;
    }
    case SDL_DROPBEGIN:
        FDropped.clear();
        return;
    case SDL_DROPFILE:
        // Kept until the drop is complete; beyond a few hundred the rest are left out.
        if (e.drop.file && *e.drop.file && FDropped.size() < MaxDroppedFiles)
            FDropped.emplace_back(e.drop.file);
        SDL_free(e.drop.file);
        return;
    case SDL_DROPTEXT:
        SDL_free(e.drop.file);
        return;
    case SDL_DROPCOMPLETE:
        if (int id = IdOf(e.drop.windowID); id && !FDropped.empty()) {
            TInputEvent drop;
            drop.Kind = TInputKind::FilesDropped;
            drop.Window = id;
            drop.Files = std::move(FDropped);
            FPending.push_back(std::move(drop));
        }
        FDropped.clear();
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (int id = IdOf(e.key.windowID)) TranslateKey(e, id);
        return;
    case SDL_TEXTINPUT:
        if (int id = IdOf(e.text.windowID)) TranslateText(e, id);
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (int id = IdOf(e.button.windowID)) TranslateButton(e, id);
        return;
    case SDL_MOUSEMOTION:
        if (int id = IdOf(e.motion.windowID)) {
            TInputEvent m;
            m.Kind = TInputKind::MouseMove;
            m.Window = id;
            m.X = e.motion.x * ScaleOf(id);
            m.Y = e.motion.y * ScaleOf(id);
            m.Shift = static_cast<uint16_t>(TSdlKeyMap::Shift(SDL_GetModState()) |
                                            TSdlKeyMap::Buttons(e.motion.state));
            FPending.push_back(std::move(m));
        }
        return;
    case SDL_MOUSEWHEEL:
        if (int id = IdOf(e.wheel.windowID)) {
            const float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            int delta = static_cast<int>(std::lround(sign * e.wheel.preciseY * 120.0f));
            if (delta == 0) delta = static_cast<int>(sign) * e.wheel.y * 120;
            if (delta == 0) return; // horizontal scrolling only
            TInputEvent m;
            m.Kind = TInputKind::MouseWheel;
            m.Window = id;
            m.X = e.wheel.mouseX * ScaleOf(id);
            m.Y = e.wheel.mouseY * ScaleOf(id);
            m.WheelDelta = delta;
            m.Shift = static_cast<uint16_t>(TSdlKeyMap::Shift(SDL_GetModState()) | FButtons);
            FPending.push_back(std::move(m));
        }
        return;
    case SDL_WINDOWEVENT:
        if (int id = IdOf(e.window.windowID)) TranslateWindowEvent(e, id);
        return;
    default:
        return;
    }
}

void TSdlScreen::TranslateKey(const SDL_Event& e, int window) {
    const SDL_Keysym& key = e.key.keysym;
    if (e.type == SDL_KEYDOWN) {
        // The text SDL reports next comes from this key; with Ctrl or Alt it is a shortcut.
        FShortcutMods = key.mod & (KMOD_CTRL | KMOD_ALT);
        FShortcutKey = key.sym;
    }
    const uint16_t vk = TSdlKeyMap::VirtualKey(key);
    if (vk == 0) return;
    TInputEvent k;
    k.Kind = e.type == SDL_KEYDOWN ? TInputKind::KeyDown : TInputKind::KeyUp;
    k.Window = window;
    k.Key = vk;
    k.Shift = static_cast<uint16_t>(TSdlKeyMap::Shift(key.mod) | FButtons);
    FPending.push_back(std::move(k));
}

void TSdlScreen::TranslateText(const SDL_Event& e, int window) {
    const char* text = e.text.text;
    if (FShortcutMods) {
        // Ctrl and left Alt make shortcuts, not text. Right Alt may be AltGr choosing another
        // symbol: that is text, unless the key typed its own plain character.
        const bool plain = text[0] && !text[1] &&
                           std::tolower(static_cast<unsigned char>(text[0])) == FShortcutKey;
        if ((FShortcutMods & (KMOD_CTRL | KMOD_LALT)) || plain) return;
    }
    const uint16_t shift =
        static_cast<uint16_t>((TSdlKeyMap::Shift(SDL_GetModState()) & ssShift) | FButtons);
    // One Char per character, as typing delivers them.
    for (size_t i = 0; text[i];) {
        size_t n = 1;
        while (text[i + n] && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
            ++n;
        TInputEvent c;
        c.Kind = TInputKind::Char;
        c.Window = window;
        c.Shift = shift;
        c.Text.assign(text + i, n);
        FPending.push_back(std::move(c));
        i += n;
    }
}

void TSdlScreen::TranslateButton(const SDL_Event& e, int window) {
    TMouseButton button;
    uint16_t bit;
    if (!ButtonOf(e.button.button, button, bit)) return;
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    FButtons = static_cast<uint16_t>(down ? FButtons | bit : FButtons & ~bit);
    // Keep reporting the mouse while a button is held, even outside the window.
    if (down || FButtons == 0) SDL_CaptureMouse(down ? SDL_TRUE : SDL_FALSE);
    TInputEvent m;
    m.Kind = down ? TInputKind::MouseDown : TInputKind::MouseUp;
    m.Window = window;
    m.X = e.button.x * ScaleOf(window);
    m.Y = e.button.y * ScaleOf(window);
    m.Button = button;
    // Clicks alternate single and double, as on the original platform.
    m.DoubleClick = down && e.button.clicks >= 2 && e.button.clicks % 2 == 0;
    m.Shift = static_cast<uint16_t>(TSdlKeyMap::Shift(SDL_GetModState()) | FButtons |
                                    (m.DoubleClick ? ssDouble : 0));
    FPending.push_back(std::move(m));
}

void TSdlScreen::TranslateWindowEvent(const SDL_Event& e, int window) {
    TInputEvent w;
    w.Window = window;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (TSdlWindow* native = Find(window)) native->Resized();
        w.Kind = TInputKind::Resized;
        w.Width = e.window.data1 * ScaleOf(window);
        w.Height = e.window.data2 * ScaleOf(window);
        break;
    case SDL_WINDOWEVENT_MOVED:
        w.Kind = TInputKind::Moved;
        w.X = e.window.data1 * ScaleOf(window);
        w.Y = e.window.data2 * ScaleOf(window);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        w.Kind = TInputKind::CloseQuery;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (TSdlWindow* native = Find(window)) native->StateChanged();
        w.Kind = TInputKind::Activated;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (TSdlWindow* native = Find(window)) native->StateChanged();
        return;
    case SDL_WINDOWEVENT_EXPOSED:
        // The screen keeps what was presented and repaints it itself.
        if (TSdlWindow* native = Find(window)) native->Redraw();
        return;
    default:
        return;
    }
    FPending.push_back(std::move(w));
}

// Waiting ------------------------------------------------------------------------------------

TMicros TSdlScreen::Now() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void TSdlScreen::WaitEvent(TMicros deadline) {
    for (;;) {
        if (Fetch()) return;
        const TMicros now = Now();
        if (now >= deadline) return;
        FWaiter->Wait(now, deadline);
    }
}

// Every change the program waits for in ProcessMessages comes as a message (a tick, input, a
// posted message), so the idle step sleeps as long as WaitEvent does.
void TSdlScreen::IdleWait(TMicros deadline) {
    WaitEvent(deadline);
}

} // namespace vcl
