#pragma once
// TDecodedImage: what a picture reader hands to a bitmap. The limits and error texts shared by
// the readers of PNG, JPEG and GIF files, whose errors name the file.

#include "vcl/graphics/Colors.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vcl {

struct TDecodedImage {
    int Width = 0;
    int Height = 0;
    // Width * Height, top row first: 0x00RRGGBB, or 0xAARRGGBB with straight alpha when
    // HasAlpha is set.
    std::vector<TPixel> Pixels;
    bool HasAlpha = false;
};

// Raises EInvalidGraphic("<format> image <name> is not valid: <reason>").
[[noreturn]] void RaiseBadImage(const char* format, const std::string& name,
                                const std::string& reason);

// Refuses an empty picture as not valid, and one past 32767 pixels a side or
// TBitmap::MaxPixels in all as too large, before anything is allocated for it.
void CheckImageSize(const char* format, const std::string& name, uint64_t width, uint64_t height);

// An image that carries alpha but is opaque everywhere becomes an opaque one (top bytes
// cleared, HasAlpha false), so that it is drawn as fast as any other.
void DropOpaqueAlpha(TDecodedImage& image);

} // namespace vcl
