#pragma once
// Reading icon files: the best bitmap entry of the directory with its AND mask.

#include "vcl/graphics/Colors.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vcl {

struct TDecodedIcon {
    int Width = 0;
    int Height = 0;
    std::vector<TPixel> Pixels; // Width * Height, top row first, 0x00RRGGBB
    // Width * Height: 1 where the AND mask says transparent (or, for 32-bit entries that use
    // their alpha channel, where alpha < 128).
    std::vector<uint8_t> Transparent;
    // Width * Height: each pixel's alpha, 0 to 255; from the alpha channel of a 32-bit entry
    // that uses it, else 0 where the mask is transparent and 255 elsewhere.
    std::vector<uint8_t> Alpha;
};

// Picks the largest bitmap entry, then the one with most colours; the first wins a tie.
// PNG-compressed entries are skipped, so a file with only PNG entries is refused. Anything
// that cannot be read safely, including a directory entry that points outside the file,
// raises "Icon image is not valid".
TDecodedIcon DecodeIco(const uint8_t* data, size_t size);

} // namespace vcl
