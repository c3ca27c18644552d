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
    std::vector<TPixel> Pixels;       // Width * Height, top row first
    std::vector<uint8_t> Transparent; // 1 where the mask (or alpha) says transparent
};

// Raises "Icon image is not valid" for anything it cannot read safely. PNG entries are
// skipped in favour of a bitmap entry; a file with only PNG entries is refused.
TDecodedIcon DecodeIco(const uint8_t* data, size_t size);

} // namespace vcl
