#include "vcl/sdl/SdlScreen.h"

#include "vcl/core/Exceptions.h"
#include "vcl/sdl/SdlDesktopScale.h"
#include "vcl/sdl/SdlDisplayWaiter.h"
#include "vcl/sdl/SdlKeyMap.h"
#include "vcl/sdl/SdlSignals.h"
#include "vcl/sdl/SdlSliceWaiter.h"
#include "vcl/sdl/SdlVideo.h"
#include "vcl/sdl/wayland/SdlWaylandPresenter.h"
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

void CheckView(const TPixelView& view, const char* what) {
    if (view.Empty()) return;
    if (view.Stride < view.Width)
        throw Exception(std::string(what) + ": the pixel rows are shorter than the width");
}

// Sizes SDL accepts for a window; the platform's own limits are narrower.
int ClientExtent(int v) {
    return std::clamp(v, 1, 16384);
}

// A size in pixels in SDL's units of scale pixels each, rounded up so that nothing is cut off.
int Units(int pixels, int scale) {
    return ClientExtent((ClientExtent(pixels) + scale - 1) / scale);
}

// Pixels per unit of SDL's sizes: the buffer scale SDL gave a window on a scaled Wayland output.
int PixelScale(SDL_Window* window) {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    return w > 0 && pw > w ? std::clamp(pw / w, 1, 5) : 1;
}

} // namespace

TSdlScreen::TSdlScreen(TPresentPath path)
    : FPath(path), FWaiter(std::make_unique<TSdlSliceWaiter>()) {
    // A desktop program: closing the last window is the program's decision, the screen saver
    // stays allowed and a compositor keeps compositing.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (!SDL_WasInit(SDL_INIT_VIDEO)) TSdlX11Waiter::NewConnection();
    if (std::string reason = TSdlVideo::Start(); !reason.empty())
        throw Exception("Cannot open the display: " + reason);
    // On X11 the window's own framebuffer sends only the changed rectangles to the display;
    // with acceleration SDL backs it with a texture and sends the whole window on every update.
    // SDL's Wayland driver has no framebuffer of its own: there windows are shown through our
    // own buffers, and only a compositor without shared memory leaves the texture one.
    if (path == TPresentPath::WindowSurface)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, TSdlVideo::OnWayland() ? "1" : "0");
    // Without a GPU that texture is drawn by Mesa's llvmpipe, whose worker threads cost more
    // than they save on a window this small: it draws on the calling thread unless told else.
    if (TSdlVideo::OnWayland()) setenv("LP_NUM_THREADS", "0", 0);
    TSdlSignals::TakeOver();
    SDL_EventState(SDL_POLLSENTINEL, SDL_IGNORE);
    for (uint32_t type : {SDL_DROPFILE, SDL_DROPTEXT, SDL_DROPBEGIN, SDL_DROPCOMPLETE})
        SDL_EventState(type, SDL_IGNORE);
    SDL_StartTextInput();
    // As desktop toolkits do, not from the screen's millimetres, which are often wrong.
    FPixelsPerInch = DesktopScale(SdlDesktopScaleSources()).PixelsPerInch;
    // On a scaled output a window asked for in desktop units would be enlarged by the
    // compositor on top of the forms' own scaling: there a window's buffer takes the output's
    // scale, so that each of our pixels is one of the output's.
    if (TSdlVideo::OnWayland()) FOutputScale = SdlWaylandOutputScale();
}

TSdlScreen::~TSdlScreen() {
    for (auto& [id, w] : FWindows)
        Release(w);
    FWindows.clear();
    TSdlSignals::GiveBack();
    // Closing a lost connection makes Xlib end the process from a connection of SDL's own that
    // has no exit handler; after a lost display the subsystem is left as it is.
    if (DisplayLost()) return;
    TSdlVideo::Stop();
    // The last user of SDL also lets go of what SDL keeps beyond its subsystems (D-Bus).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool TSdlScreen::DisplayAvailable() {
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

TSdlScreen::TWindow* TSdlScreen::Find(int window) {
    auto it = FWindows.find(window);
    return it == FWindows.end() || DisplayLost() ? nullptr : &it->second;
}

const TSdlWaylandPresenter* TSdlScreen::WaylandPresenter(int window) const {
    auto it = FWindows.find(window);
    return it == FWindows.end() ? nullptr : it->second.Shared.get();
}

SDL_Window* TSdlScreen::NativeWindow(int window) const {
    auto it = FWindows.find(window);
    return it == FWindows.end() ? nullptr : it->second.Native;
}

int TSdlScreen::ScaleFor(const TWindow& w) {
    // SDL's own framebuffer stays in its units, whatever the buffer scale: without our buffers
    // or a renderer the window shows one pixel per unit, enlarged by the compositor.
    return w.Shared || w.Renderer ? PixelScale(w.Native) : 1;
}

int TSdlScreen::ScaleOf(int window) const {
    auto it = FWindows.find(window);
    return it == FWindows.end() ? 1 : it->second.Scale;
}

int TSdlScreen::IdOf(uint32_t nativeId) const {
    for (const auto& [id, w] : FWindows)
        if (w.NativeId == nativeId) return id;
    return 0;
}

int TSdlScreen::CreateWindow(const TWindowParams& request) {
    if (DisplayLost()) throw Exception("Cannot create a window: the display connection is lost");
    uint32_t flags = SDL_WINDOW_HIDDEN;
    if (request.Resizable && !request.Dialog) flags |= SDL_WINDOW_RESIZABLE;
    if (FOutputScale > 1) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    TWindow w;
    w.Native = SDL_CreateWindow(
        request.Title.c_str(), request.Left / FOutputScale, request.Top / FOutputScale,
        Units(request.ClientWidth, FOutputScale), Units(request.ClientHeight, FOutputScale), flags);
    if (!w.Native) throw Exception("Cannot create a window: " + TSdlVideo::Error());
    w.NativeId = SDL_GetWindowID(w.Native);
    if (FPath == TPresentPath::Texture) {
        w.Renderer = SDL_CreateRenderer(w.Native, -1, 0);
        if (!w.Renderer) w.Renderer = SDL_CreateRenderer(w.Native, -1, SDL_RENDERER_SOFTWARE);
        if (!w.Renderer) {
            std::string reason = TSdlVideo::Error();
            SDL_DestroyWindow(w.Native);
            throw Exception("Cannot create a window: " + reason);
        }
    }
    if (FPath == TPresentPath::WindowSurface) w.Shared = TSdlWaylandPresenter::For(w.Native);
    // SDL takes the largest scale of the outputs for the buffer.
    w.Scale = ScaleFor(w);
    if (w.Scale != FOutputScale)
        SDL_SetWindowSize(w.Native, Units(request.ClientWidth, w.Scale),
                          Units(request.ClientHeight, w.Scale));
    if (!FWatching) {
        FWaiter = TSdlDisplayWaiter::For(w.Native);
        FWatching = true;
    }
    // Each window leads its own group until it is given an owner.
    SdlX11Hints::SetGroupLeader(w.Native, w.Native);
    const int id = FNextId++;
    FWindows.emplace(id, std::move(w));
    return id;
}

void TSdlScreen::Release(TWindow& w) {
    // On a lost connection SDL would wait for replies that never come: the process is ending.
    if (DisplayLost() || FWaiter->LostNow()) {
        w = TWindow();
        return;
    }
    // SDL hides a shown window before it destroys it, waiting on X11 for the server's
    // UnmapNotify with no end; a server that dies in that wait (a session ending) leaves it
    // spinning. The window is withdrawn here first, with a wait that a broken connection ends,
    // and SDL hears that it is hidden.
    if (w.Native && (SDL_GetWindowFlags(w.Native) & SDL_WINDOW_SHOWN) &&
        SdlX11Hints::Withdraw(w.Native)) {
        if (!DisplayLost()) SDL_PumpEvents();
        if (DisplayLost()) {
            w = TWindow();
            return;
        }
    }
    // Our buffers go before the surface they are attached to.
    w.Shared.reset();
    if (w.Texture) SDL_DestroyTexture(w.Texture);
    if (w.Renderer) SDL_DestroyRenderer(w.Renderer);
    if (w.Native) SDL_DestroyWindow(w.Native);
    w = TWindow();
}

void TSdlScreen::DestroyWindow(int window) {
    auto it = FWindows.find(window);
    if (it == FWindows.end()) return;
    Release(it->second);
    FWindows.erase(it);
    std::erase_if(FPending, [window](const TInputEvent& e) { return e.Window == window; });
}

void TSdlScreen::ShowWindow(int window, bool visible) {
    TWindow* w = Find(window);
    if (!w) return;
    if (!visible) {
        SDL_HideWindow(w->Native);
        return;
    }
    SDL_ShowWindow(w->Native);
    // SDL takes the buffer off a Wayland surface it shows: ours goes back on.
    if (w->Shared) w->Shared->Redraw();
}

void TSdlScreen::RaiseWindow(int window) {
    if (TWindow* w = Find(window)) SDL_RaiseWindow(w->Native);
}

void TSdlScreen::SetWindowOwner(int window, int owner, bool modal) {
    TWindow* w = Find(window);
    TWindow* o = Find(owner);
    if (!w || !o || w == o) return;
    SDL_SetWindowModalFor(w->Native, o->Native); // WM_TRANSIENT_FOR on X11
    SdlX11Hints::SetGroupLeader(w->Native, o->Native);
    SdlX11Hints::SetModal(w->Native, modal);
}

void TSdlScreen::FocusWindow(int window) {
    TWindow* w = Find(window);
    if (!w || !(SDL_GetWindowFlags(w->Native) & SDL_WINDOW_SHOWN)) return;
    // Raising asks a window manager for the focus; without one the focus is set directly.
    SDL_RaiseWindow(w->Native);
    SDL_SetWindowInputFocus(w->Native);
}

void TSdlScreen::SetWindowTitle(int window, const std::string& title) {
    if (TWindow* w = Find(window)) SDL_SetWindowTitle(w->Native, title.c_str());
}

void TSdlScreen::SetWindowBounds(int window, int left, int top, int clientWidth, int clientHeight) {
    TWindow* w = Find(window);
    if (!w) return;
    SDL_SetWindowPosition(w->Native, left / w->Scale, top / w->Scale);
    SDL_SetWindowSize(w->Native, Units(clientWidth, w->Scale), Units(clientHeight, w->Scale));
}

void TSdlScreen::SetWindowMinimumSize(int window, int clientWidth, int clientHeight) {
    TWindow* w = Find(window);
    if (!w) return;
    // SDL takes no 0; a minimum of 1 x 1 is none.
    SDL_SetWindowMinimumSize(w->Native, Units(clientWidth, w->Scale),
                             Units(clientHeight, w->Scale));
}

void TSdlScreen::SetWindowIcon(int window, const TPixelView& icon) {
    CheckView(icon, "Window icon");
    TWindow* w = Find(window);
    if (!w || icon.Empty()) return;
    // No alpha mask: the icon is opaque; the top byte of each pixel is ignored.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceFrom(icon.Pixels, icon.Width, icon.Height, 32, icon.Stride * 4,
                                 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    if (!s) throw Exception("Cannot set the window icon: " + TSdlVideo::Error());
    SDL_SetWindowIcon(w->Native, s);
    SDL_FreeSurface(s);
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
    TWindow* w = Find(window);
    if (!w || surface.Empty() || !rects || count <= 0) return;
    if (w->Shared) {
        w->Shared->Present(surface, rects, count);
    } else if (FPath == TPresentPath::WindowSurface) {
        PresentToSurface(*w, surface, rects, count);
    } else {
        PresentToTexture(*w, surface, rects, count);
    }
}

SDL_Surface* TSdlScreen::FrameOf(TWindow& w) {
    SDL_ClearError();
    SDL_Surface* frame = SDL_GetWindowSurface(w.Native);
    if (!frame) {
        const char* error = SDL_GetError();
        const char* driver = SDL_GetCurrentVideoDriver();
        throw Exception("Cannot show the window: SDL gives it no framebuffer " +
                        (error && *error
                             ? "(" + TSdlVideo::Error() + ")"
                             : std::string("on its ") + (driver ? driver : "") + " video driver"));
    }
    if (frame != w.Frame) {
        // A new framebuffer holds garbage until painted.
        SDL_FillRect(frame, nullptr, 0);
        w.Frame = frame;
    }
    return frame;
}

void TSdlScreen::PresentToSurface(TWindow& w, const TPixelView& view, const TRect* rects,
                                  int count) {
    SDL_Surface* frame = FrameOf(w);
    if (!frame) return;
    const TRect area(0, 0, std::min(view.Width, frame->w), std::min(view.Height, frame->h));
    const uint32_t format = frame->format->format;
    const bool direct = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
    const bool lock = SDL_MUSTLOCK(frame);
    if (lock && SDL_LockSurface(frame) != 0) return;
    FRects.clear();
    for (int i = 0; i < count; ++i) {
        const TRect r = Intersect(rects[i], area);
        if (r.IsEmpty()) continue;
        auto* dst = static_cast<uint8_t*>(frame->pixels) + static_cast<long>(r.Top) * frame->pitch +
                    r.Left * 4;
        const TPixel* src = view.Row(r.Top) + r.Left;
        if (direct) {
            for (int y = 0; y < r.Height(); ++y, dst += frame->pitch, src += view.Stride)
                std::memcpy(dst, src, sizeof(TPixel) * r.Width());
        } else {
            dst = static_cast<uint8_t*>(frame->pixels) + static_cast<long>(r.Top) * frame->pitch +
                  r.Left * frame->format->BytesPerPixel;
            SDL_ConvertPixels(r.Width(), r.Height(), SDL_PIXELFORMAT_RGB888, src, view.Stride * 4,
                              format, dst, frame->pitch);
        }
        FRects.push_back(SDL_Rect{r.Left, r.Top, r.Width(), r.Height()});
    }
    if (lock) SDL_UnlockSurface(frame);
    if (!FRects.empty())
        SDL_UpdateWindowSurfaceRects(w.Native, FRects.data(), static_cast<int>(FRects.size()));
}

bool TSdlScreen::PrepareTexture(TWindow& w) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(w.Renderer, &width, &height) != 0 || width <= 0 || height <= 0)
        return false;
    if (w.Texture && width == w.TextureWidth && height == w.TextureHeight) return true;
    if (w.Texture) SDL_DestroyTexture(w.Texture);
    w.Texture = SDL_CreateTexture(w.Renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                  width, height);
    if (!w.Texture) throw Exception("Cannot show the window: " + TSdlVideo::Error());
    w.TextureWidth = width;
    w.TextureHeight = height;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(w.Texture, nullptr, &pixels, &pitch) == 0) {
        std::memset(pixels, 0, static_cast<size_t>(pitch) * height);
        SDL_UnlockTexture(w.Texture);
    }
    return true;
}

void TSdlScreen::PresentToTexture(TWindow& w, const TPixelView& view, const TRect* rects,
                                  int count) {
    if (!PrepareTexture(w)) return;
    const TRect area(0, 0, std::min(view.Width, w.TextureWidth),
                     std::min(view.Height, w.TextureHeight));
    bool changed = false;
    for (int i = 0; i < count; ++i) {
        const TRect r = Intersect(rects[i], area);
        if (r.IsEmpty()) continue;
        const SDL_Rect to{r.Left, r.Top, r.Width(), r.Height()};
        SDL_UpdateTexture(w.Texture, &to, view.Row(r.Top) + r.Left, view.Stride * 4);
        changed = true;
    }
    if (changed) Redraw(w);
}

void TSdlScreen::Redraw(TWindow& w) {
    if (w.Shared) {
        w.Shared->Redraw();
    } else if (FPath == TPresentPath::WindowSurface) {
        if (w.Frame && SDL_GetWindowSurface(w.Native) == w.Frame) SDL_UpdateWindowSurface(w.Native);
    } else if (w.Texture) {
        SDL_RenderCopy(w.Renderer, w.Texture, nullptr, nullptr);
        SDL_RenderPresent(w.Renderer);
    }
}

// Input --------------------------------------------------------------------------------------

bool TSdlScreen::PollEvent(TInputEvent& event) {
    if (FPending.empty() && !Fetch()) return false;
    event = std::move(FPending.front());
    FPending.pop_front();
    return true;
}

bool TSdlScreen::Fetch() {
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
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
        SDL_free(e.drop.file);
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
        if (TWindow* native = Find(window)) {
            // A new size brings a new framebuffer, to be cleared before it is first shown.
            native->Frame = nullptr;
            // The window may have gone to an output of another scale.
            native->Scale = ScaleFor(*native);
        }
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
        w.Kind = TInputKind::Activated;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        // The screen keeps what was presented and repaints it itself.
        if (TWindow* native = Find(window)) Redraw(*native);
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
