#pragma once
// Writing BMP files: 24 bits, bottom-up, as form descriptions store bitmaps.

#include "vcl/graphics/PixelView.h"

#include <cstdint>
#include <vector>

namespace vcl {

std::vector<uint8_t> EncodeBmp(const TPixelView& image);

} // namespace vcl
