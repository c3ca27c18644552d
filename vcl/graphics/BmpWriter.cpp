/*
 * Packs a pixel view into one in-memory BMP: sizes are worked out and checked first, then headers
 * and rows fill a single buffer.
 */
#include "vcl/graphics/BmpWriter.h"

#include "vcl/core/Exceptions.h"

namespace vcl {

namespace {

constexpr size_t HeadersSize = 14 + 40;

// Low byte first, as BMP requires, whatever the host's byte order.
void Put16(uint8_t* p, uint32_t v) {
    p[0] = v & 0xFF;
    p[1] = (v >> 8) & 0xFF;
}

void Put32(uint8_t* p, uint32_t v) {
    Put16(p, v & 0xFFFF);
    Put16(p + 2, v >> 16);
}

} // namespace

std::vector<uint8_t> EncodeBmp(const TPixelView& image) {
    const bool empty = image.Empty();
    const uint64_t w = empty ? 0 : image.Width, h = empty ? 0 : image.Height;
    // Rounds up to a multiple of 4: w = 5 gives 15 bytes, so a stride of 16.
    const uint64_t stride = (w * 3 + 3) & ~uint64_t(3);
    const uint64_t total = HeadersSize + stride * h;
    if (w > 0x7FFFFFFF || h > 0x7FFFFFFF || total > 0xFFFFFFFF)
        throw Exception("Picture too large for a BMP file");
    // The zero fill supplies the row padding and the header fields not set below, compression
    // among them.
    std::vector<uint8_t> out(static_cast<size_t>(total), 0);
    uint8_t* p = out.data();
    p[0] = 'B';
    p[1] = 'M';
    Put32(p + 2, static_cast<uint32_t>(total));
    Put32(p + 10, HeadersSize);
    Put32(p + 14, 40);
    Put32(p + 18, static_cast<uint32_t>(w));
    Put32(p + 22, static_cast<uint32_t>(h));
    Put16(p + 26, 1);  // planes
    Put16(p + 28, 24); // bits a pixel
    Put32(p + 34, static_cast<uint32_t>(stride * h));
    Put32(p + 38, 3780); // 96 pixels an inch, in pixels a metre
    Put32(p + 42, 3780);
    for (uint64_t y = 0; y < h; ++y) {
        // A positive header height means bottom row first, so file row 0 is image row h - 1.
        const TPixel* row = image.Row(static_cast<int>(h - 1 - y));
        uint8_t* o = p + HeadersSize + stride * y;
        for (uint64_t x = 0; x < w; ++x, o += 3) {
            const TPixel c = row[x];
            o[0] = c & 0xFF;
            o[1] = (c >> 8) & 0xFF;
            o[2] = (c >> 16) & 0xFF;
        }
    }
    return out;
}

} // namespace vcl
