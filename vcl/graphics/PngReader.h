#pragma once
// Reading PNG files through libpng: every colour type and bit depth, palettes, tRNS,
// interlacing. Samples are taken as stored (no gamma or colour-profile conversion); 16-bit
// channels are scaled to 8 bits. A picture with an alpha channel or tRNS keeps its alpha; an
// EXIF orientation (eXIf) turns or mirrors it.

#include "vcl/graphics/DecodedImage.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace vcl {

// Raises EInvalidGraphic naming `name` for anything that is not a whole, valid PNG file or
// that is too large for a bitmap.
TDecodedImage DecodePng(const uint8_t* data, size_t size, const std::string& name);

} // namespace vcl
