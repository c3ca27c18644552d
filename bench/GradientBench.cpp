// A full-screen gradient of 255 bands against its anchors: one plain fill of a bitmap of the
// same size, and that fill plus one copy of it to another. The drawing, which writes each
// pixel of the control once, should stay within 1.3 x the plain fill in both directions.
// GradientVersus draws both ways and fills in turn and reports the ratios.

#include "gradient/GradientFill.h"
#include "vcl/app/HeadlessSession.h"
#include "vcl/controls/PaintBox.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Bitmap.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr int Width = 1920, Height = 1080, Bands = 255;

// Paint is what the platform calls on a repaint; the benchmark calls it directly.
class TBenchGradientFill : public ombrix::TGradientFill {
public:
    using TGradientFill::TGradientFill;
    void PaintNow() { Paint(); }
};

// Bitmap to bitmap. Two bitmaps made one after the other have rows 16 bytes past a multiple of
// 4 KiB apart, which slows the row copy several times on some machines (rep movsb); the anchor
// after this one copies to the form's surface, as the gradient does.
void GradientAnchorFillAndCopy(benchmark::State& state) {
    vcl::TBitmap source(Width, Height), target(Width, Height);
    vcl::TColor colour = 0;
    for (auto _ : state) {
        source.Canvas().Brush().Color = colour++ & 0xFFFFFF;
        source.Canvas().FillRect(vcl::TRect(0, 0, Width, Height));
        target.Canvas().Draw(0, 0, source);
        benchmark::DoNotOptimize(target.ScanLine(Height - 1));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Width * Height);
}
BENCHMARK(GradientAnchorFillAndCopy)->Unit(benchmark::kMillisecond);

// A shown borderless form of the gradient's size on a headless screen.
vcl::TForm* MakeForm(vcl::TApplication& app) {
    auto* form = new vcl::TForm(&app);
    form->SetBorderStyle(vcl::bsNone);
    form->SetClientSize(Width, Height);
    form->Show();
    app.ProcessMessages();
    return form;
}

// A paint box over the whole form, through whose canvas the anchor copies.
vcl::TPaintBox* MakeBox(vcl::TForm* form) {
    auto* box = new vcl::TPaintBox(form);
    box->SetParent(form);
    box->SetBounds(0, 0, Width, Height);
    return box;
}

// The demonstration's gradient, teal to grey in 255 bands, over the whole form.
TBenchGradientFill* MakeFill(vcl::TForm* form) {
    auto* fill = new TBenchGradientFill(form);
    fill->SetParent(form);
    fill->SetBounds(0, 0, Width, Height);
    fill->SetNumberOfColors(Bands);
    fill->SetBeginColor(vcl::clTeal);
    fill->SetEndColor(vcl::clGray);
    return fill;
}

// The same anchor with the copy going where the gradient draws: through a control's canvas
// to the form's surface.
void GradientAnchorFillAndCopyToForm(benchmark::State& state) {
    vcl::THeadlessSession session;
    vcl::TApplication& app = *session.App;
    vcl::TForm* form = MakeForm(app);
    vcl::TPaintBox* box = MakeBox(form);
    app.ProcessMessages();
    vcl::TBitmap source(Width, Height);
    vcl::TColor colour = 0;
    for (auto _ : state) {
        source.Canvas().Brush().Color = colour++ & 0xFFFFFF;
        source.Canvas().FillRect(vcl::TRect(0, 0, Width, Height));
        box->Canvas().Draw(0, 0, source);
        benchmark::DoNotOptimize(form->SurfaceView().Row(Height - 1));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Width * Height);
}
BENCHMARK(GradientAnchorFillAndCopyToForm)->Unit(benchmark::kMillisecond);

void GradientDraw(benchmark::State& state, ombrix::TFillDirection direction) {
    vcl::THeadlessSession session;
    vcl::TApplication& app = *session.App;
    vcl::TForm* form = MakeForm(app);
    TBenchGradientFill* fill = MakeFill(form);
    fill->SetFillDirection(direction);
    app.ProcessMessages();
    if (form->SurfaceView().Width < Width || form->SurfaceView().Height < Height) {
        state.SkipWithError("form surface smaller than the gradient");
        return;
    }
    for (auto _ : state) {
        fill->PaintNow();
        benchmark::DoNotOptimize(form->SurfaceView().Row(Height - 1));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Width * Height);
}
BENCHMARK_CAPTURE(GradientDraw, TopToBottom, ombrix::fdTopToBottom)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GradientDraw, LeftToRight, ombrix::fdLeftToRight)->Unit(benchmark::kMillisecond);

void GradientAnchorFill(benchmark::State& state) {
    vcl::TBitmap target(Width, Height);
    vcl::TColor colour = 0;
    for (auto _ : state) {
        target.Canvas().Brush().Color = colour++ & 0xFFFFFF;
        target.Canvas().FillRect(vcl::TRect(0, 0, Width, Height));
        benchmark::DoNotOptimize(target.ScanLine(Height - 1));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Width * Height);
}
BENCHMARK(GradientAnchorFill)->Unit(benchmark::kMillisecond);

// The plain fill, the fill and copy to the form, and the gradient in both directions, in turn
// in batches (each after an untimed warm-up), so that the ratios hold however the machine's
// load changes: x_fill is a drawing's mean time over the plain fill's, x_fill_and_copy over
// the fill and copy's.
void GradientVersus(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    vcl::THeadlessSession session;
    vcl::TApplication& app = *session.App;
    vcl::TForm* form = MakeForm(app);
    vcl::TPaintBox* box = MakeBox(form);
    TBenchGradientFill* fill = MakeFill(form);
    app.ProcessMessages();
    vcl::TBitmap plain(Width, Height);
    vcl::TColor colour = 0;
    auto run = [&](int which) {
        switch (which) {
        case 0:
            plain.Canvas().Brush().Color = colour++ & 0xFFFFFF;
            plain.Canvas().FillRect(vcl::TRect(0, 0, Width, Height));
            break;
        case 1:
            plain.Canvas().Brush().Color = colour++ & 0xFFFFFF;
            plain.Canvas().FillRect(vcl::TRect(0, 0, Width, Height));
            box->Canvas().Draw(0, 0, plain);
            break;
        case 2:
            fill->SetFillDirection(ombrix::fdTopToBottom);
            fill->PaintNow();
            break;
        default:
            fill->SetFillDirection(ombrix::fdLeftToRight);
            fill->PaintNow();
        }
        benchmark::DoNotOptimize(form->SurfaceView().Row(Height - 1));
        benchmark::ClobberMemory();
    };
    constexpr int Batch = 4;
    double seconds[4] = {};
    for (auto _ : state) {
        for (int which = 0; which < 4; ++which) {
            run(which);
            const auto t0 = Clock::now();
            for (int i = 0; i < Batch; ++i)
                run(which);
            seconds[which] += std::chrono::duration<double>(Clock::now() - t0).count();
        }
    }
    const double runs = static_cast<double>(state.iterations()) * Batch;
    state.counters["ms_fill"] = 1e3 * seconds[0] / runs;
    state.counters["ms_fill_and_copy"] = 1e3 * seconds[1] / runs;
    state.counters["ms_top_to_bottom"] = 1e3 * seconds[2] / runs;
    state.counters["ms_left_to_right"] = 1e3 * seconds[3] / runs;
    state.counters["x_fill_top_to_bottom"] = seconds[2] / seconds[0];
    state.counters["x_fill_left_to_right"] = seconds[3] / seconds[0];
    state.counters["x_fill_and_copy_top_to_bottom"] = seconds[2] / seconds[1];
    state.counters["x_fill_and_copy_left_to_right"] = seconds[3] / seconds[1];
}
BENCHMARK(GradientVersus)->Unit(benchmark::kMillisecond);

} // namespace
