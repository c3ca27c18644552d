#pragma once
// Reading BMP files: every header in use, 1 to 32 bits, bit fields, RLE4 and RLE8. A file
// that is truncated, lies or is absurdly large is refused with "Bitmap image is not valid";
// nothing is read out of bounds.

#include "vcl/graphics/DecodedImage.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vcl {

// Reads a complete BMP file, starting with its 14-byte "BM" file header. Pixels that an RLE
// stream leaves unwritten take the colour of palette entry 0. A 32-bit file with bit fields
// and an alpha mask keeps its alpha (HasAlpha), unless every pixel's alpha is 0: such files
// come from writers that leave the byte unused, and are shown opaque.
TDecodedImage DecodeBmp(const uint8_t* data, size_t size);

// The device-independent bitmap after a BMP file header, as icon entries hold it too: info
// header, bit-field masks, palette and rows. Shared by the BMP and icon readers.
struct TDibSource {
    const uint8_t* Data = nullptr; // the info header
    size_t Size = 0;               // bytes readable from Data
    size_t PixelOffset = 0;        // rows from Data; 0 or a lying offset: right after the palette
    // An icon entry: the header height counts the colour image and the AND mask below it, RLE
    // and top-down rows are refused, and 32-bit pixels keep their alpha in the top byte.
    bool IconImage = false;
};

struct TDib {
    TDecodedImage Image;
    int BitCount = 0;
    bool HasAlpha = false; // 32 bits with an alpha mask: the top byte of each pixel is its alpha
    size_t PixelEnd = 0;   // from Data: just past the last padded row, where an icon's mask starts
};

// Raises EInvalidGraphic::BadBitmap() for anything it cannot read safely.
TDib DecodeDib(const TDibSource& source);

} // namespace vcl
