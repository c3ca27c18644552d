// A frame of each mixing effect at 1920 x 1080 through the engine, beside memcpy of such a
// frame: from scratch (TBuffer::Fresh, every pixel written) and into the buffer that holds the
// frame before (TBuffer::Kept), stepping through 60 frames from 0 to 1 as a player would. Each
// iteration renders the next frame. x_memcpy is the frame's mean time over that of memcpy of
// the frame, timed in batches between the frames' batches, so that the ratio holds however the
// machine's load changes during the run. Run: ombrix_bench --benchmark_filter=Mix

#include "VersusMemcpy.h"
#include "transitions/Transitions.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace ombrix::transitions;

constexpr int Width = 1920, Height = 1080, Steps = 60;
constexpr size_t FrameBytes = size_t(Width) * Height * 4;

struct TFrames {
    std::vector<uint32_t> From = std::vector<uint32_t>(FrameBytes / 4);
    std::vector<uint32_t> To = std::vector<uint32_t>(FrameBytes / 4);
    std::vector<uint32_t> Out = std::vector<uint32_t>(FrameBytes / 4);
    TFrames() {
        for (size_t i = 0; i < From.size(); ++i) {
            From[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
            To[i] = 0xFF000000u | uint32_t(i * 40503u);
        }
    }
    static TConstPixelView View(const std::vector<uint32_t>& p) {
        return {reinterpret_cast<const uint8_t*>(p.data()), Width, Height, Width * 4};
    }
    TPixelView OutView() {
        return {reinterpret_cast<uint8_t*>(Out.data()), Width, Height, Width * 4};
    }
    void Copy() {
        std::memcpy(Out.data(), From.data(), FrameBytes);
        benchmark::ClobberMemory();
    }
};

void BM_MixMemcpy(benchmark::State& state) {
    TFrames frames;
    for (auto _ : state)
        frames.Copy();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FrameBytes));
}

void BM_MixFrame(benchmark::State& state, TEffect effect, TBuffer buffer) {
    TFrames frames;
    TTransition transition(effect, Width, Height);
    const TConstPixelView from = TFrames::View(frames.From), to = TFrames::View(frames.To);
    const TPixelView out = frames.OutView();
    transition.Render(0, from, to, out);
    ombrix::bench::TimeVersusMemcpy(
        state, [&] { frames.Copy(); },
        [&](long n) {
            const double progress = (n % Steps + 1) % Steps / double(Steps - 1);
            transition.Render(progress, from, to, out, buffer);
        },
        // The copies overwrote the kept frame: the one the transition rendered last.
        [&](long n) { transition.Render(n % Steps / double(Steps - 1), from, to, out); });
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FrameBytes));
}

struct TRegistered {
    TRegistered() {
        benchmark::RegisterBenchmark("Mix/memcpy", BM_MixMemcpy)->Unit(benchmark::kMillisecond);
        for (int e = EffectCount; e < AllEffectCount; ++e)
            for (TBuffer buffer : {TBuffer::Fresh, TBuffer::Kept}) {
                const auto effect = static_cast<TEffect>(e);
                const std::string name = "Mix/" + std::string(EffectName(effect)) +
                                         (buffer == TBuffer::Kept ? "/kept" : "/fresh");
                benchmark::RegisterBenchmark(
                    name.c_str(),
                    [effect, buffer](benchmark::State& s) { BM_MixFrame(s, effect, buffer); })
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
            }
    }
} registered;

} // namespace
