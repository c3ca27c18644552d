/*
 * Words the errors for unusable pictures, checks their dimensions and strips alpha that carries no
 * information.
 */
#include "vcl/graphics/DecodedImage.h"

#include "vcl/core/Exceptions.h"
#include "vcl/graphics/Bitmap.h"

#include <algorithm>

namespace vcl {

void RaiseBadImage(const char* format, const std::string& name, const std::string& reason) {
    throw EInvalidGraphic(std::string(format) + " image " + name + " is not valid: " + reason);
}

void CheckImageSize(const char* format, const std::string& name, uint64_t width, uint64_t height) {
    if (width == 0 || height == 0) RaiseBadImage(format, name, "it has no pixels");
    constexpr uint64_t MaxSide = 32767;
    // The sides are tested first, so the product is formed only for sides up to 32767 and cannot
    // wrap in 64 bits, whatever a file header claims.
    if (width > MaxSide || height > MaxSide ||
        width * height > static_cast<uint64_t>(TBitmap::MaxPixels))
        throw EInvalidGraphic(std::string(format) + " image " + name +
                              " is too large: " + std::to_string(width) + " x " +
                              std::to_string(height) + " pixels (at most 32767 a side and " +
                              std::to_string(TBitmap::MaxPixels) + " in all)");
}

void DropOpaqueAlpha(TDecodedImage& image) {
    if (!image.HasAlpha) return;
    // One pixel with alpha below 255 keeps the whole image as it is. An empty pixel list counts as
    // opaque.
    const bool opaque = std::all_of(image.Pixels.begin(), image.Pixels.end(),
                                    [](TPixel p) { return (p >> 24) == 0xFF; });
    if (!opaque) return;
    for (TPixel& p : image.Pixels)
        p &= 0x00FFFFFF;
    image.HasAlpha = false;
}

} // namespace vcl
