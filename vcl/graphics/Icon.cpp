/*
 * Turns icon file bytes into pixels and a mask, which the canvas then paints together; the
 * original bytes stay beside them for saving.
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
    // Decoded into a local first: DecodeIco raises on bad data, and the old icon then stays whole.
    TDecodedIcon icon = DecodeIco(data, size);
    FWidth = icon.Width;
    FHeight = icon.Height;
    FPixels = std::move(icon.Pixels);
    FTransparent = std::move(icon.Transparent);
    FBytes.assign(data, data + size);
    Changed();
}

std::unique_ptr<TGraphic> TIcon::Clone() const {
    return std::make_unique<TIcon>(*this);
}

} // namespace vcl
