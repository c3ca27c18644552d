#include "gradient/GradientFill.h"

#include "vcl/core/SysUtils.h"
#include "vcl/graphics/Canvas.h"

#include <algorithm>
#include <array>
#include <span>

namespace ombrix {

namespace {

struct TChannels {
    int Red, Green, Blue;
};

// An RGB colour's channels; the top byte is ignored.
TChannels Split(vcl::TColor rgb) {
    const auto c = static_cast<uint32_t>(rgb);
    return TChannels{static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                     static_cast<int>((c >> 16) & 0xFF)};
}

// Band i of n on the way from start to start + diff: exactly start for band 0, exactly the
// end for band n - 1.
int Channel(int start, int diff, int i, int n) {
    return n >= 2 ? start + vcl::MulDiv(i, diff, n - 1) : start;
}

} // namespace

TGradientFill::TGradientFill(vcl::TComponent* AOwner) : vcl::TGraphicControl(AOwner) {
    SetHeight(105);
    SetWidth(105);
    FBeginColor = DefaultBeginColor;
    FEndColor = DefaultEndColor;
    FFillDirection = DefaultFillDirection;
    FNumberOfColors = DefaultNumberOfColors;
}

void TGradientFill::SetAutoSize(bool value) {
    FAutoSize = value;
    Invalidate();
}

void TGradientFill::SetBeginColor(vcl::TColor value) {
    FBeginColor = value;
    DrawGradient();
    Invalidate();
}

void TGradientFill::SetEndColor(vcl::TColor value) {
    FEndColor = value;
    DrawGradient();
    Invalidate();
}

void TGradientFill::SetFillDirection(TFillDirection value) {
    if (value == FFillDirection) return;
    FFillDirection = value;
    DrawGradient();
    Invalidate();
}

void TGradientFill::SetNumberOfColors(int value) {
    FNumberOfColors = static_cast<TNumberOfColors>(value);
    Invalidate();
}

void TGradientFill::Paint() {
    DrawGradient();
}

void TGradientFill::DrawGradient() {
    // An empty control draws nothing and leaves its canvas alone, as drawing an empty bitmap
    // would.
    const int width = Width(), height = Height();
    if (width <= 0 || height <= 0) return;

    // Bands are numbered from the top or left edge; the reversed directions swap the colours.
    const bool reversed = FFillDirection == fdBottomToTop || FFillDirection == fdRightToLeft;
    const bool vertical = FFillDirection == fdTopToBottom || FFillDirection == fdBottomToTop;
    const TChannels start = Split(vcl::ColorToRGB(reversed ? FEndColor : FBeginColor));
    const TChannels end = Split(vcl::ColorToRGB(reversed ? FBeginColor : FEndColor));
    const TChannels diff{end.Red - start.Red, end.Green - start.Green, end.Blue - start.Blue};

    // The bands go straight onto the control's canvas, each pixel written once, and only
    // inside the canvas's clip, as the copy of a finished bitmap would write them.
    vcl::TCanvas& canvas = Canvas();
    const vcl::TRect clip = canvas.ClipRect();
    if (clip.IsEmpty()) return;

    const int n = std::max<int>(FNumberOfColors, 1);
    const int extent = vertical ? height : width;
    // Side by side, the bands are columns: they are filled on the first row inside the clip,
    // which is then repeated below it (filling the columns themselves would visit every row
    // once per band).
    const int firstRow = clip.Top;
    std::array<vcl::TRect, 255> bands;
    std::array<vcl::TColor, 255> colours;
    for (int i = 0; i < n; ++i) {
        const int nearEdge = vcl::MulDiv(i, extent, n);
        const int farEdge = vcl::MulDiv(i + 1, extent, n);
        const int red = Channel(start.Red, diff.Red, i, n);
        const int green = Channel(start.Green, diff.Green, i, n);
        const int blue = Channel(start.Blue, diff.Blue, i, n);
        colours[i] = blue * 65536 + green * 256 + red;
        bands[i] = vertical ? vcl::TRect(0, nearEdge, width, farEdge)
                            : vcl::TRect(nearEdge, firstRow, farEdge, firstRow + 1);
    }
    canvas.FillRects(std::span(bands).first(n), std::span(colours).first(n));
    // One source row stretched over the rows below it repeats that row.
    if (!vertical && clip.Bottom > firstRow + 1)
        canvas.CopyRect(vcl::TRect(0, firstRow + 1, width, clip.Bottom), canvas,
                        vcl::TRect(0, firstRow, width, firstRow + 1));
}

} // namespace ombrix
