#pragma once
// The real screen: native windows, presenting, input and precise waiting on SDL2.

#include "vcl/screen/ScreenBackend.h"
#include "vcl/sdl/SdlWindow.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace ombrix::motion {
class TMotionWatcher;
}

namespace vcl {

class TSdlDisplayWaiter;

// How a screen opens, and what it may do to the whole process.
struct TSdlScreenOptions {
    TSdlPresentPath PresentPath = TSdlPresentPath::WindowSurface;
    // The desktop's reduced-motion wish (OMBRIX_REDUCED_MOTION, the settings portal on the
    // session bus, the X display's XSettings) is read when the screen opens, within 60 ms,
    // and followed while it lives: the portal's changes come as SettingChanged input. Off, the
    // screen asks nothing and says there is no preference.
    bool FollowMotionSetting = true;
    // SIGINT and SIGTERM reach the program as Interrupt input and end a wait at once, while
    // the screen lives. Off, SDL installs no handler of its own and the signals keep what the
    // program gave them.
    bool EndingSignalsAsInput = false;
    // Mesa's software renderer, which draws a texture window without a GPU, draws on the
    // calling thread rather than on worker threads that cost more than they save on a small
    // window: LP_NUM_THREADS=0, unless the environment names a number.
    bool SingleThreadedSoftwareRenderer = false;
    // On Wayland, windows shown through our own shared-memory buffers are made without EGL,
    // which without a GPU brings Mesa's software renderer and LLVM (some 55 MB): SDL is given
    // a stand-in Vulkan loader that makes them plain surfaces. SDL's own Vulkan functions are
    // then of no use to the program while the screen lives.
    bool WaylandWithoutGpu = true;
};

class TSdlScreen : public TScreenBackend {
public:
    using TPresentPath = TSdlPresentPath;

    // Opens the video subsystem; throws Exception when no display can be opened.
    explicit TSdlScreen(const TSdlScreenOptions& options = {});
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
    TMotionSetting MotionSetting() const override { return FMotionSetting; }

    TPresentPath PresentPath() const { return FPath; }
    // The native window behind an id, or null; for tests and diagnostics.
    SDL_Window* NativeWindow(int window) const;
    // True once waiting sleeps on the display connection itself rather than in slices.
    bool WaitsOnDisplay() const;
    // The buffers of our own that show the window on Wayland, or null; for tests.
    const TSdlWaylandPresenter* WaylandPresenter(int window) const;

private:
    TSdlWindow* Find(int window);
    int IdOf(uint32_t nativeId) const;
    // The pixels per unit of SDL's sizes and positions for the window's id (1 for none).
    int ScaleOf(int window) const;
    void Release(TSdlWindow& w);
    // Gives the window to its owner (X11: before it is shown; Wayland: once it has its shell
    // surface).
    void ApplyOwner(TSdlWindow& w, int owner);

    // True once the display connection is gone.
    bool DisplayLost() const;
    // Moves everything SDL has queued into FPending; true when input is waiting.
    bool Fetch();
    // A waiter of the screen's, which also watches the session bus.
    void UseWaiter(std::unique_ptr<TSdlDisplayWaiter> waiter);
    // Takes what the session bus has sent; a changed reduced-motion wish becomes input.
    void FollowMotion();
    void Translate(SDL_Event& e);
    void TranslateKey(const SDL_Event& e, int window);
    void TranslateText(const SDL_Event& e, int window);
    void TranslateButton(const SDL_Event& e, int window);
    void TranslateWindowEvent(const SDL_Event& e, int window);

    TPresentPath FPath;
    bool FEndingSignals;
    bool FWithoutGpu = false; // SDL took the stand-in Vulkan loader
    std::map<int, std::unique_ptr<TSdlWindow>> FWindows;
    struct TOwnership {
        int Owner = 0;
        bool Modal = false;
    };
    std::map<int, TOwnership> FOwners; // by window id
    int FNextId = 1;
    std::deque<TInputEvent> FPending;
    static constexpr size_t MaxDroppedFiles = 256;
    std::vector<std::string> FDropped; // the files of a drop in progress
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
    // Follows the desktop's reduced-motion wish; null when the program asked not to.
    std::unique_ptr<ombrix::motion::TMotionWatcher> FMotion;
    TMotionSetting FMotionSetting;
};

} // namespace vcl
