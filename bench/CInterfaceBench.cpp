// A frame at 1920 x 1080 through the C interface: the engine's Crossfade by name beside a
// caller's own effect in each of its three forms (a mix asked pixel by pixel, a mask once a
// frame, a row writer), and memcpy of such a frame. Each iteration renders the next of 60
// frames from 0 to 1 into a fresh buffer. x_memcpy is the frame's mean time over that of
// memcpy of the frame, timed in batches between the frames' batches, so that the ratio holds
// however the machine's load changes during the run. Run: ombrix_bench
// --benchmark_filter=CInterface

#include "VersusMemcpy.h"
#include "ombrix/ombrix.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int Width = 1920, Height = 1080, Steps = 60;
constexpr size_t FrameBytes = size_t(Width) * Height * 4;

struct TPictures {
    std::vector<unsigned char> From = std::vector<unsigned char>(FrameBytes);
    std::vector<unsigned char> To = std::vector<unsigned char>(FrameBytes);
    std::vector<unsigned char> Out = std::vector<unsigned char>(FrameBytes);
    ombrix_image FromImage{From.data(), Width, Height, Width * 4};
    ombrix_image ToImage{To.data(), Width, Height, Width * 4};
    ombrix_image OutImage{Out.data(), Width, Height, Width * 4};
    TPictures() {
        for (size_t i = 0; i < FrameBytes; ++i) {
            From[i] = static_cast<unsigned char>(i * 2654435761u >> 24);
            To[i] = static_cast<unsigned char>(i * 40503u >> 8);
            if (i % 4 == 3) From[i] = To[i] = 255; // opaque, as photographs are
        }
    }
    void Copy() {
        std::memcpy(Out.data(), From.data(), FrameBytes);
        benchmark::ClobberMemory();
    }
};

// The three forms, each as plain as it can be: the progress everywhere, a wipe from the left,
// the rows of to.
double EvenMix(void*, int, int, double progress) {
    return progress;
}

void WipeMask(void*, double progress, unsigned char* mask, int width, int height, int stride) {
    const auto edge = static_cast<size_t>(progress * width);
    for (int y = 0; y < height; ++y)
        std::memset(mask + static_cast<size_t>(y) * stride, 255, edge);
}

void CopyRows(void*, double, int, int, int count, const unsigned char*, const unsigned char* to,
              unsigned char* out) {
    std::memcpy(out, to, static_cast<size_t>(count) * 4);
}

void BM_Frame(benchmark::State& state, const std::function<ombrix_transition*()>& make) {
    TPictures pictures;
    ombrix_transition* transition = make();
    if (!transition) {
        state.SkipWithError(ombrix_last_error());
        return;
    }
    ombrix::bench::TimeVersusMemcpy(
        state, [&] { pictures.Copy(); },
        [&](long n) {
            const double progress = (n % Steps + 1) % Steps / double(Steps - 1);
            ombrix_transition_render(transition, progress, &pictures.FromImage, &pictures.ToImage,
                                     &pictures.OutImage);
        });
    ombrix_transition_free(transition);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FrameBytes));
}

struct TRegistered {
    TRegistered() {
        const std::pair<const char*, std::function<ombrix_transition*()>> cases[] = {
            {"CInterface/Crossfade",
             [] { return ombrix_transition_new("Crossfade", Width, Height, 5); }},
            {"CInterface/CustomMix",
             [] { return ombrix_transition_new_custom_mix(EvenMix, nullptr, Width, Height, 5); }},
            {"CInterface/CustomMask",
             [] { return ombrix_transition_new_custom_mask(WipeMask, nullptr, Width, Height, 5); }},
            {"CInterface/CustomRows",
             [] { return ombrix_transition_new_custom_rows(CopyRows, nullptr, Width, Height, 5); }},
        };
        for (const auto& [name, make] : cases)
            benchmark::RegisterBenchmark(name,
                                         [make = make](benchmark::State& s) { BM_Frame(s, make); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    }
} registered;

} // namespace
