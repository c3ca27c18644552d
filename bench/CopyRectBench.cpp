// CopyRect against the anchors on the same rectangles, in one run: memcpy of the same bytes
// (unscaled), pixman's nearest-filter composite and SDL2's SDL_BlitScaled (scaled).
// Throughput counts destination bytes; compare the bytes_per_second columns. BM_CopyRectVersus
// runs all four in turn on the same bitmaps and reports the ratios themselves.

#include "vcl/graphics/Bitmap.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

using namespace vcl;

namespace {

struct Case {
    int Side; // 0: 1024 x 768, 1: 4096 x 3072
    int Kind; // 0 unscaled, 1 half, 2 double, 3 one-pixel strip to full width
};

struct Setup {
    int W, H;
    TRect Src, Dst;
};

Setup Make(const benchmark::State& state) {
    const int w = state.range(0) == 0 ? 1024 : 4096, h = state.range(0) == 0 ? 768 : 3072;
    switch (state.range(1)) {
    case 1:
        return {w, h, TRect(0, 0, w, h), TRect(0, 0, w / 2, h / 2)};
    case 2:
        return {w, h, TRect(0, 0, w / 2, h / 2), TRect(0, 0, w, h)};
    case 3:
        return {w, h, TRect(w / 3, 0, w / 3 + 1, h), TRect(0, 0, w, h)};
    default:
        return {w, h, TRect(0, 0, w, h), TRect(0, 0, w, h)};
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
        for (int x = 0; x < b.Width(); ++x)
            b.ScanLine(y)[x] = (x * 2654435761u) ^ (y * 40503u);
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
    pixman_image_t* ps = pixman_image_create_bits(
        PIXMAN_x8r8g8b8, s.W, s.H, reinterpret_cast<uint32_t*>(src.ScanLine(0)), s.W * 4);
    pixman_image_t* pd = pixman_image_create_bits(
        PIXMAN_x8r8g8b8, s.W, s.H, reinterpret_cast<uint32_t*>(dst.ScanLine(0)), s.W * 4);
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

// The anchors of one case on shared bitmaps: CopyRect, pixman and SDL read the same source
// and write the same destination; memcpy copies as many bytes from the one to the other.
struct Contenders {
    explicit Contenders(const Setup& s) : S(s), Src(s.W, s.H), Dst(s.W, s.H) {
        Fill(Src);
        PSrc = pixman_image_create_bits(PIXMAN_x8r8g8b8, s.W, s.H,
                                        reinterpret_cast<uint32_t*>(Src.ScanLine(0)), s.W * 4);
        PDst = pixman_image_create_bits(PIXMAN_x8r8g8b8, s.W, s.H,
                                        reinterpret_cast<uint32_t*>(Dst.ScanLine(0)), s.W * 4);
        pixman_transform_t t;
        pixman_transform_init_scale(&t, pixman_int_to_fixed(s.Src.Width()) / s.Dst.Width(),
                                    pixman_int_to_fixed(s.Src.Height()) / s.Dst.Height());
        t.matrix[0][2] = pixman_int_to_fixed(s.Src.Left);
        t.matrix[1][2] = pixman_int_to_fixed(s.Src.Top);
        pixman_image_set_transform(PSrc, &t);
        pixman_image_set_filter(PSrc, PIXMAN_FILTER_NEAREST, nullptr, 0);
        SSrc = SDL_CreateRGBSurfaceWithFormatFrom(Src.ScanLine(0), s.W, s.H, 32, s.W * 4,
                                                  SDL_PIXELFORMAT_RGB888);
        SDst = SDL_CreateRGBSurfaceWithFormatFrom(Dst.ScanLine(0), s.W, s.H, 32, s.W * 4,
                                                  SDL_PIXELFORMAT_RGB888);
    }
    ~Contenders() {
        pixman_image_unref(PSrc);
        pixman_image_unref(PDst);
        SDL_FreeSurface(SSrc);
        SDL_FreeSurface(SDst);
    }
    void Run(int which) {
        switch (which) {
        case 0:
            Dst.Canvas().CopyRect(S.Dst, Src.Canvas(), S.Src);
            break;
        case 1:
            std::memcpy(Dst.ScanLine(0), Src.ScanLine(0),
                        size_t(S.Dst.Width()) * S.Dst.Height() * 4);
            break;
        case 2:
            pixman_image_composite32(PIXMAN_OP_SRC, PSrc, nullptr, PDst, 0, 0, 0, 0, S.Dst.Left,
                                     S.Dst.Top, S.Dst.Width(), S.Dst.Height());
            break;
        default: {
            SDL_Rect sr{S.Src.Left, S.Src.Top, S.Src.Width(), S.Src.Height()};
            SDL_Rect dr{S.Dst.Left, S.Dst.Top, S.Dst.Width(), S.Dst.Height()};
            SDL_BlitScaled(SSrc, &sr, SDst, &dr);
        }
        }
        benchmark::DoNotOptimize(Dst.ScanLine(0));
        benchmark::ClobberMemory();
    }
    Setup S;
    TBitmap Src, Dst;
    pixman_image_t *PSrc, *PDst;
    SDL_Surface *SSrc, *SDst;
};

// Batches of each contender in turn, each batch after one untimed warm-up run, so that the
// ratios hold however the machine's load changes during the run. An iteration is one round of
// all four; us_copyrect and the others are their mean times. x_memcpy, x_pixman, x_sdl:
// CopyRect's throughput over theirs; x_best: over the faster of pixman and SDL.
void BM_CopyRectVersus(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Contenders c(Make(state));
    constexpr int Batch = 3;
    double seconds[4] = {};
    for (auto _ : state) {
        for (int which = 3; which >= 0; --which) {
            c.Run(which);
            const auto t0 = Clock::now();
            for (int i = 0; i < Batch; ++i)
                c.Run(which);
            seconds[which] += std::chrono::duration<double>(Clock::now() - t0).count();
        }
    }
    static const char* kinds[] = {"unscaled", "half", "double", "strip"};
    state.SetLabel(std::string(kinds[state.range(1)]) + " " + std::to_string(c.S.W) + "x" +
                   std::to_string(c.S.H));
    const double runs = static_cast<double>(state.iterations()) * Batch;
    static const char* names[] = {"us_copyrect", "us_memcpy", "us_pixman", "us_sdl"};
    for (int which = 0; which < 4; ++which)
        state.counters[names[which]] = 1e6 * seconds[which] / runs;
    state.counters["x_memcpy"] = seconds[1] / seconds[0];
    state.counters["x_pixman"] = seconds[2] / seconds[0];
    state.counters["x_sdl"] = seconds[3] / seconds[0];
    state.counters["x_best"] = std::min(seconds[2], seconds[3]) / seconds[0];
}

void Cases(benchmark::internal::Benchmark* b) {
    for (int side : {0, 1})
        for (int kind : {0, 1, 2, 3})
            b->Args({side, kind});
    b->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(BM_CopyRect)->Apply(Cases);
BENCHMARK(BM_Memcpy)->Apply(Cases);
BENCHMARK(BM_Pixman)->Apply(Cases);
BENCHMARK(BM_SdlBlitScaled)->Apply(Cases);
BENCHMARK(BM_CopyRectVersus)->Apply(Cases)->Unit(benchmark::kMillisecond);
