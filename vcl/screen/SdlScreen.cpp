#include "vcl/screen/SdlScreen.h"

#include "vcl/core/Exceptions.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <dlfcn.h>
#include <poll.h>

// Last: the X11 headers define short macro names (None, Bool, Status) that nothing below uses.
#include <SDL_syswm.h>

namespace vcl {

namespace {

// Windows virtual key codes beyond the few the platform names.
constexpr uint16_t vkClear = 12;
constexpr uint16_t vkPause = 19;
constexpr uint16_t vkCapital = 20;
constexpr uint16_t vkSnapshot = 44;
constexpr uint16_t vkInsert = 45;
constexpr uint16_t vkLeftWin = 91;
constexpr uint16_t vkRightWin = 92;
constexpr uint16_t vkApps = 93;
constexpr uint16_t vkNumpad0 = 96;
constexpr uint16_t vkMultiply = 106;
constexpr uint16_t vkAdd = 107;
constexpr uint16_t vkSubtract = 109;
constexpr uint16_t vkDecimal = 110;
constexpr uint16_t vkDivide = 111;
constexpr uint16_t vkF1 = 112;
constexpr uint16_t vkF13 = 124;
constexpr uint16_t vkNumLock = 144;
constexpr uint16_t vkScroll = 145;
constexpr uint16_t vkOemSemicolon = 186;
constexpr uint16_t vkOemPlus = 187;
constexpr uint16_t vkOemComma = 188;
constexpr uint16_t vkOemMinus = 189;
constexpr uint16_t vkOemPeriod = 190;
constexpr uint16_t vkOemSlash = 191;
constexpr uint16_t vkOemTilde = 192;
constexpr uint16_t vkOemOpenBracket = 219;
constexpr uint16_t vkOemBackslash = 220;
constexpr uint16_t vkOemCloseBracket = 221;
constexpr uint16_t vkOemQuote = 222;
constexpr uint16_t vkOem102 = 226;

// The keypad with Num Lock off works as the navigation block, as on the original platform.
uint16_t KeypadKey(SDL_Keycode sym, bool numLock) {
    static constexpr uint16_t navigation[10] = {vkInsert, VK_END,   VK_DOWN, VK_NEXT, VK_LEFT,
                                                vkClear,  VK_RIGHT, VK_HOME, VK_UP,   VK_PRIOR};
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) {
        const int n = sym - SDLK_KP_1 + 1;
        return numLock ? static_cast<uint16_t>(vkNumpad0 + n) : navigation[n];
    }
    switch (sym) {
    case SDLK_KP_0:
        return numLock ? vkNumpad0 : navigation[0];
    case SDLK_KP_PERIOD:
        return numLock ? vkDecimal : uint16_t{VK_DELETE};
    case SDLK_KP_ENTER:
        return VK_RETURN;
    case SDLK_KP_DIVIDE:
        return vkDivide;
    case SDLK_KP_MULTIPLY:
        return vkMultiply;
    case SDLK_KP_MINUS:
        return vkSubtract;
    case SDLK_KP_PLUS:
        return vkAdd;
    default:
        return 0;
    }
}

uint16_t VirtualKey(const SDL_Keysym& key) {
    const SDL_Keycode sym = key.sym;
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<uint16_t>('A' + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<uint16_t>('0' + (sym - SDLK_0));
    const SDL_Scancode sc = key.scancode;
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<uint16_t>(vkF1 + (sc - SDL_SCANCODE_F1));
    if (sc >= SDL_SCANCODE_F13 && sc <= SDL_SCANCODE_F24)
        return static_cast<uint16_t>(vkF13 + (sc - SDL_SCANCODE_F13));
    if (uint16_t k = KeypadKey(sym, (key.mod & KMOD_NUM) != 0)) return k;
    switch (sym) {
    case SDLK_BACKSPACE:
        return VK_BACK;
    case SDLK_TAB:
        return VK_TAB;
    case SDLK_RETURN:
    case SDLK_RETURN2:
        return VK_RETURN;
    case SDLK_ESCAPE:
        return VK_ESCAPE;
    case SDLK_SPACE:
        return VK_SPACE;
    case SDLK_PAGEUP:
        return VK_PRIOR;
    case SDLK_PAGEDOWN:
        return VK_NEXT;
    case SDLK_END:
        return VK_END;
    case SDLK_HOME:
        return VK_HOME;
    case SDLK_LEFT:
        return VK_LEFT;
    case SDLK_UP:
        return VK_UP;
    case SDLK_RIGHT:
        return VK_RIGHT;
    case SDLK_DOWN:
        return VK_DOWN;
    case SDLK_INSERT:
        return vkInsert;
    case SDLK_DELETE:
        return VK_DELETE;
    case SDLK_CLEAR:
        return vkClear;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
        return VK_MENU;
    case SDLK_LGUI:
        return vkLeftWin;
    case SDLK_RGUI:
        return vkRightWin;
    case SDLK_APPLICATION:
    case SDLK_MENU:
        return vkApps;
    case SDLK_PAUSE:
        return vkPause;
    case SDLK_CAPSLOCK:
        return vkCapital;
    case SDLK_PRINTSCREEN:
        return vkSnapshot;
    case SDLK_NUMLOCKCLEAR:
        return vkNumLock;
    case SDLK_SCROLLLOCK:
        return vkScroll;
    case SDLK_SEMICOLON:
        return vkOemSemicolon;
    case SDLK_EQUALS:
        return vkOemPlus;
    case SDLK_COMMA:
        return vkOemComma;
    case SDLK_MINUS:
        return vkOemMinus;
    case SDLK_PERIOD:
        return vkOemPeriod;
    case SDLK_SLASH:
        return vkOemSlash;
    case SDLK_BACKQUOTE:
        return vkOemTilde;
    case SDLK_LEFTBRACKET:
        return vkOemOpenBracket;
    case SDLK_BACKSLASH:
        return vkOemBackslash;
    case SDLK_RIGHTBRACKET:
        return vkOemCloseBracket;
    case SDLK_QUOTE:
        return vkOemQuote;
    default:
        break;
    }
    // Layouts whose letter and digit keys carry other symbols keep the key's place.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<uint16_t>('A' + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<uint16_t>('1' + (sc - SDL_SCANCODE_1));
    if (sc == SDL_SCANCODE_0) return '0';
    if (sc == SDL_SCANCODE_NONUSBACKSLASH) return vkOem102;
    return 0;
}

uint16_t KeyShift(uint16_t mod) {
    uint16_t shift = 0;
    if (mod & KMOD_SHIFT) shift |= ssShift;
    if (mod & KMOD_CTRL) shift |= ssCtrl;
    if (mod & KMOD_ALT) shift |= ssAlt;
    return shift;
}

uint16_t ButtonBits(uint32_t sdlState) {
    uint16_t bits = 0;
    if (sdlState & SDL_BUTTON_LMASK) bits |= ssLeft;
    if (sdlState & SDL_BUTTON_RMASK) bits |= ssRight;
    if (sdlState & SDL_BUTTON_MMASK) bits |= ssMiddle;
    return bits;
}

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

// Set by Xlib when the display connection breaks; there is one connection per process.
bool gDisplayLost = false;

// SDL turns SIGINT and SIGTERM into its quit event. A handler put in front of SDL's remembers
// which signal it was, so that the program can end with the code a shell expects.
constexpr int EndingSignals[2] = {SIGINT, SIGTERM};
void (*gSdlSignalHandlers[2])(int) = {nullptr, nullptr};
volatile std::sig_atomic_t gEndingSignal = 0;

void RememberSignal(int signal) {
    gEndingSignal = signal;
    for (int i = 0; i < 2; ++i)
        if (EndingSignals[i] == signal && gSdlSignalHandlers[i]) gSdlSignalHandlers[i](signal);
}

void PutHandlersInFrontOfSdl() {
    for (int i = 0; i < 2; ++i) {
        struct sigaction current {};
        if (sigaction(EndingSignals[i], nullptr, &current) != 0) continue;
        // SDL installs its plain handler only where the default one was; an ignored signal,
        // the default itself or a handler with SA_SIGINFO is not SDL's and is left alone.
        if ((current.sa_flags & SA_SIGINFO) || current.sa_handler == SIG_DFL ||
            current.sa_handler == SIG_IGN || current.sa_handler == RememberSignal)
            continue;
        gSdlSignalHandlers[i] = current.sa_handler;
        current.sa_handler = RememberSignal;
        sigaction(EndingSignals[i], &current, nullptr);
    }
}

// Gives SDL its handlers back, so that its shutdown restores the defaults as it expects.
void GiveHandlersBackToSdl() {
    for (int i = 0; i < 2; ++i) {
        struct sigaction current {};
        if (!gSdlSignalHandlers[i] || sigaction(EndingSignals[i], nullptr, &current) != 0)
            continue;
        if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == RememberSignal) {
            current.sa_handler = gSdlSignalHandlers[i];
            sigaction(EndingSignals[i], &current, nullptr);
        }
        gSdlSignalHandlers[i] = nullptr;
    }
}

// Xlib's XEventsQueued, from the libX11 that SDL loaded.
using TEventsQueued = int (*)(Display*, int);
TEventsQueued gEventsQueued = nullptr;

std::string SdlError() {
    const char* text = SDL_GetError();
    if (!text || !*text) return "unknown error";
    for (const char* c = text; *c; ++c)
        if (static_cast<unsigned char>(*c) < 0x20 || static_cast<unsigned char>(*c) > 0x7E)
            return "no video driver could start"; // SDL left no message, only stale bytes
    return text;
}

// Starts SDL's video; the empty string on success, else why not. SDL falls back to drivers
// that show nothing (offscreen, dummy); those count only when asked for by SDL_VIDEODRIVER.
std::string OpenVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return SdlError();
    std::string reason;
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* wanted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool invisible =
        driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy") ||
                   !std::strcmp(driver, "evdev"));
    if (invisible && !(wanted && std::strstr(wanted, driver))) {
        const char* display = std::getenv("DISPLAY");
        reason = display && *display
                     ? std::string("no display server answers at DISPLAY=") + display
                     : "DISPLAY is not set";
    } else if (SDL_GetNumVideoDisplays() < 1) {
        reason = SdlError();
    }
    if (!reason.empty()) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return reason;
}

} // namespace

TSdlScreen::TSdlScreen(TPresentPath path) : FPath(path) {
    // A desktop program: closing the last window is the program's decision, the screen saver
    // stays allowed and a compositor keeps compositing.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // Without this, SDL backs the window surface with a texture and sends the whole window on
    // every update, whatever rectangles changed.
    if (path == TPresentPath::WindowSurface) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_WasInit(SDL_INIT_VIDEO)) gDisplayLost = false; // a fresh connection
    if (std::string reason = OpenVideo(); !reason.empty())
        throw Exception("Cannot open the display: " + reason);
    PutHandlersInFrontOfSdl();
    SDL_EventState(SDL_POLLSENTINEL, SDL_IGNORE);
    for (uint32_t type : {SDL_DROPFILE, SDL_DROPTEXT, SDL_DROPBEGIN, SDL_DROPCOMPLETE})
        SDL_EventState(type, SDL_IGNORE);
    SDL_StartTextInput();
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, nullptr, &dpi, nullptr) == 0 && dpi > 0)
        FPixelsPerInch = std::clamp(static_cast<int>(std::lround(dpi)), 72, 288);
}

TSdlScreen::~TSdlScreen() {
    for (auto& [id, w] : FWindows)
        Release(w);
    FWindows.clear();
    GiveHandlersBackToSdl();
    // Closing a lost connection makes Xlib end the process from a connection of SDL's own that
    // has no exit handler; after a lost display the subsystem is left as it is.
    if (gDisplayLost) return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last user of SDL also lets go of what SDL keeps beyond its subsystems (D-Bus).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool TSdlScreen::DisplayAvailable() {
    if (!OpenVideo().empty()) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

// Windows ------------------------------------------------------------------------------------

TSdlScreen::TWindow* TSdlScreen::Find(int window) {
    FDisplayQuiet = false; // the caller is about to use the window
    auto it = FWindows.find(window);
    return it == FWindows.end() || gDisplayLost ? nullptr : &it->second;
}

SDL_Window* TSdlScreen::NativeWindow(int window) const {
    FDisplayQuiet = false;
    auto it = FWindows.find(window);
    return it == FWindows.end() ? nullptr : it->second.Native;
}

int TSdlScreen::IdOf(uint32_t nativeId) const {
    for (const auto& [id, w] : FWindows)
        if (w.NativeId == nativeId) return id;
    return 0;
}

int TSdlScreen::CreateWindow(const TWindowParams& request) {
    if (gDisplayLost) throw Exception("Cannot create a window: the display connection is lost");
    FDisplayQuiet = false;
    uint32_t flags = SDL_WINDOW_HIDDEN;
    if (request.Resizable && !request.Dialog) flags |= SDL_WINDOW_RESIZABLE;
    TWindow w;
    w.Native = SDL_CreateWindow(request.Title.c_str(), request.Left, request.Top,
                                ClientExtent(request.ClientWidth),
                                ClientExtent(request.ClientHeight), flags);
    if (!w.Native) throw Exception("Cannot create a window: " + SdlError());
    w.NativeId = SDL_GetWindowID(w.Native);
    if (FPath == TPresentPath::Texture) {
        w.Renderer = SDL_CreateRenderer(w.Native, -1, 0);
        if (!w.Renderer) w.Renderer = SDL_CreateRenderer(w.Native, -1, SDL_RENDERER_SOFTWARE);
        if (!w.Renderer) {
            std::string reason = SdlError();
            SDL_DestroyWindow(w.Native);
            throw Exception("Cannot create a window: " + reason);
        }
    }
    if (FDisplayFd < 0) WatchDisplay(w.Native);
    const int id = FNextId++;
    FWindows.emplace(id, w);
    return id;
}

void TSdlScreen::Release(TWindow& w) {
    FDisplayQuiet = false;
    // On a lost connection SDL would wait for replies that never come: the process is ending.
    if (gDisplayLost) {
        w = TWindow();
        return;
    }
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
    if (TWindow* w = Find(window)) visible ? SDL_ShowWindow(w->Native) : SDL_HideWindow(w->Native);
}

void TSdlScreen::RaiseWindow(int window) {
    if (TWindow* w = Find(window)) SDL_RaiseWindow(w->Native);
}

void TSdlScreen::SetWindowTitle(int window, const std::string& title) {
    if (TWindow* w = Find(window)) SDL_SetWindowTitle(w->Native, title.c_str());
}

void TSdlScreen::SetWindowBounds(int window, int left, int top, int clientWidth, int clientHeight) {
    TWindow* w = Find(window);
    if (!w) return;
    SDL_SetWindowPosition(w->Native, left, top);
    SDL_SetWindowSize(w->Native, ClientExtent(clientWidth), ClientExtent(clientHeight));
}

void TSdlScreen::SetWindowIcon(int window, const TPixelView& icon) {
    CheckView(icon, "Window icon");
    TWindow* w = Find(window);
    if (!w || icon.Empty()) return;
    // No alpha mask: the icon is opaque; the top byte of each pixel is ignored.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceFrom(icon.Pixels, icon.Width, icon.Height, 32, icon.Stride * 4,
                                 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    if (!s) throw Exception("Cannot set the window icon: " + SdlError());
    SDL_SetWindowIcon(w->Native, s);
    SDL_FreeSurface(s);
}

TRect TSdlScreen::WorkArea() const {
    FDisplayQuiet = false;
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(0, &r) != 0 && SDL_GetDisplayBounds(0, &r) != 0)
        return TScreenBackend::WorkArea();
    return Bounds(r.x, r.y, r.w, r.h);
}

// Presenting ---------------------------------------------------------------------------------

void TSdlScreen::Present(int window, const TPixelView& surface, const TRect* rects, int count) {
    CheckView(surface, "Present");
    TWindow* w = Find(window);
    if (!w || surface.Empty() || !rects || count <= 0) return;
    if (FPath == TPresentPath::WindowSurface)
        PresentToSurface(*w, surface, rects, count);
    else
        PresentToTexture(*w, surface, rects, count);
}

SDL_Surface* TSdlScreen::FrameOf(TWindow& w) {
    SDL_Surface* frame = SDL_GetWindowSurface(w.Native);
    if (frame && frame != w.Frame) {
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
    if (!w.Texture) return false;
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
    if (FPath == TPresentPath::WindowSurface) {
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

bool TSdlScreen::PumpDue() {
    if (FDisplayFd < 0) return true;
    // SDL also does work of its own in a pump (deferred focus changes, input methods, signals):
    // it gets a pump at least this often even when the display sends nothing.
    constexpr TMicros keepAlive = 10000;
    // Input that comes less than this after the socket was last seen empty waits for the next
    // look; the wait that follows sees it at once.
    constexpr TMicros fresh = 200;
    const TMicros now = Now();
    if (now - FLastPump >= keepAlive) return true;
    if (FDisplayQuiet) {
        // Nothing has used the connection since it was last found drained: whatever the server
        // sent since still waits in the socket.
        if (now - FQuietAt < fresh) return false;
        pollfd fd{FDisplayFd, POLLIN, 0};
        if (poll(&fd, 1, 0) != 0) return true;
    } else if (gEventsQueued(static_cast<Display*>(FDisplay), QueuedAfterFlush) > 0) {
        // That flushed what was queued for the server and read what it sent.
        return true;
    }
    Quiet(now);
    return false;
}

void TSdlScreen::Quiet(TMicros now) {
    FDisplayQuiet = true;
    FQuietAt = now;
}

bool TSdlScreen::Fetch() {
    if (!gDisplayLost) {
        if (PumpDue()) {
            FDisplayQuiet = false;
            SDL_PumpEvents();
            FLastPump = Now();
        }
        SDL_Event e;
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
            FDisplayQuiet = false; // translating may call Xlib (mouse capture, redraw)
            Translate(e);
        }
    }
    if (gDisplayLost && !FQuitSent) {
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
        // SDL turns SIGINT and SIGTERM into SDL_QUIT; a lost display is reported on its own.
        TInputEvent interrupt;
        interrupt.Kind = TInputKind::Interrupt;
        interrupt.Signal = gEndingSignal;
        gEndingSignal = 0;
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
            m.X = e.motion.x;
            m.Y = e.motion.y;
            m.Shift =
                static_cast<uint16_t>(KeyShift(SDL_GetModState()) | ButtonBits(e.motion.state));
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
            m.X = e.wheel.mouseX;
            m.Y = e.wheel.mouseY;
            m.WheelDelta = delta;
            m.Shift = static_cast<uint16_t>(KeyShift(SDL_GetModState()) | FButtons);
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
    const uint16_t vk = VirtualKey(key);
    if (vk == 0) return;
    TInputEvent k;
    k.Kind = e.type == SDL_KEYDOWN ? TInputKind::KeyDown : TInputKind::KeyUp;
    k.Window = window;
    k.Key = vk;
    k.Shift = static_cast<uint16_t>(KeyShift(key.mod) | FButtons);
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
        static_cast<uint16_t>((KeyShift(SDL_GetModState()) & ssShift) | FButtons);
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
    m.X = e.button.x;
    m.Y = e.button.y;
    m.Button = button;
    // Clicks alternate single and double, as on the original platform.
    m.DoubleClick = down && e.button.clicks >= 2 && e.button.clicks % 2 == 0;
    m.Shift = static_cast<uint16_t>(KeyShift(SDL_GetModState()) | FButtons |
                                    (m.DoubleClick ? ssDouble : 0));
    FPending.push_back(std::move(m));
}

void TSdlScreen::TranslateWindowEvent(const SDL_Event& e, int window) {
    TInputEvent w;
    w.Window = window;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // A new size brings a new framebuffer, to be cleared before it is first shown.
        if (TWindow* native = Find(window)) native->Frame = nullptr;
        w.Kind = TInputKind::Resized;
        w.Width = e.window.data1;
        w.Height = e.window.data2;
        break;
    case SDL_WINDOWEVENT_MOVED:
        w.Kind = TInputKind::Moved;
        w.X = e.window.data1;
        w.Y = e.window.data2;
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
        if (FDisplayFd < 0 || gDisplayLost) {
            SleepInSlices(deadline);
            continue;
        }
        // Any call into Xlib that waits for a reply (grabbing the mouse, a present) reads the
        // events that arrived meanwhile; those must be taken before sleeping on the socket.
        if (!FDisplayQuiet) {
            if (gEventsQueued(static_cast<Display*>(FDisplay), QueuedAfterFlush) > 0) continue;
            Quiet(now);
        }
        // Now the connection's file descriptor tells of new input; ppoll sleeps to the
        // microsecond.
        pollfd fd{FDisplayFd, POLLIN, 0};
        timespec timeout{};
        if (deadline != NoDeadline) {
            const TMicros left = deadline - now;
            timeout.tv_sec = left / 1000000;
            timeout.tv_nsec = static_cast<long>(left % 1000000) * 1000;
        }
        const int ready = ppoll(&fd, 1, deadline == NoDeadline ? nullptr : &timeout, nullptr);
        if (ready == 0) {
            const TMicros woke = Now();
            Quiet(woke);
            if (woke >= deadline) return;
        } else if (ready > 0) {
            FDisplayQuiet = false; // input came: the next look reads it
        }
    }
}

void TSdlScreen::SleepInSlices(TMicros deadline) {
    // Without the connection to sleep on, input is looked for every 2 ms.
    constexpr TMicros slice = 2000;
    const TMicros until = std::min(deadline, Now() + slice);
    std::this_thread::sleep_until(
        std::chrono::steady_clock::time_point(std::chrono::microseconds(until)));
}

void TSdlScreen::IdleWait(TMicros deadline) {
    WaitEvent(std::min(deadline, Now() + 1000));
}

// The display connection ---------------------------------------------------------------------

void TSdlScreen::WatchDisplay(SDL_Window* native) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(native, &info) || info.subsystem != SDL_SYSWM_X11) return;
    if (!gEventsQueued)
        gEventsQueued = reinterpret_cast<TEventsQueued>(dlsym(RTLD_DEFAULT, "XEventsQueued"));
    if (!gEventsQueued) return;
    Display* display = info.info.x11.display;
    FDisplay = display;
    FDisplayFd = ConnectionNumber(display);
    // Xlib ends the process when the connection breaks, unless both its error handler and
    // (libX11 1.7 and later) its exit handler return: then the program hears Quit and can close
    // down in order, and Xlib ignores further calls on the dead connection.
    using TIOHandler = int (*)(Display*);
    using TSetIOHandler = TIOHandler (*)(TIOHandler);
    using TExitHandler = void (*)(Display*, void*);
    using TSetExitHandler = void (*)(Display*, TExitHandler, void*);
    auto setHandler = reinterpret_cast<TSetIOHandler>(dlsym(RTLD_DEFAULT, "XSetIOErrorHandler"));
    auto setExit = reinterpret_cast<TSetExitHandler>(dlsym(RTLD_DEFAULT, "XSetIOErrorExitHandler"));
    if (!setHandler || !setExit) return;
    TIOHandler onError = [](Display*) {
        gDisplayLost = true;
        return 0;
    };
    TExitHandler onExit = [](Display*, void*) { gDisplayLost = true; };
    setHandler(onError);
    setExit(display, onExit, nullptr);
}

} // namespace vcl
