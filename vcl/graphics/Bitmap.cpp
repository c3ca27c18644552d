/*
 * Keeps a bitmap's pixels in one top-down array with no row padding, which the canvas draws into
 * through a view. Prepare points the canvas at the current array, so it must run again after a
 * resize, load or assignment. Those operations replace size and pixels together, then call
 * Changed.
 */
#include "vcl/graphics/Bitmap.h"

#include "vcl/core/Exceptions.h"
#include "vcl/graphics/BmpReader.h"
#include "vcl/graphics/BmpWriter.h"

#include <algorithm>
#include <cstring>

namespace vcl {

void TBitmapCanvas::Prepare() {
    FTarget = FBitmap.View();
    FOriginX = FOriginY = 0;
    FClip = TRect(0, 0, FBitmap.FWidth, FBitmap.FHeight);
}

void TBitmapCanvas::Changed(const TRect&) {
    FBitmap.CanvasChanged();
}

TBitmap::TBitmap() : FCanvas(std::make_unique<TBitmapCanvas>(*this)) {}

TBitmap::TBitmap(int width, int height) : TBitmap() {
    SetSize(width, height);
}

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int width, int height) {
    width = std::clamp(width, 0, 32767);
    height = std::clamp(height, 0, 32767);
    if (width == FWidth && height == FHeight) return;
    // Checked before any field changes, so a refused size leaves the bitmap intact: 8192 x 8192 is
    // exactly the limit and passes, 8192 x 8193 throws.
    if (static_cast<long long>(width) * height > MaxPixels)
        throw Exception("Out of system resources");
    std::vector<TPixel> pixels(static_cast<size_t>(width) * height, ColorToPixel(clWhite));
    const int keepW = std::min(width, FWidth), keepH = std::min(height, FHeight);
    // Rows are copied one by one because the row length may differ; with no width to keep, the
    // loop never indexes an empty array.
    for (int y = 0; keepW > 0 && y < keepH; ++y)
        std::memcpy(&pixels[static_cast<size_t>(y) * width],
                    &FPixels[static_cast<size_t>(y) * FWidth], sizeof(TPixel) * keepW);
    FPixels.swap(pixels);
    FWidth = width;
    FHeight = height;
    Changed();
}

void TBitmap::DrawOn(TCanvas& canvas, const TRect& rect) {
    if (FHasAlpha)
        canvas.BlendRect(rect, *FCanvas, TRect(0, 0, FWidth, FHeight));
    else
        canvas.CopyRect(rect, *FCanvas, TRect(0, 0, FWidth, FHeight));
}

void TBitmap::LoadFromBytes(const uint8_t* data, size_t size) {
    LoadFromImage(DecodeBmp(data, size));
}

void TBitmap::LoadFromImage(TDecodedImage&& image) {
    FPixels = std::move(image.Pixels);
    FWidth = image.Width;
    FHeight = image.Height;
    FHasAlpha = image.HasAlpha;
    Changed();
}

std::vector<uint8_t> TBitmap::SaveToBytes() const {
    return EncodeBmp(TPixelView{const_cast<TPixel*>(FPixels.data()), FWidth, FHeight, FWidth});
}

// The copy's constructor gives it a canvas of its own; only size, alpha flag and pixels are
// carried over.
std::unique_ptr<TGraphic> TBitmap::Clone() const {
    auto copy = std::make_unique<TBitmap>();
    copy->FWidth = FWidth;
    copy->FHeight = FHeight;
    copy->FHasAlpha = FHasAlpha;
    copy->FPixels = FPixels;
    return copy;
}

void TBitmap::Assign(const TBitmap& other) {
    if (&other == this) return;
    FWidth = other.FWidth;
    FHeight = other.FHeight;
    FHasAlpha = other.FHasAlpha;
    FPixels = other.FPixels;
    Changed();
}

} // namespace vcl
