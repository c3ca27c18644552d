// A full-screen gradient of 255 bands against its anchor: one plain fill of a bitmap of the
// same size plus one copy of it to another. The drawing should stay within 2.5 x the anchor.

#include "gradient/GradientFill.h"
#include "vcl/app/Application.h"
#include "vcl/controls/PaintBox.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/screen/HeadlessScreen.h"

#include <benchmark/benchmark.h>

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

// The same anchor with the copy going where the gradient's goes: through a control's canvas
// to the form's surface.
void GradientAnchorFillAndCopyToForm(benchmark::State& state) {
    vcl::TApplication app(std::make_unique<vcl::THeadlessScreen>());
    vcl::TForm* form = MakeForm(app);
    auto* box = new vcl::TPaintBox(form);
    box->SetParent(form);
    box->SetBounds(0, 0, Width, Height);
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
    vcl::TApplication app(std::make_unique<vcl::THeadlessScreen>());
    vcl::TForm* form = MakeForm(app);
    auto* fill = new TBenchGradientFill(form);
    fill->SetParent(form);
    fill->SetBounds(0, 0, Width, Height);
    fill->SetNumberOfColors(Bands);
    fill->SetBeginColor(vcl::clTeal);
    fill->SetEndColor(vcl::clGray);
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

} // namespace
