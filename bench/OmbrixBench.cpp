// One tick of TOmbrix's drawing routines on a 1024 x 768 picture, beside memcpy of that
// picture. The frame is held still (rate 0 once the wanted progress is reached), so every
// iteration draws the same frame. x_memcpy is the tick's time over memcpy's time, measured in
// the same run; bytes_per_second counts the picture's bytes for each, so the two compare.
// Run: ombrix_bench --benchmark_filter=Ombrix

#include "effects/Ombrix.h"
#include "vcl/app/Application.h"
#include "vcl/app/Timer.h"
#include "vcl/controls/Panel.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/screen/HeadlessScreen.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using ombrix::TEffect;
using ombrix::TOmbrix;

constexpr int PictureWidth = 1024, PictureHeight = 768;
constexpr size_t PictureBytes = size_t(PictureWidth) * PictureHeight * sizeof(vcl::TPixel);

using Clock = std::chrono::steady_clock;

// The best of a few timed copies: the yardstick every tick is compared with.
double MemcpySeconds() {
    static const double seconds = [] {
        std::vector<vcl::TPixel> from(PictureBytes / 4, 0x123456), to(PictureBytes / 4);
        double best = 1e9;
        for (int i = 0; i < 200; ++i) {
            const auto t0 = Clock::now();
            std::memcpy(to.data(), from.data(), PictureBytes);
            benchmark::ClobberMemory();
            best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
        }
        return best;
    }();
    return seconds;
}

void Report(benchmark::State& state, Clock::duration elapsed) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PictureBytes));
    const double perIteration =
        std::chrono::duration<double>(elapsed).count() / static_cast<double>(state.iterations());
    state.counters["x_memcpy"] = perIteration / MemcpySeconds();
}

void BM_Memcpy(benchmark::State& state) {
    std::vector<vcl::TPixel> from(PictureBytes / 4, 0x123456), to(PictureBytes / 4);
    const auto t0 = Clock::now();
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), PictureBytes);
        benchmark::ClobberMemory();
    }
    Report(state, Clock::now() - t0);
}

// A form of the picture's size with a panel and a loaded TOmbrix, as the demonstration has.
struct Stage {
    Stage() {
        auto screen = std::make_unique<vcl::THeadlessScreen>();
        app = std::make_unique<vcl::TApplication>(std::move(screen));
        form = new vcl::TForm(app.get());
        form->SetClientSize(PictureWidth, PictureHeight);
        auto* panel = new vcl::TPanel(form);
        panel->SetParent(form);
        panel->SetBounds(0, 0, PictureWidth, PictureHeight);
        panel->SetBevelOuter(vcl::bvNone);
        ombrix = new TOmbrix(form);
        ombrix->BeginLoading();
        ombrix->SetName("Ombrix1");
        ombrix->SetParent(panel);
        ombrix->Loaded();
        form->Show();
        app->ProcessMessages();

        vcl::TBitmap picture(PictureWidth, PictureHeight);
        for (int y = 0; y < PictureHeight; ++y)
            for (int x = 0; x < PictureWidth; ++x)
                picture.ScanLine(y)[x] = static_cast<vcl::TPixel>((x * 7) ^ (y * 131));
        const std::vector<uint8_t> bytes = picture.SaveToBytes();
        const auto path = std::filesystem::temp_directory_path() /
                          ("ombrix-bench-" + std::to_string(getpid()) + ".bmp");
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
        ombrix->LoadPicture(path.string());
        std::filesystem::remove(path);
    }

    void Tick() { ombrix->Timer()->Tick(); }

    std::unique_ptr<vcl::TApplication> app;
    vcl::TForm* form = nullptr;
    TOmbrix* ombrix = nullptr;
};

bool Shrinks(TEffect e) {
    return e == TEffect::HideImplode || e == TEffect::HideZoomIn || e == TEffect::HideZoomOut;
}

// Ticks of one effect with its frame held at the given percentage.
void BM_OmbrixTick(benchmark::State& state, TEffect effect, int percent) {
    Stage stage;
    TOmbrix& o = *stage.ombrix;
    o.SetEffect(effect);
    // The first step lands on the percentage; the next tick draws that frame with rate 0.
    o.SetEffectRate(Shrinks(effect) ? 100 - percent : percent);
    o.Execute();
    stage.Tick();
    o.SetEffectRate(0);
    stage.Tick();
    if (effect != TEffect::None && o.Progress() != percent) {
        state.SkipWithError("the frame did not reach its percentage");
        return;
    }
    const auto t0 = Clock::now();
    for (auto _ : state) {
        stage.Tick();
        benchmark::ClobberMemory();
    }
    Report(state, Clock::now() - t0);
}

struct Registered {
    Registered() {
        benchmark::RegisterBenchmark("Ombrix/memcpy", BM_Memcpy)->Unit(benchmark::kMicrosecond);
        for (int e = 0; e < ombrix::EffectCount; ++e) {
            const auto effect = static_cast<TEffect>(e);
            const std::string name(ombrix::EffectName(effect));
            // The whole frame, the largest copy; the scaling variants also half way.
            for (int percent : {100, 50}) {
                const bool scales = name.find("Zoom") != std::string::npos ||
                                    name.find("Slide") != std::string::npos ||
                                    name.find("Stretch") != std::string::npos;
                if (percent == 50 && !scales) continue;
                benchmark::RegisterBenchmark(
                    ("Ombrix/" + name + "/" + std::to_string(percent)).c_str(),
                    [effect, percent](benchmark::State& s) { BM_OmbrixTick(s, effect, percent); })
                    ->Unit(benchmark::kMicrosecond);
            }
        }
    }
} registered;

} // namespace
