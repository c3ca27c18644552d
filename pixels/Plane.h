#pragma once
// TPlane: a non-owning view of 32-bit pixel rows, the stride counted in pixels.

#include "pixels/Pixel.h"

#include <cstddef>

namespace ombrix::pixels {

struct TPlane {
    TPixel* Pixels = nullptr;
    int Width = 0;
    int Height = 0;
    std::ptrdiff_t Stride = 0; // in pixels

    TPixel* Row(int y) const { return Pixels + static_cast<std::ptrdiff_t>(y) * Stride; }
    bool Empty() const { return Pixels == nullptr || Width <= 0 || Height <= 0; }
};

} // namespace ombrix::pixels
