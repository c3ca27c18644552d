#pragma once
// Reading JPEG files through libjpeg(-turbo): baseline, progressive and arithmetic-coded,
// grey, YCbCr, RGB, CMYK and YCCK (Adobe's inverted CMYK included). Samples are taken as
// stored (no colour-profile conversion); an EXIF orientation turns or mirrors the picture.

#include "vcl/graphics/DecodedImage.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace vcl {

// Raises EInvalidGraphic naming `name` for anything that is not a whole, valid JPEG file or
// that is too large for a bitmap.
TDecodedImage DecodeJpeg(const uint8_t* data, size_t size, const std::string& name);

} // namespace vcl
