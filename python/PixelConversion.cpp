#include "PixelConversion.h"

#include <cstring>

namespace ombrix::python {

namespace {

// Swaps bytes 0 and 2 of each 4-byte pixel: the same operation both ways. Written on 32-bit
// words so that the compiler vectorises it.
void SwapRedBlue(const uint8_t* source, uint8_t* destination, size_t pixels) {
    for (size_t i = 0; i < pixels; ++i) {
        uint32_t p;
        std::memcpy(&p, source + 4 * i, 4);
        p = (p & 0xff00ff00u) | ((p & 0x00ff0000u) >> 16) | ((p & 0x000000ffu) << 16);
        std::memcpy(destination + 4 * i, &p, 4);
    }
}

} // namespace

void RgbToBgra(const uint8_t* source, int channels, uint8_t* destination, size_t pixels) {
    if (channels == 4) {
        SwapRedBlue(source, destination, pixels);
        return;
    }
    for (size_t i = 0; i < pixels; ++i) {
        destination[4 * i] = source[3 * i + 2];
        destination[4 * i + 1] = source[3 * i + 1];
        destination[4 * i + 2] = source[3 * i];
        destination[4 * i + 3] = 255;
    }
}

void BgraToRgba(const uint8_t* source, uint8_t* destination, size_t pixels) {
    SwapRedBlue(source, destination, pixels);
}

} // namespace ombrix::python
