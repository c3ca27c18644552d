/*
 * Holds an icon as decoded pixels plus a mask and alpha of the same size; loading fills them
 * together, and drawing and bitmap conversion read them.
 */
#include "vcl/graphics/Icon.h"

#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/IcoReader.h"

namespace vcl {

void TIcon::DrawOn(TCanvas& canvas, const TRect& rect) {
    // Icons draw at their own size at the rectangle's top-left corner.
    if (FPixels.empty()) return;
    canvas.DrawMasked(rect.Left, rect.Top, View(), FTransparent.data());
}

void TIcon::LoadFromBytes(const uint8_t* data, size_t size) {
    // Decoding into a local first means a refused file throws before any member changes.
    TDecodedIcon icon = DecodeIco(data, size);
    FWidth = icon.Width;
    FHeight = icon.Height;
    FPixels = std::move(icon.Pixels);
    FTransparent = std::move(icon.Transparent);
    FAlpha = std::move(icon.Alpha);
    FBytes.assign(data, data + size);
    Changed();
}

TDecodedImage TIcon::Image() const {
    TDecodedImage image;
    image.Width = FWidth;
    image.Height = FHeight;
    image.Pixels = FPixels;
    // Pixels carry no alpha of their own, so it is merged here: 0x00FF0000 with alpha 128 becomes
    // 0x80FF0000.
    for (size_t i = 0; i < image.Pixels.size() && i < FAlpha.size(); ++i)
        image.Pixels[i] = (image.Pixels[i] & 0x00FFFFFF) | (TPixel(FAlpha[i]) << 24);
    image.HasAlpha = !FAlpha.empty();
    DropOpaqueAlpha(image);
    return image;
}

std::unique_ptr<TGraphic> TIcon::Clone() const {
    return std::make_unique<TIcon>(*this);
}

} // namespace vcl
