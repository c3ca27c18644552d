#pragma once
// TBitmap: 32-bit pixels with a canvas; a blank bitmap is white.

#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Graphic.h"

#include <memory>
#include <vector>

namespace vcl {

class TBitmap;
struct TDecodedImage;

class TBitmapCanvas : public TCanvas {
public:
    explicit TBitmapCanvas(TBitmap& bitmap) : FBitmap(bitmap) {}
    void Prepare() override;

protected:
    void Changed(const TRect& area) override;

private:
    TBitmap& FBitmap;
};

class TBitmap : public TGraphic {
public:
    // Bitmaps larger than this many pixels are refused as out of resources.
    static constexpr long long MaxPixels = 64LL * 1024 * 1024;

    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap() override;
    const char* ClassName() const override { return "TBitmap"; }

    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    // Keeps the pixels that stay inside; new pixels are white.
    void SetWidth(int width) { SetSize(width, FHeight); }
    void SetHeight(int height) { SetSize(FWidth, height); }
    void SetSize(int width, int height);

    // When set, the top byte of each pixel is its straight (not premultiplied) alpha, 0 clear
    // to 255 opaque, and drawing composites the bitmap over what lies behind it. When clear
    // (the default) the top byte means nothing and the bitmap is drawn opaque.
    bool HasAlpha() const { return FHasAlpha; }
    void SetHasAlpha(bool hasAlpha) { FHasAlpha = hasAlpha; }

    TCanvas& Canvas() { return *FCanvas; }
    TPixelView View() { return TPixelView{FPixels.data(), FWidth, FHeight, FWidth}; }
    TPixel* ScanLine(int y) { return FPixels.data() + static_cast<size_t>(y) * FWidth; }

    void DrawOn(TCanvas& canvas, const TRect& rect) override;
    // Reads a BMP file's bytes.
    void LoadFromBytes(const uint8_t* data, size_t size) override;
    // Takes the pixels, size and alpha of a picture that a reader decoded.
    void LoadFromImage(TDecodedImage&& image);
    std::vector<uint8_t> SaveToBytes() const override;
    std::unique_ptr<TGraphic> Clone() const override;
    void Assign(const TBitmap& other);

    // Called by the canvas after it drew; raises OnChange.
    void CanvasChanged() { Changed(); }

private:
    friend class TBitmapCanvas;
    int FWidth = 0;
    int FHeight = 0;
    bool FHasAlpha = false;
    std::vector<TPixel> FPixels;
    std::unique_ptr<TBitmapCanvas> FCanvas;
};

} // namespace vcl
