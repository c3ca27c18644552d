// The engine's composition of every effect at 1920 x 1080 beside memcpy of a frame: each
// iteration renders the next of the effect's frames (rate 5), written whole (Fresh) or into the
// buffer that holds the frame before (Kept), so that the mean covers every frame of the
// transition. x_memcpy is that mean over the mean time of memcpy of a frame (from either
// picture by turns), timed in batches between the renders' batches; bytes_per_second counts a
// frame's bytes for both.
// Run: ombrix_bench --benchmark_filter=Transitions

#include "VersusMemcpy.h"
#include "transitions/Transitions.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

namespace tr = ombrix::transitions;

constexpr int Width = 1920, Height = 1080;
constexpr size_t FrameBytes = size_t(Width) * Height * 4;

// Page-aligned, as large allocations usually are, so that every run sees the buffers at the
// same distances modulo 4 KiB (copies between buffers 1 to 63 bytes apart run slower).
struct Frame {
    struct TFree {
        void operator()(uint32_t* p) const { std::free(p); }
    };
    std::unique_ptr<uint32_t[], TFree> Pixels{
        static_cast<uint32_t*>(std::aligned_alloc(4096, FrameBytes))};
    uint32_t& At(int x, int y) { return Pixels[size_t(y) * Width + x]; }
    tr::TPixelView View() {
        return tr::TPixelView{reinterpret_cast<uint8_t*>(Pixels.get()), Width, Height, Width * 4};
    }
};

// Two pictures whose every pixel differs, and the yardstick's source and target.
struct Pictures {
    Frame From, To, Out, Copy;
    Pictures() {
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                From.At(x, y) = 0xFF000000u | (uint32_t(x * 7) ^ uint32_t(y * 131));
                To.At(x, y) = 0xFF000000u | uint32_t(x * 13 + y * 3);
            }
    }
    // A frame of one picture or the other, by turns, so that the yardstick touches as many
    // pixels as a render that reads from both.
    void Memcpy() {
        std::memcpy(Copy.Pixels.get(), (FromNext ? From : To).Pixels.get(), FrameBytes);
        FromNext = !FromNext;
        benchmark::ClobberMemory();
    }
    bool FromNext = true;
};

void BM_TransitionsMemcpy(benchmark::State& state) {
    Pictures p;
    for (auto _ : state)
        p.Memcpy();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FrameBytes));
}

void BM_TransitionsCompose(benchmark::State& state, tr::TEffect effect, tr::TBuffer buffer) {
    Pictures p;
    tr::TTransition transition(effect, Width, Height, 5);
    const int frames = transition.FrameCount();
    transition.RenderFrame(frames - 1, p.From.View(), p.To.View(), p.Out.View());
    ombrix::bench::TimeVersusMemcpy(
        state, [&] { p.Memcpy(); },
        [&](long n) {
            const int frame = static_cast<int>(n % frames);
            transition.RenderFrame(frame, p.From.View(), p.To.View(), p.Out.View(),
                                   frame == 0 ? tr::TBuffer::Fresh : buffer);
        });
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FrameBytes));
}

struct Registered {
    Registered() {
        benchmark::RegisterBenchmark("Transitions/memcpy", BM_TransitionsMemcpy)
            ->Unit(benchmark::kMicrosecond);
        for (int e = 0; e < tr::EffectCount; ++e) {
            const auto effect = static_cast<tr::TEffect>(e);
            for (tr::TBuffer buffer : {tr::TBuffer::Fresh, tr::TBuffer::Kept}) {
                const std::string name = "Transitions/" + std::string(tr::EffectName(effect)) +
                                         (buffer == tr::TBuffer::Fresh ? "/fresh" : "/kept");
                benchmark::RegisterBenchmark(
                    name.c_str(),
                    [=](benchmark::State& s) { BM_TransitionsCompose(s, effect, buffer); })
                    ->UseManualTime()
                    ->Unit(benchmark::kMicrosecond);
            }
        }
    }
} registered;

} // namespace
