// A frame of each mixing transition at 1920 x 1080, beside memcpy of such a frame. Each
// iteration renders the next of 16 progress values strictly between 0 and 1, into the same
// buffer. x_memcpy is the frame's mean time over that of memcpy of the frame, timed in
// batches between the frames' batches, so that the ratio holds however the machine's load
// changes during the run. Run: ombrix_bench --benchmark_filter=Mix

#include "transitions/MixEffects.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace ombrix::transitions;
using Clock = std::chrono::steady_clock;

constexpr int Width = 1920, Height = 1080;
constexpr size_t FrameBytes = size_t(Width) * Height * 4;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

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
    TMixTarget Target() {
        return {reinterpret_cast<const uint8_t*>(From.data()),
                Width * 4,
                reinterpret_cast<const uint8_t*>(To.data()),
                Width * 4,
                reinterpret_cast<uint8_t*>(Out.data()),
                Width * 4,
                Width,
                Height};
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

void BM_MixFrame(benchmark::State& state, int effect) {
    TFrames frames;
    auto mix = MakeMixEffect(effect);
    const TMixTarget target = frames.Target();
    mix->Render(target, 0.5); // its tables, once
    constexpr int Batch = 8;
    double frameSeconds = 0, copySeconds = 0;
    long copies = 0, n = 0;
    for (auto _ : state) {
        if (n % Batch == 0) {
            frames.Copy();
            const auto c0 = Clock::now();
            for (int i = 0; i < Batch; ++i)
                frames.Copy();
            copySeconds += Seconds(Clock::now() - c0);
            copies += Batch;
        }
        const double progress = (n++ % 16 + 0.5) / 16;
        const auto t0 = Clock::now();
        mix->Render(target, progress);
        benchmark::ClobberMemory();
        const double t = Seconds(Clock::now() - t0);
        frameSeconds += t;
        state.SetIterationTime(t);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FrameBytes));
    if (copies > 0 && n > 0) {
        state.counters["x_memcpy"] = (frameSeconds / n) / (copySeconds / copies);
        state.counters["ms_frame"] = frameSeconds / n * 1000;
    }
}

struct TRegistered {
    TRegistered() {
        benchmark::RegisterBenchmark("Mix/memcpy", BM_MixMemcpy)->Unit(benchmark::kMillisecond);
        const auto names = MixEffectNames();
        for (size_t i = 0; i < names.size(); ++i)
            benchmark::RegisterBenchmark(("Mix/" + std::string(names[i])).c_str(),
                                         [i](benchmark::State& s) { BM_MixFrame(s, int(i)); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    }
} registered;

} // namespace
