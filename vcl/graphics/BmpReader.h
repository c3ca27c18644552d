#pragma once
// Reading BMP files (every header in use, 1 to 32 bits, bit fields, RLE4 and RLE8) safely:
// a file that is truncated, lies or is absurdly large is refused with "Bitmap image is not
// valid", never read out of bounds.

#include "vcl/graphics/Colors.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vcl {

struct TDecodedImage {
    int Width = 0;
    int Height = 0;
    std::vector<TPixel> Pixels; // Width * Height, top row first, 0x00RRGGBB
};

TDecodedImage DecodeBmp(const uint8_t* data, size_t size);

// A device-independent bitmap without the file header, as icons hold them: the info header
// at data, pixel data after the palette (or at pixelOffset from data when given).
// heightScale 2 reads icon entries, whose header height counts the AND mask too.
TDecodedImage DecodeDib(const uint8_t* data, size_t size, long long pixelOffset,
                        int heightScale);

} // namespace vcl
