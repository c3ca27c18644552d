#pragma once
// What the text engine's tests draw with and on: the test program's one font engine, the face
// they use most, and a bitmap of plain pixels to find the ink in.

#include "vcl/core/Types.h"
#include "vcl/graphics/FontEngine.h"

#include <cstddef>
#include <vector>

namespace ombrix::testing {

inline vcl::TFontEngine& Engine() {
    static vcl::TFontEngine engine; // one per test program, as the screen owns one
    return engine;
}

inline const vcl::TFontFace& Arial13() {
    return Engine().Face({"Arial", -13});
}

constexpr vcl::TPixel White = 0xFFFFFF, Black = 0x000000;

struct TextBitmap {
    int Width, Height;
    std::vector<vcl::TPixel> Pixels;
    TextBitmap(int w, int h, vcl::TPixel fill) : Width(w), Height(h), Pixels(size_t(w) * h, fill) {}
    vcl::TPixelView View() { return {Pixels.data(), Width, Height, Width}; }
    vcl::TPixel At(int x, int y) const { return Pixels[size_t(y) * Width + x]; }
    vcl::TRect Bounds() const { return vcl::TRect(0, 0, Width, Height); }
    // The bounding box of pixels that differ from the background; empty when none do.
    vcl::TRect Ink(vcl::TPixel background) const {
        vcl::TRect ink;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                if (At(x, y) != background) ink = vcl::Union(ink, vcl::TRect(x, y, x + 1, y + 1));
        return ink;
    }
    bool RowAll(int y, int x0, int x1, vcl::TPixel color) const {
        for (int x = x0; x < x1; ++x)
            if (At(x, y) != color) return false;
        return true;
    }
};

} // namespace ombrix::testing
