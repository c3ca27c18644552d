// The main window's minimum size: there every caption fits its label, the buttons' glyphs and
// captions fit inside them and what the controls of the scroll bars' panel and the status
// panel draw keeps clear of each other, at 96 and at 192 pixels per inch.

#include "DemoFixture.h"

#include "elastic/Kalvane.h"
#include "vcl/graphics/Canvas.h"

namespace ombrix::testing {
namespace {

// Where a control draws: a label its caption, as its alignment places it; the others their
// bounds.
vcl::TRect Ink(TForm1& form, vcl::TControl& c, bool& clipped) {
    const vcl::TRect r = c.BoundsRect();
    clipped = false;
    auto* label = dynamic_cast<vcl::TLabel*>(&c);
    if (!label) return r;
    vcl::TCanvas& canvas = form.Canvas();
    canvas.Font().Assign(label->Font());
    const int w = canvas.TextWidth(label->Caption()), h = canvas.TextHeight(label->Caption());
    clipped = w > r.Width() || h > r.Height();
    const int left = label->Alignment() == vcl::taRightJustify ? r.Right - w
                     : label->Alignment() == vcl::taCenter     ? r.Left + (r.Width() - w) / 2
                                                               : r.Left;
    return vcl::TRect(left, r.Top, left + w, r.Top + h);
}

// What is clipped or overlaps in the panel of the scroll bars and in the status panel, or ""
// when nothing is.
std::string Clipped(TForm1& form) {
    std::string found;
    for (vcl::TWinControl* panel : {static_cast<vcl::TWinControl*>(form.Panel2),
                                    static_cast<vcl::TWinControl*>(form.Panel3)}) {
        std::vector<vcl::TRect> placed;
        for (int i = 0; i < panel->ControlCount(); ++i) {
            vcl::TControl* c = panel->Controls(i);
            bool clipped = false;
            const vcl::TRect ink = Ink(form, *c, clipped);
            if (clipped) found += c->Name() + " clips its caption; ";
            for (const vcl::TRect& other : placed)
                if (!Intersect(ink, other).IsEmpty()) found += c->Name() + " overlaps; ";
            placed.push_back(ink);
            if (auto* button = dynamic_cast<vcl::TBitBtn*>(c)) {
                const vcl::TBitBtn::TLayout layout = button->Layout();
                const vcl::TRect inside(1, 1, button->Width() - 1, button->Height() - 1);
                if (Intersect(layout.TextRect, inside) != layout.TextRect ||
                    layout.GlyphPos.X < 1 || layout.GlyphPos.Y < 1)
                    found += button->Name() + " clips its caption or glyph; ";
            }
        }
    }
    return found;
}

// A resolution, its minimum and a size to look at.
struct TMinimumCase {
    int Ppi, Width, Height;
    int AtWidth, AtHeight;
    bool Clips;
};

class MinimumSize : public DemoFixture, public ::testing::WithParamInterface<TMinimumCase> {
protected:
    MinimumSize() {
        PixelsPerInch = GetParam().Ppi;
        WorkArea = vcl::TRect(0, 0, 2560, 1600);
    }
};

// From the window as first shown (the elastic panel scales its children from their last
// bounds), sized once: at the minimum nothing is clipped; a few pixels below it, and at the
// minimum of earlier versions, the captions are.
TEST_P(MinimumSize, IsWhereNothingIsClipped) {
    const TMinimumCase& c = GetParam();
    ShowAndPlay();
    const auto& window = Env.Screen->Windows().at(Window());
    EXPECT_EQ(window.MinClientWidth, c.Width);
    EXPECT_EQ(window.MinClientHeight, c.Height);
    if (c.AtWidth != Form->ClientWidth() || c.AtHeight != Form->ClientHeight()) {
        Env.Screen->Resize(Window(), c.AtWidth, c.AtHeight);
        PlayOut();
    }
    EXPECT_EQ(Clipped(*Form) != "", c.Clips) << Clipped(*Form);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, MinimumSize,
                         ::testing::Values(TMinimumCase{96, 338, 372, 338, 372, false},
                                           TMinimumCase{96, 338, 372, 334, 400, true},
                                           TMinimumCase{96, 338, 372, 400, 368, true},
                                           TMinimumCase{96, 338, 372, 326, 350, true},
                                           TMinimumCase{192, 676, 744, 676, 744, false},
                                           TMinimumCase{192, 676, 744, 672, 800, true},
                                           TMinimumCase{192, 676, 744, 800, 740, true}),
                         [](const ::testing::TestParamInfo<TMinimumCase>& info) {
                             const TMinimumCase& c = info.param;
                             return "Ppi" + std::to_string(c.Ppi) + "At" +
                                    std::to_string(c.AtWidth) + "x" + std::to_string(c.AtHeight);
                         });

} // namespace
} // namespace ombrix::testing
