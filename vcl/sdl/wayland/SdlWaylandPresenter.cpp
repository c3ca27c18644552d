#include "vcl/sdl/wayland/SdlWaylandPresenter.h"

#include "vcl/core/Exceptions.h"
#include "vcl/graphics/PixelRows.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace vcl {

namespace {

// Two buffers take turns; a third covers a compositor that holds one longer, a fourth a
// resize while the old size is still held.
constexpr size_t maxBuffers = 4;
// Rectangles remembered one by one before they are merged into their bounding box.
constexpr size_t maxRects = 16;
// How long a present waits for the compositor to give a buffer back before it leaves the
// frame to the next present (the changes are kept).
constexpr TMicros releaseWait = 100000;

TMicros Clock() {
    return static_cast<TMicros>(SDL_GetTicks64()) * 1000;
}

std::string SystemError(const char* what) {
    return std::string("Cannot show the window: ") + what + " (" + std::strerror(errno) + ")";
}

} // namespace

std::unique_ptr<TSdlWaylandPresenter> TSdlWaylandPresenter::For(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND ||
        !info.info.wl.display || !info.info.wl.surface)
        return nullptr;
    std::unique_ptr<TSdlWaylandPresenter> presenter(
        new TSdlWaylandPresenter(window, info.info.wl.display, info.info.wl.surface));
    if (!presenter->Bind()) return nullptr;
    return presenter;
}

TSdlWaylandPresenter::TSdlWaylandPresenter(SDL_Window* window, wl_display* display,
                                           wl_surface* surface)
    : FWindow(window), FDisplay(display), FSurface(surface) {
    FBuffers.reserve(maxBuffers);
    FDamage.reserve(maxRects);
}

TSdlWaylandPresenter::~TSdlWaylandPresenter() {
    for (auto& buffer : FBuffers)
        Destroy(*buffer);
    if (FShm) wl_shm_destroy(FShm);
    if (FQueue) wl_event_queue_destroy(FQueue);
}

// Binds wl_shm on a registry of our own queue, so that nothing of ours reaches SDL's.
bool TSdlWaylandPresenter::Bind() {
    FQueue = wl_display_create_queue(FDisplay);
    if (!FQueue) return false;
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(FDisplay));
    if (!wrapper) return false;
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), FQueue);
    wl_registry* registry = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    if (!registry) return false;
    static const wl_registry_listener listener = {
        [](void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
            auto* self = static_cast<TSdlWaylandPresenter*>(data);
            if (!self->FShm && !std::strcmp(interface, wl_shm_interface.name))
                self->FShm =
                    static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
        },
        [](void*, wl_registry*, uint32_t) {},
    };
    wl_registry_add_listener(registry, &listener, this);
    const bool answered = wl_display_roundtrip_queue(FDisplay, FQueue) >= 0;
    wl_registry_destroy(registry);
    return answered && FShm;
}

bool TSdlWaylandPresenter::Lost() const {
    return wl_display_get_error(FDisplay) != 0;
}

void TSdlWaylandPresenter::Released(void* data, wl_buffer*) {
    static_cast<TBuffer*>(data)->Busy = false;
}

TSdlWaylandPresenter::TBuffer* TSdlWaylandPresenter::Create(int width, int height) {
    const size_t stride = static_cast<size_t>(width) * 4;
    const size_t bytes = stride * static_cast<size_t>(height);
    // The protocol sizes a pool in 32 bits.
    if (bytes > INT32_MAX)
        throw Exception("Cannot show the window: " + std::to_string(width) + " x " +
                        std::to_string(height) + " pixels do not fit in a shared buffer");
    const int fd = memfd_create("ombrix-frame", MFD_CLOEXEC);
    if (fd < 0) throw Exception(SystemError("no shared memory for its pixels"));
    if (ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
        const std::string error = SystemError("no shared memory for its pixels");
        close(fd);
        throw Exception(error);
    }
    void* pixels = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) {
        const std::string error = SystemError("its pixels cannot be mapped");
        close(fd);
        throw Exception(error);
    }
    wl_shm_pool* pool = wl_shm_create_pool(FShm, fd, static_cast<int32_t>(bytes));
    wl_buffer* handle = wl_shm_pool_create_buffer(
        pool, 0, width, height, static_cast<int32_t>(stride), WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    auto buffer = std::make_unique<TBuffer>();
    buffer->Handle = handle;
    buffer->Pixels = static_cast<TPixel*>(pixels);
    buffer->Bytes = bytes;
    buffer->Width = width;
    buffer->Height = height;
    buffer->Stale.reserve(maxRects);
    static const wl_buffer_listener listener = {&TSdlWaylandPresenter::Released};
    wl_buffer_add_listener(handle, &listener, buffer.get());
    FBuffers.push_back(std::move(buffer));
    return FBuffers.back().get();
}

void TSdlWaylandPresenter::Destroy(TBuffer& buffer) {
    if (FShown == &buffer) FShown = nullptr;
    if (buffer.Handle) wl_buffer_destroy(buffer.Handle);
    if (buffer.Pixels) munmap(buffer.Pixels, buffer.Bytes);
    buffer.Handle = nullptr;
    buffer.Pixels = nullptr;
}

void TSdlWaylandPresenter::Dispatch(TMicros wait) {
    wl_display_dispatch_queue_pending(FDisplay, FQueue);
    if (wait <= 0) return;
    // The same protocol as the display waiter's, for our queue: events already read into it are
    // dispatched first; otherwise the connection is read for what comes within the wait.
    if (wl_display_prepare_read_queue(FDisplay, FQueue) != 0) {
        wl_display_dispatch_queue_pending(FDisplay, FQueue);
        return;
    }
    wl_display_flush(FDisplay);
    pollfd fd{wl_display_get_fd(FDisplay), POLLIN, 0};
    const int timeout = static_cast<int>(std::max<TMicros>(1, wait / 1000));
    if (poll(&fd, 1, timeout) > 0)
        wl_display_read_events(FDisplay);
    else
        wl_display_cancel_read(FDisplay);
    wl_display_dispatch_queue_pending(FDisplay, FQueue);
}

TSdlWaylandPresenter::TBuffer* TSdlWaylandPresenter::Acquire(int width, int height) {
    Dispatch(0);
    const TMicros deadline = Clock() + releaseWait;
    for (;;) {
        // Buffers of an old size go once the compositor has let them go.
        auto old = std::find_if(FBuffers.begin(), FBuffers.end(), [&](const auto& b) {
            return !b->Busy && (b->Width != width || b->Height != height);
        });
        if (old != FBuffers.end()) {
            Destroy(**old);
            FBuffers.erase(old);
            continue;
        }
        for (auto& buffer : FBuffers)
            if (!buffer->Busy) return buffer.get();
        if (FBuffers.size() < maxBuffers) return Create(width, height);
        const TMicros now = Clock();
        if (now >= deadline || Lost()) return nullptr;
        Dispatch(deadline - now);
    }
}

void TSdlWaylandPresenter::Remember(std::vector<TRect>& list, const TRect& r) {
    if (list.size() < maxRects) {
        list.push_back(r);
        return;
    }
    TRect all = r;
    for (const TRect& each : list)
        all = Union(all, each);
    list.clear();
    list.push_back(all);
}

void TSdlWaylandPresenter::Fill(TBuffer& buffer, const TPixelView& surface) {
    const TRect area(0, 0, std::min(buffer.Width, surface.Width),
                     std::min(buffer.Height, surface.Height));
    // The unused top byte goes out opaque: compositors keep it, and screenshots of the window
    // would be transparent.
    auto copy = [&](const TRect& r) {
        for (int y = r.Top; y < r.Bottom; ++y)
            rows::OpaqueRow(buffer.Pixels + static_cast<size_t>(y) * buffer.Width + r.Left,
                            surface.Row(y) + r.Left, static_cast<size_t>(r.Width()));
    };
    if (buffer.Whole) {
        // A new buffer: the surface where it reaches, black beyond it.
        std::fill_n(buffer.Pixels, buffer.Bytes / sizeof(TPixel), 0xFF000000u);
        if (!area.IsEmpty()) copy(area);
        buffer.Whole = false;
    } else {
        for (const TRect& r : buffer.Stale)
            if (const TRect clipped = Intersect(r, area); !clipped.IsEmpty()) copy(clipped);
    }
    buffer.Stale.clear();
}

void TSdlWaylandPresenter::Show(TBuffer& buffer, bool whole) {
    wl_surface_attach(FSurface, buffer.Handle, 0, 0);
    // Damage in buffer pixels needs version 4 of the surface; before it, all of it is damaged.
    const bool inPixels = wl_proxy_get_version(reinterpret_cast<wl_proxy*>(FSurface)) >=
                          WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION;
    if (whole || FWholeDamage || !inPixels) {
        if (inPixels)
            wl_surface_damage_buffer(FSurface, 0, 0, INT32_MAX, INT32_MAX);
        else
            wl_surface_damage(FSurface, 0, 0, INT32_MAX, INT32_MAX);
    } else {
        for (const TRect& r : FDamage)
            wl_surface_damage_buffer(FSurface, r.Left, r.Top, r.Width(), r.Height());
    }
    wl_surface_commit(FSurface);
    // A full socket sends the rest on the next flush, which the display waiter makes.
    wl_display_flush(FDisplay);
    buffer.Busy = true;
    FShown = &buffer;
    FDamage.clear();
    FWholeDamage = false;
}

void TSdlWaylandPresenter::Present(const TPixelView& surface, const TRect* rects, int count) {
    if (Lost()) return;
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(FWindow, &width, &height);
    if (width <= 0 || height <= 0) return;
    const TRect area(0, 0, width, height);
    for (int i = 0; i < count; ++i) {
        const TRect r = Intersect(rects[i], area);
        if (r.IsEmpty()) continue;
        Remember(FDamage, r);
        for (auto& buffer : FBuffers)
            if (!buffer->Whole) Remember(buffer->Stale, r);
    }
    if (FDamage.empty() && !FWholeDamage) return;
    TBuffer* buffer = Acquire(width, height);
    // None given back in time: what changed waits in the damage for the next present.
    if (!buffer) return;
    if (!FShown || FShown->Width != width || FShown->Height != height) FWholeDamage = true;
    Fill(*buffer, surface);
    if (!Visible()) {
        // A buffer on a hidden window's surface would map it again: it waits for the show.
        FShown = buffer;
        FWholeDamage = true;
        return;
    }
    Show(*buffer, false);
}

void TSdlWaylandPresenter::Redraw() {
    if (Lost() || !FShown || !Visible()) return;
    Show(*FShown, true);
}

TPixelView TSdlWaylandPresenter::ShownPixels() const {
    if (!FShown) return {};
    return TPixelView{FShown->Pixels, FShown->Width, FShown->Height, FShown->Width};
}

bool TSdlWaylandPresenter::Visible() const {
    return (SDL_GetWindowFlags(FWindow) & SDL_WINDOW_SHOWN) != 0;
}

} // namespace vcl
