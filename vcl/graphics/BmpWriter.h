#pragma once
// Writing BMP files: 24 bits, bottom-up, a 40-byte info header, rows padded to 4 bytes.

#include "vcl/graphics/PixelView.h"

#include <cstdint>
#include <vector>

namespace vcl {

// DecodeBmp(EncodeBmp(view)) gives the view's pixels back (their top byte cleared). An empty
// view writes the headers of a 0 x 0 picture, which the reader refuses. A picture too large
// for the format's 32-bit sizes raises vcl::Exception.
std::vector<uint8_t> EncodeBmp(const TPixelView& image);

} // namespace vcl
