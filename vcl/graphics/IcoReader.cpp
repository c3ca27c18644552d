// Icon reading: the directory (6 bytes, then 16 a entry), the choice of an entry, its DIB
// decoded by the BMP reader, then the AND mask that follows the colour rows.

#include "vcl/graphics/IcoReader.h"

#include "vcl/core/Exceptions.h"
#include "vcl/graphics/BmpReader.h"

#include <cstring>
#include <string>

namespace vcl {

namespace {

[[noreturn]] void Bad(const std::string& reason) {
    throw EInvalidGraphic::BadIcon(reason);
}

uint32_t U16(const uint8_t* p) {
    return p[0] | (uint32_t(p[1]) << 8);
}
uint32_t U32(const uint8_t* p) {
    return p[0] | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

constexpr uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

struct TEntry {
    size_t Offset = 0;
    size_t Size = 0;
    int64_t Area = 0; // from the entry's own header, which is what gets decoded
    uint32_t Bits = 0;
};

// The size and depth an entry's info header states; garbage makes an area of 0.
TEntry Peek(const uint8_t* data, size_t offset, size_t size) {
    const uint8_t* d = data + offset;
    TEntry entry{offset, size, 0, 0};
    int64_t width, height;
    if (size >= 12 && U32(d) == 12) {
        width = U16(d + 4);
        height = U16(d + 6);
        entry.Bits = U16(d + 10);
    } else if (size >= 16) {
        width = static_cast<int32_t>(U32(d + 4));
        height = static_cast<int32_t>(U32(d + 8));
        entry.Bits = U16(d + 14);
    } else {
        Bad("an image of the icon ends early");
    }
    if (width > 0 && height > 0) entry.Area = width * (height / 2);
    return entry;
}

} // namespace

TDecodedIcon DecodeIco(const uint8_t* data, size_t size) {
    if (!data || size < 6 || U16(data) != 0 || U16(data + 2) != 1) Bad("it is not an icon file");
    const size_t count = U16(data + 4);
    const size_t directoryEnd = 6 + 16 * count;
    if (count == 0) Bad("it holds no image");
    if (directoryEnd > size) Bad("the file ends early");

    bool found = false;
    TEntry best;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* e = data + 6 + 16 * i;
        const size_t bytes = U32(e + 8), offset = U32(e + 12);
        if (offset < directoryEnd || offset > size || bytes > size - offset)
            Bad("its directory points outside the file");
        if (bytes >= 8 && std::memcmp(data + offset, PngSignature, 8) == 0) continue;
        const TEntry entry = Peek(data, offset, bytes);
        if (!found || entry.Area > best.Area ||
            (entry.Area == best.Area && entry.Bits > best.Bits)) {
            best = entry;
            found = true;
        }
    }
    if (!found) Bad("it holds only PNG images, which are not read");

    TDib dib;
    try {
        dib = DecodeDib(TDibSource{data + best.Offset, best.Size, 0, true});
    } catch (const EInvalidGraphic& e) {
        Bad(e.Reason());
    }
    TDecodedIcon icon;
    icon.Width = dib.Image.Width;
    icon.Height = dib.Image.Height;
    icon.Pixels = std::move(dib.Image.Pixels);
    const size_t w = icon.Width, h = icon.Height;

    // The AND mask: one bit a pixel, bottom-up, rows padded to 32 bits; the last row's padding
    // may be missing.
    const size_t maskStride = (w + 31) / 32 * 4;
    const size_t maskAt = dib.PixelEnd;
    if (maskAt > best.Size || maskStride * (h - 1) + (w + 7) / 8 > best.Size - maskAt)
        Bad("its mask ends early");
    const uint8_t* mask = data + best.Offset + maskAt;

    // Old 32-bit entries leave alpha at 0 everywhere: then only the mask counts.
    bool alphaUsed = false;
    if (dib.HasAlpha)
        for (TPixel p : icon.Pixels)
            alphaUsed |= (p >> 24) != 0;

    icon.Transparent.resize(w * h);
    icon.Alpha.resize(w * h);
    for (size_t y = 0; y < h; ++y) {
        uint8_t* clear = icon.Transparent.data() + (h - 1 - y) * w;
        uint8_t* alpha = icon.Alpha.data() + (h - 1 - y) * w;
        TPixel* row = icon.Pixels.data() + (h - 1 - y) * w;
        const uint8_t* bits = mask + maskStride * y;
        for (size_t x = 0; x < w; ++x) {
            clear[x] = alphaUsed ? (row[x] >> 24) < 128 : (bits[x / 8] >> (7 - x % 8)) & 1;
            alpha[x] = alphaUsed ? static_cast<uint8_t>(row[x] >> 24) : clear[x] ? 0 : 255;
        }
    }
    if (dib.HasAlpha)
        for (TPixel& p : icon.Pixels)
            p &= 0x00FFFFFF;
    return icon;
}

} // namespace vcl
