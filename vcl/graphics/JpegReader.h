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

// The EXIF orientation (1 to 8) in the APP1 segment's data that starts with "Exif\0\0", or
// 1 when there is none or it cannot be read.
int ExifOrientation(const uint8_t* app1, size_t size);

// Turns or mirrors a picture that was stored in the given EXIF orientation so that it shows
// upright (2 to 8; 1 and anything else leave it as it is).
void ApplyOrientation(TDecodedImage& image, int orientation);

} // namespace vcl
