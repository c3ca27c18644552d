// One tick of TOmbrix's drawing routines on a 1024 x 768 picture, beside memcpy of that
// picture. The frame is held still (rate 0 once the wanted progress is reached), so every
// iteration draws the same frame. x_memcpy is the tick's mean time over that of memcpy of the
// picture, timed in batches between the ticks' batches; bytes_per_second counts the picture's
// bytes for the ticks and for Ombrix/memcpy alike, so the two compare.
// Run: ombrix_bench --benchmark_filter=Ombrix

#include "VersusMemcpy.h"
#include "effects/Ombrix.h"
#include "vcl/app/HeadlessSession.h"
#include "vcl/app/Timer.h"
#include "vcl/controls/Panel.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Bitmap.h"

#include <benchmark/benchmark.h>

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

// The yardstick: a picture's worth of pixels and a place to copy them to.
struct PictureCopy {
    std::vector<vcl::TPixel> From = std::vector<vcl::TPixel>(PictureBytes / 4, 0x123456);
    std::vector<vcl::TPixel> To = std::vector<vcl::TPixel>(PictureBytes / 4);
    void Run() {
        std::memcpy(To.data(), From.data(), PictureBytes);
        benchmark::ClobberMemory();
    }
};

void BM_Memcpy(benchmark::State& state) {
    PictureCopy copy;
    for (auto _ : state)
        copy.Run();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PictureBytes));
}

// A form with a panel and a loaded TOmbrix, as the demonstration has. Framed, the picture
// stands inside a larger window, so that every copy to the screen goes row by row; otherwise
// the window is the picture's size.
constexpr int FrameMargin = 64;

struct Stage : vcl::THeadlessSession {
    explicit Stage(bool framed) {
        const int margin = framed ? FrameMargin : 0;
        form = new vcl::TForm(App.get());
        form->SetClientSize(PictureWidth + 2 * margin, PictureHeight + 2 * margin);
        auto* panel = new vcl::TPanel(form);
        panel->SetParent(form);
        panel->SetBounds(0, 0, PictureWidth + 2 * margin, PictureHeight + 2 * margin);
        panel->SetBevelOuter(vcl::bvNone);
        ombrix = new TOmbrix(form);
        ombrix->BeginLoading();
        ombrix->SetName("Ombrix1");
        ombrix->SetParent(panel);
        ombrix->SetBounds(margin, margin, 105, 105);
        ombrix->Loaded();
        form->Show();
        App->ProcessMessages();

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

    vcl::TForm* form = nullptr;
    TOmbrix* ombrix = nullptr;
};

bool Shrinks(TEffect e) {
    return e == TEffect::HideImplode || e == TEffect::HideZoomIn || e == TEffect::HideZoomOut;
}

// Ticks of one effect with its frame held at the given percentage.
void BM_OmbrixTick(benchmark::State& state, TEffect effect, int percent, bool framed) {
    Stage stage(framed);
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
    // Only the ticks count as the benchmark's time; one untimed tick after each batch of
    // copies brings the picture back into the cache.
    PictureCopy copy;
    ombrix::bench::TimeVersusMemcpy(
        state, [&] { copy.Run(); }, [&](long) { stage.Tick(); }, [&](long) { stage.Tick(); });
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PictureBytes));
}

struct Registered {
    Registered() {
        benchmark::RegisterBenchmark("Ombrix/memcpy", BM_Memcpy)->Unit(benchmark::kMicrosecond);
        auto add = [](TEffect effect, int percent, bool framed) {
            const std::string name = "Ombrix/" + std::string(ombrix::EffectName(effect)) + "/" +
                                     std::to_string(percent) + (framed ? "/framed" : "");
            benchmark::RegisterBenchmark(
                name.c_str(),
                [=](benchmark::State& s) { BM_OmbrixTick(s, effect, percent, framed); })
                ->UseManualTime()
                ->Unit(benchmark::kMicrosecond);
        };
        for (int e = 0; e < ombrix::EffectCount; ++e) {
            const auto effect = static_cast<TEffect>(e);
            const std::string name(ombrix::EffectName(effect));
            const bool scales = name.find("Zoom") != std::string::npos ||
                                name.find("Slide") != std::string::npos ||
                                name.find("Stretch") != std::string::npos;
            // The whole frame, the largest copy; the scaling variants also half way, and the
            // unscaled ones also framed. HideImplode half way composes the picture and the
            // snapshot around it.
            add(effect, 100, false);
            if (scales) add(effect, 50, false);
            if (!scales) add(effect, 100, true);
            if (effect == TEffect::HideImplode) {
                add(effect, 50, false);
                add(effect, 50, true);
            }
        }
    }
} registered;

} // namespace
