#pragma once
// Writing pictures as PNG (8-bit RGB, no alpha), for screenshots and recorded frames.

#include "vcl/graphics/PixelView.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vcl {

// Raises vcl::Exception for an empty view or when libpng fails. compressionLevel is zlib's:
// 0 stores the rows as they are, 1 (fastest) to 3 compress them with the Up filter alone
// (at 1920 x 1080 about a tenth of the default's time, and no larger), 4 to 9 with libpng's
// choice of filter per row; -1 for zlib's default (6).
std::vector<uint8_t> EncodePng(const TPixelView& image, int compressionLevel = -1);
// Raises vcl::Exception naming the file and the reason when it cannot be written.
void WritePng(const std::string& path, const TPixelView& image, int compressionLevel = -1);

} // namespace vcl
