#pragma once
// Presenting an SDL window on Wayland through shared-memory buffers of our own, attached to the
// window's surface with only the changed rectangles damaged. SDL 2.26's Wayland driver has no
// framebuffer of its own: its texture one draws the whole window through EGL on every present,
// which without a GPU means Mesa's software renderer; this copies the changed rows and no more.
//
// Each buffer remembers what changed since it was last filled, so a buffer taken back from the
// compositor is brought up to date from the surface before it is shown again. The buffers'
// events come on a queue of our own, dispatched here, independent of SDL's pumps.

#include "vcl/screen/ScreenBackend.h"

#include <memory>
#include <vector>

struct SDL_Window;
struct wl_buffer;
struct wl_display;
struct wl_event_queue;
struct wl_shm;
struct wl_surface;

namespace vcl {

class TSdlWaylandPresenter {
public:
    // The presenter for a window on Wayland, or null when the window is not on Wayland or the
    // compositor offers no shared memory.
    static std::unique_ptr<TSdlWaylandPresenter> For(SDL_Window* window);
    ~TSdlWaylandPresenter();
    TSdlWaylandPresenter(const TSdlWaylandPresenter&) = delete;
    TSdlWaylandPresenter& operator=(const TSdlWaylandPresenter&) = delete;

    // Shows the rectangles of the surface (the window's whole client area) that changed.
    void Present(const TPixelView& surface, const TRect* rects, int count);
    // Shows the last frame again, whole: the window's surface lost its buffer (shown anew).
    void Redraw();
    // The buffers made so far, and the pixels of the one last shown (or waiting for the
    // show); for tests and diagnostics.
    int BufferCount() const { return static_cast<int>(FBuffers.size()); }
    TPixelView ShownPixels() const;

private:
    struct TBuffer {
        wl_buffer* Handle = nullptr;
        TPixel* Pixels = nullptr;
        size_t Bytes = 0;
        int Width = 0, Height = 0;
        bool Busy = false;        // held by the compositor until it releases it
        bool Whole = true;        // everything in it is stale
        std::vector<TRect> Stale; // what changed on the surface since it was filled
        TSdlWaylandPresenter* Owner = nullptr;
    };

    TSdlWaylandPresenter(SDL_Window* window, wl_display* display, wl_surface* surface);
    bool Bind();
    TBuffer* Acquire(int width, int height);
    TBuffer* Create(int width, int height);
    void Destroy(TBuffer& buffer);
    // Dispatches the buffers' queue, waiting for an event until the deadline (0: no wait).
    void Dispatch(TMicros wait);
    void Fill(TBuffer& buffer, const TPixelView& surface);
    void Show(TBuffer& buffer, bool whole);
    bool Lost() const;
    bool Visible() const;
    static void Remember(std::vector<TRect>& list, const TRect& r);
    static void Released(void* data, wl_buffer* handle);

    SDL_Window* FWindow;
    wl_display* FDisplay;
    wl_surface* FSurface;
    wl_event_queue* FQueue = nullptr;
    wl_shm* FShm = nullptr;
    std::vector<std::unique_ptr<TBuffer>> FBuffers;
    TBuffer* FShown = nullptr;  // the buffer last attached, or filled while hidden
    std::vector<TRect> FDamage; // changed since the last commit, not yet shown
    bool FWholeDamage = true;   // the next commit damages the whole surface
};

} // namespace vcl
