#pragma once
// Writing pictures as PNG (8-bit RGB), for screenshots and recorded frames.

#include "vcl/graphics/PixelView.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vcl {

std::vector<uint8_t> EncodePng(const TPixelView& image);
// Raises vcl::Exception naming the file when it cannot be written.
void WritePng(const std::string& path, const TPixelView& image);

} // namespace vcl
