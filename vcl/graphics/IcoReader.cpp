#include "vcl/graphics/IcoReader.h"

#include "vcl/core/Exceptions.h"
#include "vcl/graphics/BmpReader.h"

namespace vcl {

namespace {

[[noreturn]] void Bad() { throw EInvalidGraphic::BadIcon(); }

uint32_t U16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t U32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

struct Entry {
    int Width, Height, Bits;
    size_t Offset, Size;
};

} // namespace

TDecodedIcon DecodeIco(const uint8_t* data, size_t size) {
    if (!data || size < 6 || U16(data) != 0 || U16(data + 2) != 1) Bad();
    const size_t count = U16(data + 4);
    if (count == 0 || 6 + 16 * count > size) Bad();
    // The largest entry, then the one with most colours.
    const Entry* best = nullptr;
    std::vector<Entry> entries;
    entries.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* e = data + 6 + 16 * i;
        Entry entry{e[0] ? e[0] : 256, e[1] ? e[1] : 256, static_cast<int>(U16(e + 6)), U32(e + 12),
                    U32(e + 8)};
        if (entry.Offset >= size || entry.Size > size - entry.Offset || entry.Size < 40) continue;
        // PNG-compressed entries are not read.
        if (U32(data + entry.Offset) == 0x474E5089) continue;
        entries.push_back(entry);
    }
    for (const Entry& e : entries)
        if (!best || e.Width * e.Height > best->Width * best->Height ||
            (e.Width * e.Height == best->Width * best->Height && e.Bits > best->Bits))
            best = &e;
    if (!best) Bad();

    const uint8_t* dib = data + best->Offset;
    TDecodedImage image;
    try {
        image = DecodeDib(dib, best->Size, 0, 2);
    } catch (const EInvalidGraphic&) {
        Bad();
    }
    TDecodedIcon icon;
    icon.Width = image.Width;
    icon.Height = image.Height;
    icon.Pixels = std::move(image.Pixels);
    icon.Transparent.assign(icon.Pixels.size(), 0);

    // The AND mask follows the colour rows: one bit a pixel, rows padded to 32 bits.
    const int bits = static_cast<int>(U16(dib + 14));
    const uint32_t headerSize = U32(dib);
    const uint32_t colorsUsed = headerSize >= 40 ? U32(dib + 32) : 0;
    const size_t palette = bits <= 8 ? 4 * (colorsUsed ? colorsUsed : (1u << bits)) : 0;
    const size_t xorStride = ((static_cast<size_t>(icon.Width) * bits + 31) / 32) * 4;
    const size_t andStride = ((static_cast<size_t>(icon.Width) + 31) / 32) * 4;
    const size_t maskAt = headerSize + palette + xorStride * icon.Height;
    const bool hasMask = maskAt + andStride * icon.Height <= best->Size;
    // Old 32-bit entries leave alpha at 0 everywhere: then only the mask counts.
    bool alphaUsed = false;
    if (bits == 32)
        for (int y = 0; y < icon.Height && !alphaUsed; ++y)
            for (int x = 0; x < icon.Width; ++x)
                if (dib[headerSize + xorStride * y + 4 * x + 3] != 0) {
                    alphaUsed = true;
                    break;
                }
    for (int y = 0; y < icon.Height; ++y) {
        const int row = icon.Height - 1 - y; // bottom-up
        for (int x = 0; x < icon.Width; ++x) {
            bool clear = false;
            if (hasMask) clear = (dib[maskAt + andStride * y + x / 8] >> (7 - x % 8)) & 1;
            if (alphaUsed) {
                const uint8_t alpha = dib[headerSize + xorStride * y + 4 * x + 3];
                clear = clear || alpha < 128;
            }
            icon.Transparent[static_cast<size_t>(row) * icon.Width + x] = clear;
        }
    }
    return icon;
}

} // namespace vcl
