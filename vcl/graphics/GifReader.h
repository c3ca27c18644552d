#pragma once
// Reading GIF files through giflib: the first image of the file (of an animation, its first
// frame) on the file's logical screen, interlaced or not, with its local or global colour
// table. The transparent colour of the image's graphic control, and any part of the screen
// that the image does not cover, come out as alpha 0.

#include "vcl/graphics/DecodedImage.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace vcl {

// Raises EInvalidGraphic naming `name` for anything that is not a whole, valid GIF file or
// that is too large for a bitmap.
TDecodedImage DecodeGif(const uint8_t* data, size_t size, const std::string& name);

} // namespace vcl
