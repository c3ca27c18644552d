#pragma once
// TIcon: an icon picture (its best bitmap entry with the transparency of its mask). It has no
// canvas: drawing on an icon is refused.

#include "vcl/graphics/DecodedImage.h"
#include "vcl/graphics/Graphic.h"
#include "vcl/graphics/PixelView.h"

#include <vector>

namespace vcl {

class TIcon : public TGraphic {
public:
    const char* ClassName() const override { return "TIcon"; }
    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    void DrawOn(TCanvas& canvas, const TRect& rect) override;
    void LoadFromBytes(const uint8_t* data, size_t size) override;
    std::vector<uint8_t> SaveToBytes() const override { return FBytes; }
    std::unique_ptr<TGraphic> Clone() const override;

    TPixelView View() { return TPixelView{FPixels.data(), FWidth, FHeight, FWidth}; }
    const std::vector<uint8_t>& Transparent() const { return FTransparent; }
    // The icon's image as a bitmap takes it: straight alpha from the icon's alpha channel or
    // its mask (none when it is opaque everywhere).
    TDecodedImage Image() const;

private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<TPixel> FPixels;
    std::vector<uint8_t> FTransparent;
    std::vector<uint8_t> FAlpha;
    std::vector<uint8_t> FBytes; // the file, kept for saving
};

} // namespace vcl
