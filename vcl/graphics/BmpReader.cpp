// BMP reading. The stages, in file order:
//   1. File header (14 bytes): "BM" and the offset of the pixel data.
//   2. Info header: 12-byte OS/2 1.x core, 16/64-byte OS/2 2.x, 40-byte info, 52/56-byte info
//      with masks, 108-byte V4, 124-byte V5. Size, planes, bit count and compression checked.
//   3. Bit-field masks: inside the longer headers, or after a 40-byte header.
//   4. Palette: 3-byte entries after a core header, 4-byte entries otherwise.
//   5. Pixels: uncompressed rows (1, 2, 4, 8, 16, 24, 32 bits; bottom-up or top-down) or
//      RLE8/RLE4 streams (bottom-up only).
// Every read is bounds-checked against the buffer and every size is computed in 64 bits.

#include "vcl/graphics/BmpReader.h"

#include "vcl/core/Exceptions.h"

#include <array>
#include <bit>
#include <cstring>

namespace vcl {

namespace {

constexpr long long MaxSide = 32767;
constexpr long long MaxPixels = 64LL * 1024 * 1024;

[[noreturn]] void Bad() { throw EInvalidGraphic::BadBitmap(); }

uint32_t U16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t U32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

enum Compression : uint32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3, BI_ALPHABITFIELDS = 6 };

// One colour channel of a bit-field pixel, widened to 8 bits by bit replication.
struct Channel {
    uint32_t Mask = 0;
    int Shift = 0;
    int Bits = 0;
    std::array<uint8_t, 256> Widen{};

    void Init(uint32_t mask) {
        Mask = mask;
        Shift = std::countr_zero(mask);
        Bits = std::popcount(mask);
        // Only the top 8 bits of wider channels matter.
        const int bits = std::min(Bits, 8);
        for (uint32_t v = 0; v < (1u << bits); ++v) {
            uint32_t x = v << (8 - bits);
            for (int k = bits; k < 8; k += bits) x |= x >> k;
            Widen[v] = static_cast<uint8_t>(x);
        }
    }
    uint32_t Get(uint32_t pixel) const {
        uint32_t v = (pixel & Mask) >> Shift;
        if (Bits > 8) v >>= Bits - 8;
        return Widen[v];
    }
};

bool Contiguous(uint32_t mask) {
    if (mask == 0) return false;
    uint32_t shifted = mask >> std::countr_zero(mask);
    return (shifted & (shifted + 1)) == 0;
}

struct Header {
    long long Width = 0;
    long long Height = 0; // negative: top-down
    int Bits = 0;
    uint32_t Compression = BI_RGB;
    long long ColorsUsed = 0;
    bool Core = false;   // 3-byte palette entries
    size_t Size = 0;     // bytes of the info header
    uint32_t Masks[3] = {0, 0, 0};
    bool HasMasks = false;
};

Header ReadHeader(const uint8_t* data, size_t size) {
    if (size < 4) Bad();
    Header h;
    h.Size = U32(data);
    if (h.Size > size) Bad();
    if (h.Size == 12) {
        h.Core = true;
        h.Width = static_cast<int16_t>(U16(data + 4));
        h.Height = static_cast<int16_t>(U16(data + 6));
        if (U16(data + 8) != 1) Bad();
        h.Bits = static_cast<int>(U16(data + 10));
        return h;
    }
    const bool os2 = h.Size == 16 || h.Size == 64;
    if (!(os2 || h.Size == 40 || h.Size == 52 || h.Size == 56 || h.Size == 108 || h.Size == 124))
        Bad();
    h.Width = static_cast<int32_t>(U32(data + 4));
    h.Height = static_cast<int32_t>(U32(data + 8));
    if (U16(data + 12) != 1) Bad();
    h.Bits = static_cast<int>(U16(data + 14));
    if (h.Size >= 40 || h.Size == 64) {
        h.Compression = U32(data + 16);
        h.ColorsUsed = U32(data + 32);
    }
    if (os2 && h.Compression > BI_RLE4) Bad(); // OS/2 Huffman and RLE24 are not supported
    if (h.Size >= 52 && !os2) {
        h.Masks[0] = U32(data + 40);
        h.Masks[1] = U32(data + 44);
        h.Masks[2] = U32(data + 48);
        h.HasMasks = true;
    }
    return h;
}

void CheckGeometry(const Header& h) {
    if (h.Width <= 0 || h.Height == 0) Bad();
    const long long height = h.Height < 0 ? -h.Height : h.Height;
    if (h.Width > MaxSide || height > MaxSide || h.Width * height > MaxPixels) Bad();
    switch (h.Bits) {
    case 1: case 2: case 4: case 8: case 16: case 24: case 32: break;
    default: Bad();
    }
    switch (h.Compression) {
    case BI_RGB: break;
    case BI_RLE8: if (h.Bits != 8 || h.Height < 0) Bad(); break;
    case BI_RLE4: if (h.Bits != 4 || h.Height < 0) Bad(); break;
    case BI_BITFIELDS:
    case BI_ALPHABITFIELDS: if (h.Bits != 16 && h.Bits != 32) Bad(); break;
    default: Bad();
    }
}

void DecodeRows(const Header& h, const uint8_t* pixels, size_t available,
                const std::vector<TPixel>& palette, const Channel* ch, TDecodedImage& out) {
    const int w = out.Width, ht = out.Height;
    const size_t stride = ((static_cast<size_t>(w) * h.Bits + 31) / 32) * 4;
    if (stride * ht > available) Bad(); // truncated
    const bool topDown = h.Height < 0;
    const size_t paletteSize = palette.size();
    for (int row = 0; row < ht; ++row) {
        const uint8_t* in = pixels + stride * row;
        TPixel* o = out.Pixels.data() + static_cast<size_t>(topDown ? row : ht - 1 - row) * w;
        switch (h.Bits) {
        case 24:
            for (int x = 0; x < w; ++x, in += 3) o[x] = in[0] | (in[1] << 8) | (in[2] << 16);
            break;
        case 32:
            if (ch) {
                for (int x = 0; x < w; ++x, in += 4) {
                    uint32_t p = U32(in);
                    o[x] = ch[2].Get(p) | (ch[1].Get(p) << 8) | (ch[0].Get(p) << 16);
                }
            } else {
                for (int x = 0; x < w; ++x, in += 4) o[x] = in[0] | (in[1] << 8) | (in[2] << 16);
            }
            break;
        case 16:
            for (int x = 0; x < w; ++x, in += 2) {
                uint32_t p = U16(in);
                o[x] = ch[2].Get(p) | (ch[1].Get(p) << 8) | (ch[0].Get(p) << 16);
            }
            break;
        case 8:
            for (int x = 0; x < w; ++x) o[x] = in[x] < paletteSize ? palette[in[x]] : 0;
            break;
        default: { // 1, 2 and 4 bits, most significant first
            const int bits = h.Bits, perByte = 8 / bits, mask = (1 << bits) - 1;
            for (int x = 0; x < w; ++x) {
                int shift = 8 - bits * (x % perByte + 1);
                unsigned index = (in[x / perByte] >> shift) & mask;
                o[x] = index < paletteSize ? palette[index] : 0;
            }
        }
        }
    }
}

void DecodeRle(const Header& h, const uint8_t* p, size_t n, const std::vector<TPixel>& palette,
               TDecodedImage& out) {
    const int w = out.Width, ht = out.Height;
    const bool four = h.Compression == BI_RLE4;
    auto color = [&](unsigned index) { return index < palette.size() ? palette[index] : 0; };
    const TPixel background = color(0);
    std::fill(out.Pixels.begin(), out.Pixels.end(), background);
    long long x = 0, y = 0; // y counts from the bottom row
    size_t i = 0;
    auto put = [&](unsigned index) {
        if (x >= w || y >= ht) Bad(); // the data runs past the picture
        out.Pixels[static_cast<size_t>(ht - 1 - y) * w + x] = color(index);
        ++x;
    };
    while (i + 1 < n) {
        const unsigned count = p[i], value = p[i + 1];
        i += 2;
        if (count > 0) {
            for (unsigned k = 0; k < count; ++k)
                put(four ? ((k & 1) ? value & 0xF : value >> 4) : value);
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++y;
        } else if (value == 1) { // end of bitmap
            return;
        } else if (value == 2) { // delta
            if (i + 1 >= n) return;
            x += p[i];
            y += p[i + 1];
            i += 2;
            if (x > w || y > ht) Bad();
        } else { // absolute run, padded to 16 bits
            const size_t bytes = four ? (value + 1) / 2 : value;
            if (i + bytes > n) Bad();
            for (unsigned k = 0; k < value; ++k)
                put(four ? ((k & 1) ? p[i + k / 2] & 0xF : p[i + k / 2] >> 4) : p[i + k]);
            i += (bytes + 1) & ~size_t(1);
        }
    }
}

} // namespace

TDecodedImage DecodeDib(const uint8_t* data, size_t size, long long pixelOffset,
                        int heightScale) {
    Header h = ReadHeader(data, size);
    if (heightScale == 2) h.Height /= 2;
    CheckGeometry(h);

    // Masks.
    size_t at = h.Size;
    const bool bitfields = h.Compression == BI_BITFIELDS || h.Compression == BI_ALPHABITFIELDS;
    if (bitfields && !h.HasMasks) {
        const size_t count = h.Compression == BI_ALPHABITFIELDS ? 4 : 3;
        if (at + 4 * count > size) Bad();
        for (size_t k = 0; k < 3; ++k) h.Masks[k] = U32(data + at + 4 * k);
        at += 4 * count;
    }
    Channel channels[3];
    const Channel* ch = nullptr;
    if (h.Bits == 16 || (h.Bits == 32 && bitfields)) {
        if (!bitfields) { // 16 bits without bit fields are 5-5-5
            h.Masks[0] = 0x7C00;
            h.Masks[1] = 0x03E0;
            h.Masks[2] = 0x001F;
        }
        const uint32_t limit = h.Bits == 16 ? 0xFFFF : 0xFFFFFFFF;
        for (int k = 0; k < 3; ++k)
            if (!Contiguous(h.Masks[k]) || (h.Masks[k] & ~limit)) Bad();
        if ((h.Masks[0] & h.Masks[1]) || (h.Masks[0] & h.Masks[2]) || (h.Masks[1] & h.Masks[2]))
            Bad();
        for (int k = 0; k < 3; ++k) channels[k].Init(h.Masks[k]);
        ch = channels;
    }

    // Palette.
    std::vector<TPixel> palette;
    if (h.Bits <= 8) {
        const long long full = 1LL << h.Bits;
        long long count = h.ColorsUsed == 0 ? full : h.ColorsUsed;
        if (count > full) Bad();
        const size_t entry = h.Core ? 3 : 4;
        const long long fits = (static_cast<long long>(size) - static_cast<long long>(at)) / entry;
        if (fits < count) Bad();
        palette.assign(static_cast<size_t>(count), 0);
        for (long long k = 0; k < count; ++k) {
            const uint8_t* e = data + at + k * entry;
            palette[k] = e[0] | (e[1] << 8) | (e[2] << 16);
        }
        at += static_cast<size_t>(count * entry);
    } else if (h.ColorsUsed > 0 && !h.Core) {
        // A palette of a true-colour file is only a hint; skip it when it fits.
        if (h.ColorsUsed > 256) Bad();
        at += static_cast<size_t>(h.ColorsUsed) * 4;
    }

    // Pixels: at the stated offset when it is plausible, else right after the palette.
    size_t start = at;
    if (pixelOffset > 0 && static_cast<size_t>(pixelOffset) >= h.Size &&
        static_cast<size_t>(pixelOffset) < size)
        start = static_cast<size_t>(pixelOffset);
    if (start > size) Bad();

    TDecodedImage out;
    out.Width = static_cast<int>(h.Width);
    out.Height = static_cast<int>(h.Height < 0 ? -h.Height : h.Height);
    out.Pixels.assign(static_cast<size_t>(out.Width) * out.Height, 0);
    if (h.Compression == BI_RLE8 || h.Compression == BI_RLE4)
        DecodeRle(h, data + start, size - start, palette, out);
    else
        DecodeRows(h, data + start, size - start, palette, ch, out);
    return out;
}

TDecodedImage DecodeBmp(const uint8_t* data, size_t size) {
    if (!data || size < 14 + 12 || data[0] != 'B' || data[1] != 'M') Bad();
    const long long offset = U32(data + 10);
    // The pixel offset counts from the start of the file; the DIB starts after 14 bytes.
    return DecodeDib(data + 14, size - 14, offset >= 14 ? offset - 14 : 0, 1);
}

} // namespace vcl
