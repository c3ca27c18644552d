#pragma once
// Pictures for the mixing transitions' tests: every pixel of "from" and "to" tells where it
// came from (x and y in two channels, which picture in the third), and a frame buffer with a
// stride wider than its rows, whose padding must stay untouched.

#include "transitions/MixTarget.h"

#include <cstdint>
#include <vector>

namespace ombrix::testing {

constexpr uint8_t FromTag = 10, ToTag = 240, Padding = 0x5A;

inline uint32_t TaggedPixel(int x, int y, uint8_t tag) {
    return uint32_t(x & 0xFF) | uint32_t(y & 0xFF) << 8 | uint32_t(tag) << 16 | 0xFF000000u;
}

struct TMixPictures {
    TMixPictures(int width, int height) : Width(width), Height(height) {
        From.resize(size_t(width) * height);
        To.resize(From.size());
        Out.assign(size_t(OutStridePixels()) * height, 0x5A5A5A5Au);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                From[size_t(y) * width + x] = TaggedPixel(x, y, FromTag);
                To[size_t(y) * width + x] = TaggedPixel(x, y, ToTag);
            }
    }
    int OutStridePixels() const { return Width + 3; }
    transitions::TMixTarget Target() {
        return {reinterpret_cast<const uint8_t*>(From.data()),
                Width * 4,
                reinterpret_cast<const uint8_t*>(To.data()),
                Width * 4,
                reinterpret_cast<uint8_t*>(Out.data()),
                OutStridePixels() * 4,
                Width,
                Height};
    }
    uint32_t At(int x, int y) const { return Out[size_t(y) * OutStridePixels() + x]; }
    uint32_t FromAt(int x, int y) const { return From[size_t(y) * Width + x]; }
    uint32_t ToAt(int x, int y) const { return To[size_t(y) * Width + x]; }
    bool PaddingKept() const {
        for (int y = 0; y < Height; ++y)
            for (int x = Width; x < OutStridePixels(); ++x)
                if (Out[size_t(y) * OutStridePixels() + x] != 0x5A5A5A5Au) return false;
        return true;
    }

    int Width, Height;
    std::vector<uint32_t> From, To, Out;
};

} // namespace ombrix::testing
