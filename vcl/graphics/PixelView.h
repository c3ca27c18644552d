#pragma once
// A non-owning view of 32-bit pixel rows (TPixel, 0x00RRGGBB), as bitmaps and surfaces hold them.

#include "vcl/graphics/Colors.h"

namespace vcl {

struct TPixelView {
    TPixel* Pixels = nullptr;
    int Width = 0;
    int Height = 0;
    int Stride = 0; // in pixels

    TPixel* Row(int y) const { return Pixels + static_cast<long>(y) * Stride; }
    bool Empty() const { return Pixels == nullptr || Width <= 0 || Height <= 0; }
};

} // namespace vcl
