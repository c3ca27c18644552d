#include "gradient/GradientFill.h"

#include "vcl/core/SysUtils.h"
#include "vcl/graphics/Bitmap.h"

#include <algorithm>
#include <cstring>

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
    vcl::TBitmap bitmap;
    bitmap.SetWidth(Width());
    bitmap.SetHeight(Height());

    // Bands are numbered from the top or left edge; the reversed directions swap the colours.
    const bool reversed = FFillDirection == fdBottomToTop || FFillDirection == fdRightToLeft;
    const bool vertical = FFillDirection == fdTopToBottom || FFillDirection == fdBottomToTop;
    const TChannels start = Split(vcl::ColorToRGB(reversed ? FEndColor : FBeginColor));
    const TChannels end = Split(vcl::ColorToRGB(reversed ? FBeginColor : FEndColor));
    const TChannels diff{end.Red - start.Red, end.Green - start.Green, end.Blue - start.Blue};

    const int n = std::max<int>(FNumberOfColors, 1);
    const int extent = vertical ? bitmap.Height() : bitmap.Width();
    // Side by side, the bands are columns: they are filled on the top row, which is then copied
    // down (filling the columns themselves would visit every row once per band).
    const int columnHeight = std::min(bitmap.Height(), 1);
    vcl::TCanvas& canvas = bitmap.Canvas();
    for (int i = 0; i < n; ++i) {
        const int nearEdge = vcl::MulDiv(i, extent, n);
        const int farEdge = vcl::MulDiv(i + 1, extent, n);
        const int red = Channel(start.Red, diff.Red, i, n);
        const int green = Channel(start.Green, diff.Green, i, n);
        const int blue = Channel(start.Blue, diff.Blue, i, n);
        canvas.Brush().Color = blue * 65536 + green * 256 + red;
        canvas.FillRect(vertical ? vcl::TRect(0, nearEdge, bitmap.Width(), farEdge)
                                 : vcl::TRect(nearEdge, 0, farEdge, columnHeight));
    }
    if (!vertical && bitmap.Width() > 0)
        for (int y = 1; y < bitmap.Height(); ++y)
            std::memcpy(bitmap.ScanLine(y), bitmap.ScanLine(0),
                        sizeof(vcl::TPixel) * static_cast<size_t>(bitmap.Width()));
    Canvas().Draw(0, 0, bitmap);
}

} // namespace ombrix
