#pragma once
// A shown form on a headless screen with one gradient control on it, away from the form's
// corner, and readers of what the window shows and of what the form's surface holds now.

#include "gradient/GradientFill.h"
#include "support/HeadlessApp.h"
#include "vcl/forms/Form.h"

#include <gtest/gtest.h>

#include <memory>

namespace ombrix::testing {

// Counts the paints that reach the control.
class TCountingGradientFill : public TGradientFill {
public:
    using TGradientFill::TGradientFill;
    int Paints = 0;

protected:
    void Paint() override {
        ++Paints;
        TGradientFill::Paint();
    }
};

class GradientFillFixture : public ::testing::Test, protected HeadlessApp {
protected:
    static constexpr int FillLeft = 7, FillTop = 5;
    static constexpr int FormWidth = 320, FormHeight = 280;

    void SetUp() override {
        Form = new vcl::TForm(App.get());
        Form->SetClientSize(FormWidth, FormHeight);
        Fill = new TCountingGradientFill(Form);
        Fill->SetName("GradientFill1");
        Fill->SetLeft(FillLeft);
        Fill->SetTop(FillTop);
        Fill->SetParent(Form);
        Form->Show();
        App->ProcessMessages();
    }
    void TearDown() override { vcl::ResetSysColors(); }

    // Resizes the control and lets the repaint happen.
    void Place(int width, int height) {
        Fill->SetWidth(width);
        Fill->SetHeight(height);
        App->ProcessMessages();
    }
    // What the window shows at a point of the control, as a colour.
    vcl::TColor Shown(int x, int y) const {
        return vcl::PixelToColor(Screen->PixelAt(Form->WindowId(), FillLeft + x, FillTop + y));
    }
    // What the form's surface holds now, before any paint message.
    vcl::TPixel& Surface(int x, int y) {
        return Form->SurfaceView().Row(FillTop + y)[FillLeft + x];
    }

    vcl::TForm* Form = nullptr;
    TCountingGradientFill* Fill = nullptr;
};

constexpr vcl::TColor Rgb(int red, int green, int blue) {
    return blue * 65536 + green * 256 + red;
}

} // namespace ombrix::testing
