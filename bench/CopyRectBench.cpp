// CopyRect against the anchors on the same rectangles, in one run: memcpy of the same bytes
// (unscaled), pixman's nearest-filter composite and SDL2's SDL_BlitScaled (scaled).
// Throughput counts destination bytes; compare the bytes_per_second columns.

#include "vcl/graphics/Bitmap.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <memory>
#include <vector>

using namespace vcl;

namespace {

struct Case {
    int Side;    // 0: 1024 x 768, 1: 4096 x 3072
    int Kind;    // 0 unscaled, 1 half, 2 double, 3 one-pixel strip to full width
};

struct Setup {
    int W, H;
    TRect Src, Dst;
};

Setup Make(const benchmark::State& state) {
    const int w = state.range(0) == 0 ? 1024 : 4096, h = state.range(0) == 0 ? 768 : 3072;
    switch (state.range(1)) {
    case 1: return {w, h, TRect(0, 0, w, h), TRect(0, 0, w / 2, h / 2)};
    case 2: return {w, h, TRect(0, 0, w / 2, h / 2), TRect(0, 0, w, h)};
    case 3: return {w, h, TRect(w / 3, 0, w / 3 + 1, h), TRect(0, 0, w, h)};
    default: return {w, h, TRect(0, 0, w, h), TRect(0, 0, w, h)};
    }
}

void Label(benchmark::State& state, const Setup& s) {
    static const char* kinds[] = {"unscaled", "half", "double", "strip"};
    state.SetLabel(std::string(kinds[state.range(1)]) + " " + std::to_string(s.W) + "x" +
                   std::to_string(s.H));
    state.SetBytesProcessed(state.iterations() * int64_t(s.Dst.Width()) * s.Dst.Height() * 4);
}

void Fill(TBitmap& b) {
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) b.ScanLine(y)[x] = (x * 2654435761u) ^ (y * 40503u);
}

void BM_CopyRect(benchmark::State& state) {
    Setup s = Make(state);
    TBitmap src(s.W, s.H), dst(s.W, s.H);
    Fill(src);
    for (auto _ : state) {
        dst.Canvas().CopyRect(s.Dst, src.Canvas(), s.Src);
        benchmark::DoNotOptimize(dst.ScanLine(0));
    }
    Label(state, s);
}

void BM_Memcpy(benchmark::State& state) {
    Setup s = Make(state);
    const size_t bytes = size_t(s.Dst.Width()) * s.Dst.Height() * 4;
    std::vector<uint8_t> a(bytes, 1), b(bytes);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), bytes);
        benchmark::DoNotOptimize(b.data());
    }
    Label(state, s);
}

void BM_Pixman(benchmark::State& state) {
    Setup s = Make(state);
    TBitmap src(s.W, s.H), dst(s.W, s.H);
    Fill(src);
    pixman_image_t* ps = pixman_image_create_bits(PIXMAN_x8r8g8b8, s.W, s.H,
                                                  reinterpret_cast<uint32_t*>(src.ScanLine(0)), s.W * 4);
    pixman_image_t* pd = pixman_image_create_bits(PIXMAN_x8r8g8b8, s.W, s.H,
                                                  reinterpret_cast<uint32_t*>(dst.ScanLine(0)), s.W * 4);
    // Destination pixel (x, y) samples the source at scale * (x, y) + the source's corner.
    pixman_transform_t t;
    pixman_transform_init_scale(&t, pixman_int_to_fixed(s.Src.Width()) / s.Dst.Width(),
                                pixman_int_to_fixed(s.Src.Height()) / s.Dst.Height());
    t.matrix[0][2] = pixman_int_to_fixed(s.Src.Left);
    t.matrix[1][2] = pixman_int_to_fixed(s.Src.Top);
    pixman_image_set_transform(ps, &t);
    pixman_image_set_filter(ps, PIXMAN_FILTER_NEAREST, nullptr, 0);
    const int sx = 0, sy = 0;
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, ps, nullptr, pd, sx, sy, 0, 0, s.Dst.Left,
                                 s.Dst.Top, s.Dst.Width(), s.Dst.Height());
        benchmark::DoNotOptimize(dst.ScanLine(0));
    }
    pixman_image_unref(ps);
    pixman_image_unref(pd);
    Label(state, s);
}

void BM_SdlBlitScaled(benchmark::State& state) {
    Setup s = Make(state);
    TBitmap src(s.W, s.H), dst(s.W, s.H);
    Fill(src);
    SDL_Surface* ss = SDL_CreateRGBSurfaceWithFormatFrom(src.ScanLine(0), s.W, s.H, 32, s.W * 4,
                                                         SDL_PIXELFORMAT_RGB888);
    SDL_Surface* ds = SDL_CreateRGBSurfaceWithFormatFrom(dst.ScanLine(0), s.W, s.H, 32, s.W * 4,
                                                         SDL_PIXELFORMAT_RGB888);
    SDL_Rect sr{s.Src.Left, s.Src.Top, s.Src.Width(), s.Src.Height()};
    SDL_Rect dr{s.Dst.Left, s.Dst.Top, s.Dst.Width(), s.Dst.Height()};
    for (auto _ : state) {
        SDL_Rect d = dr;
        SDL_BlitScaled(ss, &sr, ds, &d);
        benchmark::DoNotOptimize(dst.ScanLine(0));
    }
    SDL_FreeSurface(ss);
    SDL_FreeSurface(ds);
    Label(state, s);
}

void Cases(benchmark::internal::Benchmark* b) {
    for (int side : {0, 1})
        for (int kind : {0, 1, 2, 3}) b->Args({side, kind});
    b->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(BM_CopyRect)->Apply(Cases);
BENCHMARK(BM_Memcpy)->Apply(Cases);
BENCHMARK(BM_Pixman)->Apply(Cases);
BENCHMARK(BM_SdlBlitScaled)->Apply(Cases);
