#include "vcl/graphics/BmpWriter.h"

namespace vcl {

namespace {

void Put16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    out[at] = v & 0xFF;
    out[at + 1] = (v >> 8) & 0xFF;
}

void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    Put16(out, at, v & 0xFFFF);
    Put16(out, at + 2, v >> 16);
}

} // namespace

std::vector<uint8_t> EncodeBmp(const TPixelView& image) {
    const int w = image.Empty() ? 0 : image.Width, h = image.Empty() ? 0 : image.Height;
    const size_t stride = (static_cast<size_t>(w) * 3 + 3) & ~size_t(3);
    const size_t offset = 14 + 40;
    std::vector<uint8_t> out(offset + stride * h, 0);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, static_cast<uint32_t>(out.size()));
    Put32(out, 10, offset);
    Put32(out, 14, 40);
    Put32(out, 18, w);
    Put32(out, 22, h);
    Put16(out, 26, 1);
    Put16(out, 28, 24);
    Put32(out, 34, static_cast<uint32_t>(stride * h));
    Put32(out, 38, 3780); // 96 pixels per inch
    Put32(out, 42, 3780);
    for (int y = 0; y < h; ++y) {
        const TPixel* row = image.Row(h - 1 - y);
        uint8_t* p = &out[offset + stride * y];
        for (int x = 0; x < w; ++x) {
            p[3 * x] = row[x] & 0xFF;
            p[3 * x + 1] = (row[x] >> 8) & 0xFF;
            p[3 * x + 2] = (row[x] >> 16) & 0xFF;
        }
    }
    return out;
}

} // namespace vcl
