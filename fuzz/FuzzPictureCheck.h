#pragma once
// What every picture reader's fuzzer checks of a picture that decoded: a sane size, pixels
// that cover it, and a clear top byte unless the picture has alpha.

#include "vcl/graphics/DecodedImage.h"

#include <cstdio>
#include <cstdlib>

inline void CheckDecodedPicture(const vcl::TDecodedImage& image) {
    const bool sane = image.Width > 0 && image.Width <= 32767 && image.Height > 0 &&
                      image.Height <= 32767 &&
                      image.Pixels.size() == static_cast<size_t>(image.Width) * image.Height;
    if (!sane) {
        std::fprintf(stderr, "insane picture %d x %d, %zu pixels\n", image.Width, image.Height,
                     image.Pixels.size());
        std::abort();
    }
    if (image.HasAlpha) return;
    for (vcl::TPixel p : image.Pixels)
        if (p >> 24) {
            std::fprintf(stderr, "opaque pixel with a top byte: %08x\n", p);
            std::abort();
        }
}
