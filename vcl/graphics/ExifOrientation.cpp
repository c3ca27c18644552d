/*
 * Finds the orientation tag in raw EXIF bytes and rearranges a decoded picture's pixels to match
 * it. The JPEG entry point strips its six-byte prefix and hands the rest to the TIFF parser, which
 * checks each offset against the size before reading there. The resulting number then selects a
 * coordinate mapping for the pixel copy; 1 means no change, so unreadable data leaves the picture
 * alone.
 */
#include "vcl/graphics/ExifOrientation.h"

#include <cstring>
#include <vector>

namespace vcl {

namespace {

uint32_t Read16(const uint8_t* p, bool little) {
    return little ? p[0] | (p[1] << 8) : (p[0] << 8) | p[1];
}
uint32_t Read32(const uint8_t* p, bool little) {
    return little ? Read16(p, true) | (Read16(p + 2, true) << 16)
                  : (Read16(p, false) << 16) | Read16(p + 2, false);
}

} // namespace

int TiffOrientation(const uint8_t* tiff, size_t n) {
    if (!tiff || n < 8) return 1;
    const bool little = tiff[0] == 'I' && tiff[1] == 'I';
    if (!little && !(tiff[0] == 'M' && tiff[1] == 'M')) return 1;
    if (Read16(tiff + 2, little) != 42) return 1;
    // Held in 64 bits so that adding to an offset near 0xFFFFFFFF cannot wrap and pass the bounds
    // checks.
    const uint64_t ifd = Read32(tiff + 4, little);
    if (ifd + 2 > n) return 1;
    const uint32_t count = Read16(tiff + ifd, little);
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t entry = ifd + 2 + 12 * i;
        if (entry + 12 > n) break;
        if (Read16(tiff + entry, little) != 0x0112) continue;
        if (Read16(tiff + entry + 2, little) != 3) return 1; // SHORT
        // A SHORT fills the first two bytes of the four-byte value field in either byte order.
        const uint32_t value = Read16(tiff + entry + 8, little);
        return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
    }
    return 1;
}

int ExifOrientation(const uint8_t* app1, size_t size) {
    if (!app1 || size < 6 || std::memcmp(app1, "Exif\0\0", 6) != 0) return 1;
    return TiffOrientation(app1 + 6, size - 6);
}

void ApplyOrientation(TDecodedImage& image, int orientation) {
    if (orientation < 2 || orientation > 8) return;
    const int w = image.Width, h = image.Height;
    const bool turned = orientation >= 5; // width and height trade places
    const int outW = turned ? h : w, outH = turned ? w : h;
    std::vector<TPixel> out(image.Pixels.size());
    for (int y = 0; y < outH; ++y)
        for (int x = 0; x < outW; ++x) {
            // Maps backwards, from output pixel to stored pixel. With orientation 6 and a 3x2
            // picture, the output is 2x3 and its (0, 0) reads stored (0, 1), the bottom left.
            int sx = x, sy = y;
            switch (orientation) {
            case 2:
                sx = w - 1 - x;
                break; // mirrored
            case 3:
                sx = w - 1 - x, sy = h - 1 - y;
                break; // upside down
            case 4:
                sy = h - 1 - y;
                break; // mirrored upside down
            case 5:
                sx = y, sy = x;
                break; // transposed
            case 6:
                sx = y, sy = h - 1 - x;
                break; // turn clockwise
            case 7:
                sx = w - 1 - y, sy = h - 1 - x;
                break; // transversed
            default:
                sx = w - 1 - y, sy = x;
                break; // 8: turn anticlockwise
            }
            out[static_cast<size_t>(y) * outW + x] = image.Pixels[static_cast<size_t>(sy) * w + sx];
        }
    image.Pixels.swap(out);
    image.Width = outW;
    image.Height = outH;
}

} // namespace vcl
