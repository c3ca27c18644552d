/*
 * Keeps what was asked of a window (title, bounds, minimum size, icon) apart from the native
 * window that shows it, so that the native one can be destroyed and built again from the kept
 * values. Create settles the scale and the route by which pixels reach the window; Present sends
 * changed rectangles down that route, and Redraw repeats the last frame by the same choice. A
 * presenter in FShared takes precedence over SDL's framebuffer. Destroy and Forget leave FNative
 * null, which is what makes Show create again.
 */
#include "vcl/sdl/SdlWindow.h"

#include "vcl/core/Exceptions.h"
#include "vcl/sdl/SdlVideo.h"
#include "vcl/sdl/wayland/SdlWaylandPresenter.h"
#include "vcl/sdl/wayland/SdlWaylandShell.h"
#include "vcl/sdl/x11/SdlX11Hints.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace vcl {

namespace {

// Sizes SDL accepts for a window; the platform's own limits are narrower.
int ClientExtent(int v) {
    return std::clamp(v, 1, 16384);
}

} // namespace

int TSdlWindow::Units(int pixels, int scale) {
    // Rounds up between two clamps: 101 pixels at scale 2 give (101 + 1) / 2 = 51 units, and 0
    // pixels still give 1. The inner clamp also keeps huge sizes from overflowing the sum.
    return ClientExtent((ClientExtent(pixels) + scale - 1) / scale);
}

// SDL's video must be running by now: the driver is asked for once, here, and the answer holds for
// the object's life.
TSdlWindow::TSdlWindow(const TWindowParams& request, TSdlPresentPath path, int outputScale,
                       bool withoutGpu)
    : FRequest(request), FPath(path), FOutputScale(outputScale), FWithoutGpu(withoutGpu),
      FMadeAnew(TSdlVideo::OnWayland()) {
    Create();
}

// Starts from FOutputScale as a guess, since the true scale can be read only from a finished
// window, and corrects the size at the end.
void TSdlWindow::Create() {
    const TWindowParams& request = FRequest;
    const int outputScale = FOutputScale;
    uint32_t flags = SDL_WINDOW_HIDDEN;
    if (request.Resizable && !request.Dialog) flags |= SDL_WINDOW_RESIZABLE;
    if (outputScale > 1) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    auto create = [&](uint32_t extra) {
        // SDL declares a window's type to an X11 window manager when it makes it.
        if (request.Dialog) SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, "_NET_WM_WINDOW_TYPE_DIALOG");
        SDL_Window* window =
            SDL_CreateWindow(request.Title.c_str(), request.Left / outputScale,
                             request.Top / outputScale, Units(request.ClientWidth, outputScale),
                             Units(request.ClientHeight, outputScale), flags | extra);
        // The hint applies to all of SDL, so left in place it would turn the next ordinary window
        // into a dialog too.
        if (request.Dialog) SDL_ResetHint(SDL_HINT_X11_WINDOW_TYPE);
        if (window && request.Dialog) SdlX11Hints::SetDialogFunctions(window);
        return window;
    };
    // Where our buffers show the window it needs no EGL surface; where they cannot (no shared
    // memory) it is made again the usual way.
    if (FWithoutGpu && FPath == TSdlPresentPath::WindowSurface) {
        FNative = create(SDL_WINDOW_VULKAN);
        if (FNative) FShared = TSdlWaylandPresenter::For(FNative);
        // Without a presenter the Vulkan window has nothing to show it. Nulling FNative sends this
        // case, like a failed first attempt, on to the ordinary creation below.
        if (FNative && !FShared) {
            SDL_DestroyWindow(FNative);
            FNative = nullptr;
        }
    }
    if (!FNative) FNative = create(0);
    if (!FNative) throw Exception("Cannot create a window: " + TSdlVideo::Error());
    FNativeId = SDL_GetWindowID(FNative);
    if (FPath == TSdlPresentPath::Texture) {
        // Index -1 lets SDL pick a renderer itself; the software one is requested only when that
        // fails.
        FRenderer = SDL_CreateRenderer(FNative, -1, 0);
        if (!FRenderer) FRenderer = SDL_CreateRenderer(FNative, -1, SDL_RENDERER_SOFTWARE);
        if (!FRenderer) {
            // The text is taken before the destroy call can replace it. The window is destroyed by
            // hand because a constructor that throws runs no destructor.
            std::string reason = TSdlVideo::Error();
            SDL_DestroyWindow(FNative);
            FNative = nullptr;
            throw Exception("Cannot create a window: " + reason);
        }
    }
    // An ordinary window can take our buffers as well; off Wayland this yields null. It has to
    // come before ScaleNow, which answers 1 while there is neither presenter nor renderer.
    if (FPath == TSdlPresentPath::WindowSurface && !FShared)
        FShared = TSdlWaylandPresenter::For(FNative);
    // SDL takes the largest scale of the outputs for the buffer.
    FScale = ScaleNow();
    // With a guess of 2, a width of 800 pixels was created as 400 units; if the scale proves to be
    // 1, it becomes 800 units here.
    if (FScale != outputScale)
        SDL_SetWindowSize(FNative, Units(request.ClientWidth, FScale),
                          Units(request.ClientHeight, FScale));
    // The minimum is kept in pixels and must be converted with the scale just found.
    if (FMinimumWidth > 0 || FMinimumHeight > 0) SetMinimumSize(FMinimumWidth, FMinimumHeight);
    ApplyIcon();
}

TSdlWindow::~TSdlWindow() {
    Destroy();
}

int TSdlWindow::ScaleNow() const {
    // SDL's own framebuffer stays in its units, whatever the buffer scale: without our buffers
    // or a renderer the window shows one pixel per unit, enlarged by the compositor.
    if (!FShared && !FRenderer) return 1;
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(FNative, &w, &h);
    SDL_GetWindowSizeInPixels(FNative, &pw, &ph);
    // Whole division: 1600 pixels over 800 units give 2, while 1200 over 800 give 1.
    return w > 0 && pw > w ? std::clamp(pw / w, 1, 5) : 1;
}

bool TSdlWindow::Shown() const {
    return FNative && (SDL_GetWindowFlags(FNative) & SDL_WINDOW_SHOWN);
}

void TSdlWindow::SetTitle(const std::string& title) {
    FRequest.Title = title;
    if (FNative) SDL_SetWindowTitle(FNative, title.c_str());
}

void TSdlWindow::SetBounds(int left, int top, int clientWidth, int clientHeight) {
    FRequest.Left = left, FRequest.Top = top;
    FRequest.ClientWidth = clientWidth, FRequest.ClientHeight = clientHeight;
    if (!FNative) return;
    // Positions round towards zero but sizes round up: at scale 2 a left of 101 becomes 50 and a
    // width of 101 becomes 51.
    SDL_SetWindowPosition(FNative, left / FScale, top / FScale);
    SDL_SetWindowSize(FNative, Units(clientWidth, FScale), Units(clientHeight, FScale));
}

void TSdlWindow::SetMinimumSize(int clientWidth, int clientHeight) {
    FMinimumWidth = clientWidth, FMinimumHeight = clientHeight;
    // SDL takes no 0; a minimum of 1 x 1 is none.
    if (FNative)
        SDL_SetWindowMinimumSize(FNative, Units(clientWidth, FScale), Units(clientHeight, FScale));
}

// Copies row by row, since the view's rows may lie further apart than their width. The copy is
// packed, as the pitch in ApplyIcon requires, and is kept for windows made later.
void TSdlWindow::SetIcon(const TPixelView& icon) {
    FIconWidth = icon.Width, FIconHeight = icon.Height;
    FIcon.resize(static_cast<size_t>(icon.Width) * icon.Height);
    for (int y = 0; y < icon.Height; ++y)
        std::memcpy(FIcon.data() + static_cast<size_t>(y) * icon.Width, icon.Row(y),
                    sizeof(TPixel) * icon.Width);
    ApplyIcon();
}

void TSdlWindow::ApplyIcon() {
    if (!FNative || FIcon.empty()) return;
    // No alpha mask: the icon is opaque; the top byte of each pixel is ignored.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceFrom(FIcon.data(), FIconWidth, FIconHeight, 32, FIconWidth * 4,
                                 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    if (!s) throw Exception("Cannot set the window icon: " + TSdlVideo::Error());
    // SDL makes its own copy of the icon, so the surface can go at once; it only borrowed FIcon's
    // memory, which stays.
    SDL_SetWindowIcon(FNative, s);
    SDL_FreeSurface(s);
}

// The closing redraw must follow SDL_ShowWindow: the presenter ignores redraws while the window is
// hidden, and a frame presented in that time waits in its buffer for this one.
void TSdlWindow::Show() {
    if (!FNative) Create();
    SDL_ShowWindow(FNative);
    // A Wayland window has its frame from its showing on.
    if (FRequest.Dialog) SdlWaylandShell::MakeDialog(FNative);
    // SDL takes the buffer off a Wayland surface it shows: ours goes back on.
    if (FShared) FShared->Redraw();
}

void TSdlWindow::Hide() {
    if (FNative) SDL_HideWindow(FNative);
}

void TSdlWindow::Resized() {
    // A new size brings a new framebuffer, to be cleared before it is first shown.
    FFrame = nullptr;
    if (!FNative) return;
    FScale = ScaleNow();
    int w = 0, h = 0;
    SDL_GetWindowSize(FNative, &w, &h);
    // Kept in pixels, so that a window made anew returns at this size: 400 units at scale 2 are
    // stored as 800.
    FRequest.ClientWidth = w * FScale, FRequest.ClientHeight = h * FScale;
}

void TSdlWindow::StateChanged() {
    if (FShared) FShared->Redraw();
}

bool TSdlWindow::Withdraw() {
    return Shown() && SdlX11Hints::Withdraw(FNative);
}

void TSdlWindow::Destroy() {
    // Our buffers go before the surface they are attached to.
    FShared.reset();
    // The texture belongs to the renderer and the renderer to the window, hence this order. Null
    // members are passed over, so a call after Forget does no harm.
    if (FTexture) SDL_DestroyTexture(FTexture);
    if (FRenderer) SDL_DestroyRenderer(FRenderer);
    if (FNative) {
        // Hidden first, so that SDL's frame of a Wayland window can go before the window.
        SDL_HideWindow(FNative);
        SdlWaylandShell::ReleaseFrame(FNative);
        SDL_DestroyWindow(FNative);
    }
    Forget();
}

// Clears only the native side; the request, minimum size and icon remain for the next Create.
void TSdlWindow::Forget() {
    // Our buffers' proxies are only freed on the client's side.
    FShared.reset();
    FTexture = nullptr;
    FTextureWidth = FTextureHeight = 0;
    FRenderer = nullptr;
    FNative = nullptr;
    FNativeId = 0;
    FFrame = nullptr;
}

// Presenting ---------------------------------------------------------------------------------

void TSdlWindow::Present(const TPixelView& surface, const TRect* rects, int count) {
    if (!FNative) return; // hidden; shown anew, it is painted whole
    if (FShared) {
        FShared->Present(surface, rects, count);
    } else if (FPath == TSdlPresentPath::WindowSurface) {
        PresentToSurface(surface, rects, count);
    } else {
        PresentToTexture(surface, rects, count);
    }
}

SDL_Surface* TSdlWindow::Frame() {
    // Cleared so that a message found below comes from this call and not from an earlier one.
    SDL_ClearError();
    SDL_Surface* frame = SDL_GetWindowSurface(FNative);
    if (!frame) {
        const char* error = SDL_GetError();
        const char* driver = SDL_GetCurrentVideoDriver();
        throw Exception("Cannot show the window: SDL gives it no framebuffer " +
                        (error && *error
                             ? "(" + TSdlVideo::Error() + ")"
                             : std::string("on its ") + (driver ? driver : "") + " video driver"));
    }
    // The address alone might not reveal a replacement, as a new framebuffer can land where the
    // old one was; Resized therefore nulls FFrame too.
    if (frame != FFrame) {
        // A new framebuffer holds garbage until painted.
        SDL_FillRect(frame, nullptr, 0);
        FFrame = frame;
    }
    return frame;
}

void TSdlWindow::PresentToSurface(const TPixelView& view, const TRect* rects, int count) {
    SDL_Surface* frame = Frame();
    if (!frame) return;
    // View and framebuffer can differ in size, so rectangles are cut to what both contain.
    const TRect area(0, 0, std::min(view.Width, frame->w), std::min(view.Height, frame->h));
    const uint32_t format = frame->format->format;
    // These two formats lay out a pixel's colours as the view does, so rows can be copied
    // unchanged.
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
            // The target advances by a pitch in bytes, the source by a stride in pixels.
            for (int y = 0; y < r.Height(); ++y, dst += frame->pitch, src += view.Stride)
                std::memcpy(dst, src, sizeof(TPixel) * r.Width());
        } else {
            // Worked out again because other formats need not use 4 bytes a pixel: at 2 bytes, a
            // left of 10 begins at byte 20, not 40.
            dst = static_cast<uint8_t*>(frame->pixels) + static_cast<long>(r.Top) * frame->pitch +
                  r.Left * frame->format->BytesPerPixel;
            SDL_ConvertPixels(r.Width(), r.Height(), SDL_PIXELFORMAT_RGB888, src, view.Stride * 4,
                              format, dst, frame->pitch);
        }
        FRects.push_back(SDL_Rect{r.Left, r.Top, r.Width(), r.Height()});
    }
    if (lock) SDL_UnlockSurface(frame);
    if (!FRects.empty())
        SDL_UpdateWindowSurfaceRects(FNative, FRects.data(), static_cast<int>(FRects.size()));
}

// Fits the texture to the renderer's output; false means there is no area to draw on and the
// present is dropped.
bool TSdlWindow::PrepareTexture() {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(FRenderer, &width, &height) != 0 || width <= 0 || height <= 0)
        return false;
    if (FTexture && width == FTextureWidth && height == FTextureHeight) return true;
    if (FTexture) SDL_DestroyTexture(FTexture);
    FTexture = SDL_CreateTexture(FRenderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 width, height);
    if (!FTexture) throw Exception("Cannot show the window: " + TSdlVideo::Error());
    FTextureWidth = width;
    FTextureHeight = height;
    void* pixels = nullptr;
    int pitch = 0;
    // A new streaming texture has undefined contents, so it is blacked out, by pitch because rows
    // may be padded.
    if (SDL_LockTexture(FTexture, nullptr, &pixels, &pitch) == 0) {
        std::memset(pixels, 0, static_cast<size_t>(pitch) * height);
        SDL_UnlockTexture(FTexture);
    }
    return true;
}

void TSdlWindow::PresentToTexture(const TPixelView& view, const TRect* rects, int count) {
    if (!PrepareTexture()) return;
    const TRect area(0, 0, std::min(view.Width, FTextureWidth),
                     std::min(view.Height, FTextureHeight));
    bool changed = false;
    for (int i = 0; i < count; ++i) {
        const TRect r = Intersect(rects[i], area);
        if (r.IsEmpty()) continue;
        const SDL_Rect to{r.Left, r.Top, r.Width(), r.Height()};
        SDL_UpdateTexture(FTexture, &to, view.Row(r.Top) + r.Left, view.Stride * 4);
        changed = true;
    }
    // The texture accumulates all earlier rectangles, so one draw after the loop shows the
    // complete frame.
    if (changed) Redraw();
}

void TSdlWindow::Redraw() {
    if (!FNative) return;
    if (FShared) {
        FShared->Redraw();
    } else if (FPath == TSdlPresentPath::WindowSurface) {
        // SDL may hand out a new, unpainted framebuffer here; only the one last drawn into is
        // shown again.
        if (FFrame && SDL_GetWindowSurface(FNative) == FFrame) SDL_UpdateWindowSurface(FNative);
    } else if (FTexture) {
        SDL_RenderCopy(FRenderer, FTexture, nullptr, nullptr);
        SDL_RenderPresent(FRenderer);
    }
}

} // namespace vcl
