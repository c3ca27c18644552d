#pragma once
// The real screen: native windows, presenting, input and precise waiting on SDL2.

#include "vcl/screen/ScreenBackend.h"

#include <deque>
#include <map>
#include <memory>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;
union SDL_Event;

namespace vcl {

class TSdlDisplayWaiter;
class TSdlWaylandPresenter;

class TSdlScreen : public TScreenBackend {
public:
    // How presented rectangles reach the window.
    enum class TPresentPath {
        // The window's own framebuffer: only the changed rectangles travel to the display.
        WindowSurface,
        // A streaming texture the size of the client area, drawn whole by a renderer.
        Texture,
    };

    // Opens the video subsystem; throws Exception when no display can be opened.
    explicit TSdlScreen(TPresentPath path = TPresentPath::WindowSurface);
    ~TSdlScreen() override;
    TSdlScreen(const TSdlScreen&) = delete;
    TSdlScreen& operator=(const TSdlScreen&) = delete;

    // True when a display can be opened (opens and closes the video subsystem to find out).
    static bool DisplayAvailable();

    int CreateWindow(const TWindowParams& request) override;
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
    TMicros Now() override;

    int PixelsPerInch() const override { return FPixelsPerInch; }
    TRect WorkArea() const override;

    TPresentPath PresentPath() const { return FPath; }
    // The native window behind an id, or null; for tests and diagnostics.
    SDL_Window* NativeWindow(int window) const;
    // True once waiting sleeps on the display connection itself rather than in slices.
    bool WaitsOnDisplay() const;
    // The buffers of our own that show the window on Wayland, or null; for tests.
    const TSdlWaylandPresenter* WaylandPresenter(int window) const;

private:
    struct TWindow {
        SDL_Window* Native = nullptr;
        uint32_t NativeId = 0;
        SDL_Renderer* Renderer = nullptr;
        SDL_Texture* Texture = nullptr;
        int TextureWidth = 0, TextureHeight = 0;
        SDL_Surface* Frame = nullptr; // the framebuffer last drawn into, to notice a new one
        // On Wayland, our own buffers on the window's surface instead of SDL's framebuffer.
        std::unique_ptr<TSdlWaylandPresenter> Shared;
        // Pixels per unit of SDL's window sizes and mouse positions: the buffer scale of a
        // scaled Wayland output, else 1.
        int Scale = 1;
    };

    TWindow* Find(int window);
    int IdOf(uint32_t nativeId) const;
    // The pixels per unit of SDL's sizes and positions for the window, or of the window's id
    // (1 for none).
    static int ScaleFor(const TWindow& w);
    int ScaleOf(int window) const;
    void Release(TWindow& w);
    void PresentToSurface(TWindow& w, const TPixelView& view, const TRect* rects, int count);
    void PresentToTexture(TWindow& w, const TPixelView& view, const TRect* rects, int count);
    SDL_Surface* FrameOf(TWindow& w);
    bool PrepareTexture(TWindow& w);
    void Redraw(TWindow& w);

    // True once the display connection is gone.
    bool DisplayLost() const;
    // Moves everything SDL has queued into FPending; true when input is waiting.
    bool Fetch();
    void Translate(SDL_Event& e);
    void TranslateKey(const SDL_Event& e, int window);
    void TranslateText(const SDL_Event& e, int window);
    void TranslateButton(const SDL_Event& e, int window);
    void TranslateWindowEvent(const SDL_Event& e, int window);

    TPresentPath FPath;
    std::map<int, TWindow> FWindows;
    int FNextId = 1;
    std::deque<TInputEvent> FPending;
    std::vector<SDL_Rect> FRects; // reused by every present
    // Sleeps on the display connection of the first window; in slices until one exists.
    std::unique_ptr<TSdlDisplayWaiter> FWaiter;
    bool FWatching = false; // FWaiter watches a window's display
    bool FQuitSent = false;
    uint16_t FShortcutMods = 0; // SDL modifiers of the last key press while Ctrl or Alt was held
    int FShortcutKey = 0;       // its SDL key code
    uint16_t FButtons = 0;      // ssLeft/ssRight/ssMiddle held, as the events report them
    int FPixelsPerInch = 96;
    // The Wayland output's whole scale: windows there are asked for in its units (1 elsewhere).
    int FOutputScale = 1;
};

} // namespace vcl
