#pragma once
// One native window of the SDL screen and how presented rectangles reach it: the window's own
// framebuffer, a streaming texture drawn by a renderer, or on Wayland our own shared-memory
// buffers on its surface.

#include "vcl/screen/ScreenBackend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;

namespace vcl {

class TSdlWaylandPresenter;

// How presented rectangles reach a window.
enum class TSdlPresentPath {
    // The window's own framebuffer: only the changed rectangles travel to the display.
    WindowSurface,
    // A streaming texture the size of the client area, drawn whole by a renderer.
    Texture,
};

class TSdlWindow {
public:
    // Creates the window hidden, its size in pixels given in units of outputScale pixels;
    // throws Exception when SDL cannot make it. withoutGpu: on Wayland the window is made for
    // Vulkan where our own buffers show it, which SDL's stand-in loader allows
    // (SdlWaylandSurfaceOnly), so that SDL makes it no EGL surface.
    TSdlWindow(const TWindowParams& request, TSdlPresentPath path, int outputScale,
               bool withoutGpu);
    // Destroys what is left (see Destroy and Forget).
    ~TSdlWindow();
    TSdlWindow(const TSdlWindow&) = delete;
    TSdlWindow& operator=(const TSdlWindow&) = delete;

    // The native window, or null while a window that is made anew on each showing is hidden.
    SDL_Window* Native() const { return FNative; }
    uint32_t NativeId() const { return FNativeId; }
    // Pixels per unit of SDL's window sizes and mouse positions: the buffer scale of a scaled
    // Wayland output, else 1.
    int Scale() const { return FScale; }
    const TSdlWaylandPresenter* WaylandPresenter() const { return FShared.get(); }
    bool Shown() const;
    // On Wayland a hidden window is destroyed and made anew when shown: the compositor hands
    // the keyboard on (to the window it belongs to) only when the focused surface goes, and a
    // client cannot ask for it there.
    bool MadeAnewOnShowing() const { return FMadeAnew; }

    // A size in pixels in SDL's units of scale pixels each, rounded up so that nothing is cut
    // off, within the sizes SDL accepts.
    static int Units(int pixels, int scale);

    // Each is kept, so that a window made anew gets it too.
    void SetTitle(const std::string& title);
    void SetBounds(int left, int top, int clientWidth, int clientHeight);
    void SetMinimumSize(int clientWidth, int clientHeight);
    void SetIcon(const TPixelView& icon);
    // Shows the window, making it anew first where it was destroyed on hiding; throws
    // Exception when SDL cannot make it.
    void Show();
    // Hides the window (one made anew on showing is destroyed by the screen instead).
    void Hide();

    void Present(const TPixelView& surface, const TRect* rects, int count);
    // Shows the last frame again (the window was exposed or shown anew).
    void Redraw();
    // The window has a new size, and perhaps an output of another scale.
    void Resized();
    // The window's state changed (it was activated or deactivated): on Wayland its surface is
    // committed again, since libdecor draws the title bar for the new state on subsurfaces
    // whose buffers show only with their parent's next commit, and an idle program makes none.
    void StateChanged();

    // Withdraws a shown window on X11 with a wait that a broken connection ends; true when it
    // did (SDL is to hear that it is hidden before it is destroyed).
    bool Withdraw();
    // Destroys the native window and what presents on it.
    void Destroy();
    // Lets go of the native window without a call to SDL: the display connection is lost,
    // and SDL would wait for replies that never come.
    void Forget();

private:
    void Create();
    void ApplyIcon();
    int ScaleNow() const;
    void PresentToSurface(const TPixelView& view, const TRect* rects, int count);
    void PresentToTexture(const TPixelView& view, const TRect* rects, int count);
    SDL_Surface* Frame();
    bool PrepareTexture();

    TWindowParams FRequest; // the title, bounds and kind last asked for
    TSdlPresentPath FPath;
    int FOutputScale;
    bool FWithoutGpu;
    bool FMadeAnew = false;
    int FMinimumWidth = 0, FMinimumHeight = 0;
    std::vector<TPixel> FIcon;
    int FIconWidth = 0, FIconHeight = 0;
    SDL_Window* FNative = nullptr;
    uint32_t FNativeId = 0;
    SDL_Renderer* FRenderer = nullptr;
    SDL_Texture* FTexture = nullptr;
    int FTextureWidth = 0, FTextureHeight = 0;
    SDL_Surface* FFrame = nullptr; // the framebuffer last drawn into, to notice a new one
    // On Wayland, our own buffers on the window's surface instead of SDL's framebuffer.
    std::unique_ptr<TSdlWaylandPresenter> FShared;
    int FScale = 1;
    std::vector<SDL_Rect> FRects; // reused by every present
};

} // namespace vcl
