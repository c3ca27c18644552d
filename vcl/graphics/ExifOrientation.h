#pragma once
// The orientation a camera records in EXIF data (JPEG's APP1 segment, PNG's eXIf chunk), and
// turning a decoded picture upright by it.

#include "vcl/graphics/DecodedImage.h"

#include <cstddef>
#include <cstdint>

namespace vcl {

// The orientation (1 to 8) in EXIF data as PNG's eXIf chunk holds it: a TIFF header ("II" or
// "MM", 42) and its first directory. 1 when there is none or it cannot be read; nothing past
// `size` bytes is read.
int TiffOrientation(const uint8_t* tiff, size_t size);

// The same for JPEG's APP1 segment, whose data starts with "Exif\0\0" before the TIFF header.
int ExifOrientation(const uint8_t* app1, size_t size);

// Turns or mirrors a picture that was stored in the given EXIF orientation so that it shows
// upright (2 to 8; 1 and anything else leave it as it is).
void ApplyOrientation(TDecodedImage& image, int orientation);

} // namespace vcl
