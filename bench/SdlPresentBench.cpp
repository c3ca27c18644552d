// What presenting costs on the SDL screen: a 1024 x 768 window with a 50 x 50 rectangle changed
// per frame, and the whole window for comparison, through the window's framebuffer and through a
// streaming texture. Each frame ends with a round trip to the display server, so that the time
// includes the server's work. BM_SdlPresentArea changes areas from 50 x 50 to the whole window in
// windows of the demo's size, 1024 x 768 and 1920 x 1080 (framebuffer path): the cost should
// follow the area, not the window. Needs a display (e.g. Xvfb); skipped without one.

#include "vcl/sdl/SdlScreen.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace vcl;

namespace {

constexpr int kWidth = 1024, kHeight = 768;

void PresentFrames(benchmark::State& state, TSdlScreen::TPresentPath path, int windowWidth = kWidth,
                   int windowHeight = kHeight) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    std::unique_ptr<TSdlScreen> screen;
    try {
        TSdlScreenOptions options;
        options.PresentPath = path;
        options.SingleThreadedSoftwareRenderer = true; // as the demo draws
        screen = std::make_unique<TSdlScreen>(options);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    TWindowParams request;
    request.Title = "present";
    request.ClientWidth = windowWidth;
    request.ClientHeight = windowHeight;
    const int window = screen->CreateWindow(request);
    screen->ShowWindow(window, true);
    std::vector<TPixel> pixels(static_cast<size_t>(windowWidth) * windowHeight, 0x336699);
    const TPixelView view{pixels.data(), windowWidth, windowHeight, windowWidth};
    const TRect all(0, 0, windowWidth, windowHeight);
    screen->Present(window, view, &all, 1);
    if (SDL_Renderer* renderer = SDL_GetRenderer(screen->NativeWindow(window))) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer, &info) == 0) state.SetLabel(info.name);
    }

    TPixel colour = 0;
    int frame = 0;
    for (auto _ : state) {
        // A rectangle that wanders over the window, newly coloured each frame.
        const int x = (frame * 37) % (windowWidth - w + 1),
                  y = (frame * 23) % (windowHeight - h + 1);
        ++frame;
        colour += 0x010203;
        for (int row = y; row < y + h; ++row)
            std::fill_n(view.Row(row) + x, w, colour);
        const TRect changed = Bounds(x, y, w, h);
        screen->Present(window, view, &changed, 1);
        SDL_GetGlobalMouseState(nullptr, nullptr); // a round trip: the server has drawn it all
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["pixels"] = w * h;
    TInputEvent e;
    while (screen->PollEvent(e)) {
    }
    screen->DestroyWindow(window);
}

void BM_SdlPresentSurface(benchmark::State& state) {
    PresentFrames(state, TSdlScreen::TPresentPath::WindowSurface);
}
void BM_SdlPresentTexture(benchmark::State& state) {
    PresentFrames(state, TSdlScreen::TPresentPath::Texture);
}
void BM_SdlPresentArea(benchmark::State& state) {
    PresentFrames(state, TSdlScreen::TPresentPath::WindowSurface, static_cast<int>(state.range(2)),
                  static_cast<int>(state.range(3)));
}

void Areas(benchmark::internal::Benchmark* b) {
    const int windows[][2] = {{338, 372}, {1024, 768}, {1920, 1080}};
    const int areas[][2] = {{50, 50},   {100, 100},  {200, 200},
                            {338, 372}, {1024, 768}, {1920, 1080}};
    for (const auto& win : windows)
        for (const auto& area : areas)
            if (area[0] <= win[0] && area[1] <= win[1]) b->Args({area[0], area[1], win[0], win[1]});
    b->ArgNames({"w", "h", "window_w", "window_h"})->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(BM_SdlPresentSurface)
    ->Args({50, 50})
    ->Args({kWidth, kHeight})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SdlPresentTexture)
    ->Args({50, 50})
    ->Args({kWidth, kHeight})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SdlPresentArea)->Apply(Areas);
