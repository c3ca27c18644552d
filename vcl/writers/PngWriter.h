#pragma once
// Writing pictures as PNG (8-bit RGB, no alpha), for screenshots and recorded frames.

#include "vcl/graphics/PixelView.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vcl {

// Raises vcl::Exception for an empty view or when libpng fails. compressionLevel is zlib's,
// 1 (fastest) to 9; -1 for its default.
std::vector<uint8_t> EncodePng(const TPixelView& image, int compressionLevel = -1);
// Raises vcl::Exception naming the file and the reason when it cannot be written.
void WritePng(const std::string& path, const TPixelView& image);

} // namespace vcl
