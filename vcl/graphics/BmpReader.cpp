// BMP reading. The sections below follow the decoding stages:
//   1. Limits and byte access.
//   2. Info header: 12-byte OS/2 1.x core, 16/64-byte OS/2 2.x, 40-byte info, 52/56-byte info
//      with masks, 108-byte V4, 124-byte V5; size, planes, bit count and compression checked.
//   3. Bit-field masks: in the longer headers or after a 40-byte one; checked, then turned into
//      per-channel shifts and bit-replication tables.
//   4. Palette: 3-byte entries after a core header (as many as fit before the pixel offset),
//      4-byte ones otherwise, padded with black.
//   5. Rows: one tight loop per format (indexed 1/2/4/8, 16 and 32 with masks, 24, plain 32).
//   6. RLE8 and RLE4 streams.
//   7. DecodeDib (layout, pixel offset, size checks) and DecodeBmp (the file header).
// Every size is computed in 64 bits and checked against the buffer before anything is read.

#include "vcl/graphics/BmpReader.h"

#include "vcl/core/Exceptions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <initializer_list>
#include <string>

namespace vcl {

namespace {

// ---- 1. Limits and byte access ----

constexpr int64_t MaxSide = 32767;
constexpr int64_t MaxPixels = 64LL * 1024 * 1024;

[[noreturn]] void Bad(const std::string& reason) {
    throw EInvalidGraphic::BadBitmap(reason);
}

uint32_t U16(const uint8_t* p) {
    return p[0] | (uint32_t(p[1]) << 8);
}
uint32_t U32(const uint8_t* p) {
    return p[0] | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

bool OneOf(uint32_t value, std::initializer_list<uint32_t> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

constexpr bool LittleEndian = std::endian::native == std::endian::little;

enum : uint32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3, BI_ALPHABITFIELDS = 6 };

// ---- 2. Info header ----

struct TInfo {
    uint32_t HeaderSize = 0;
    int64_t Width = 0;
    int64_t Height = 0; // negative: top-down
    uint32_t Planes = 0;
    uint32_t Bits = 0;
    uint32_t Compression = BI_RGB;
    uint32_t ColorsUsed = 0;
    bool Core = false; // OS/2 1.x: 16-bit sizes, 3-byte palette entries
    bool Os2 = false;  // OS/2 2.x: its compression numbers past RLE4 mean other things
    bool MasksInHeader = false;
    uint32_t Masks[4] = {0, 0, 0, 0}; // red, green, blue, alpha
};

TInfo ReadInfo(const uint8_t* d, size_t size) {
    if (size < 4) Bad("the file ends early");
    TInfo info;
    info.HeaderSize = U32(d);
    if (!OneOf(info.HeaderSize, {12, 16, 40, 52, 56, 64, 108, 124}))
        Bad("its header size " + std::to_string(info.HeaderSize) + " is none of a BMP");
    if (info.HeaderSize > size) Bad("the file ends early");
    if (info.HeaderSize == 12) {
        info.Core = true;
        info.Width = U16(d + 4);
        info.Height = U16(d + 6);
        info.Planes = U16(d + 8);
        info.Bits = U16(d + 10);
        return info;
    }
    info.Os2 = info.HeaderSize == 16 || info.HeaderSize == 64;
    info.Width = static_cast<int32_t>(U32(d + 4));
    info.Height = static_cast<int32_t>(U32(d + 8));
    info.Planes = U16(d + 12);
    info.Bits = U16(d + 14);
    if (info.HeaderSize >= 40) {
        info.Compression = U32(d + 16);
        info.ColorsUsed = U32(d + 32);
    }
    if (!info.Os2 && info.HeaderSize >= 52) {
        info.MasksInHeader = true;
        for (int k = 0; k < 3; ++k)
            info.Masks[k] = U32(d + 40 + 4 * k);
        if (info.HeaderSize >= 56) info.Masks[3] = U32(d + 52);
    }
    return info;
}

void CheckInfo(const TInfo& info) {
    if (info.Planes != 1) Bad("it has " + std::to_string(info.Planes) + " planes, not 1");
    if (!OneOf(info.Bits, {1, 2, 4, 8, 16, 24, 32}))
        Bad("its bit count " + std::to_string(info.Bits) + " is none of 1, 2, 4, 8, 16, 24 and 32");
    switch (info.Compression) {
    case BI_RGB:
        break;
    case BI_RLE8:
        if (info.Bits != 8 || info.Height < 0) Bad("RLE8 needs 8 bits a pixel and rows bottom-up");
        break;
    case BI_RLE4:
        if (info.Bits != 4 || info.Height < 0) Bad("RLE4 needs 4 bits a pixel and rows bottom-up");
        break;
    case BI_BITFIELDS:
    case BI_ALPHABITFIELDS:
        if (info.Os2 || (info.Bits != 16 && info.Bits != 32))
            Bad("bit fields need 16 or 32 bits a pixel");
        break;
    default:
        Bad("its compression " + std::to_string(info.Compression) +
            " is not read"); // JPEG, PNG, CMYK, OS/2 Huffman and RLE24 are not read
    }
    const int64_t height = info.Height < 0 ? -info.Height : info.Height;
    if (info.Width <= 0 || info.Width > MaxSide || height == 0 || height > MaxSide)
        Bad("its size " + std::to_string(info.Width) + " x " + std::to_string(info.Height) +
            " is empty or past 32767 a side");
    if (info.Width * height > MaxPixels)
        Bad("its size " + std::to_string(info.Width) + " x " + std::to_string(height) +
            " is past " + std::to_string(MaxPixels) + " pixels");
}

// ---- 3. Bit-field masks ----

bool Contiguous(uint32_t mask) {
    if (mask == 0) return false;
    const uint32_t low = mask >> std::countr_zero(mask);
    return (low & (low + 1)) == 0;
}

// One channel of a 16- or 32-bit pixel: (pixel & Mask) >> Shift is its top 8 bits at most,
// and Widen turns that into 8 bits by bit replication.
struct TChannel {
    uint32_t Mask = 0;
    int Shift = 0;
    std::array<uint8_t, 256> Widen{};

    explicit TChannel(uint32_t mask = 0) : Mask(mask) {
        if (mask == 0) return;
        const int bits = std::popcount(mask);
        const int kept = std::min(bits, 8);
        Shift = std::countr_zero(mask) + (bits - kept);
        for (uint32_t v = 0; v < (1u << kept); ++v) {
            uint32_t wide = 0;
            int filled = 0;
            for (; filled < 8; filled += kept)
                wide = (wide << kept) | v;
            Widen[v] = static_cast<uint8_t>(wide >> (filled - 8));
        }
    }
    uint32_t Get(uint32_t pixel) const { return Widen[(pixel & Mask) >> Shift]; }
};

struct TMasks {
    TChannel R, G, B, A;
    bool Alpha = false;
};

// The colour masks must be present, contiguous, inside the pixel and apart from each other. A
// bad alpha mask is only dropped: alpha never changes a colour.
void CheckMasks(uint32_t (&masks)[4], uint32_t bits) {
    const uint32_t inside = bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
    for (int k = 0; k < 3; ++k)
        if (!Contiguous(masks[k]) || (masks[k] & ~inside))
            Bad("its colour masks are not contiguous bits inside the pixel");
    if ((masks[0] & masks[1]) || (masks[0] & masks[2]) || (masks[1] & masks[2]))
        Bad("its colour masks overlap");
    const uint32_t colour = masks[0] | masks[1] | masks[2];
    if (masks[3] && (!Contiguous(masks[3]) || (masks[3] & ~inside) || (masks[3] & colour)))
        masks[3] = 0;
}

// ---- 4. Palette ----

using TPalette = std::array<TPixel, 256>; // entries past the file's palette stay black

// ---- 5. Rows ----

struct TRows {
    const uint8_t* Bits;
    size_t Stride;
    int Width;
    int Height;
    bool TopDown;
    TPixel* Out;
};

template <class RowDecoder> void EachRow(const TRows& rows, RowDecoder&& decode) {
    for (int y = 0; y < rows.Height; ++y) {
        const int outRow = rows.TopDown ? y : rows.Height - 1 - y;
        decode(rows.Bits + rows.Stride * y, rows.Out + static_cast<size_t>(outRow) * rows.Width);
    }
}

template <int Bits>
void RowIndexed(const uint8_t* in, TPixel* out, int width, const TPalette& palette) {
    constexpr int perByte = 8 / Bits;
    constexpr unsigned mask = (1u << Bits) - 1;
    int x = 0;
    for (; x + perByte <= width; x += perByte) {
        const unsigned byte = *in++;
        for (int k = 0; k < perByte; ++k)
            out[x + k] = palette[(byte >> (8 - Bits * (k + 1))) & mask];
    }
    if (x < width) {
        const unsigned byte = *in;
        for (int k = 0; x < width; ++k, ++x)
            out[x] = palette[(byte >> (8 - Bits * (k + 1))) & mask];
    }
}

void Row8(const uint8_t* in, TPixel* out, int width, const TPalette& palette) {
    for (int x = 0; x < width; ++x)
        out[x] = palette[in[x]];
}

// Four pixels from each 12 bytes through two loads; no byte past the row is read.
void Row24(const uint8_t* in, TPixel* out, int width) {
    int x = 0;
    if constexpr (LittleEndian) {
        for (; x + 4 <= width; x += 4, in += 12) {
            uint64_t a;
            uint32_t b;
            std::memcpy(&a, in, 8);
            std::memcpy(&b, in + 8, 4);
            out[x] = static_cast<uint32_t>(a) & 0xFFFFFF;
            out[x + 1] = static_cast<uint32_t>(a >> 24) & 0xFFFFFF;
            out[x + 2] = (static_cast<uint32_t>(a >> 48) | (b << 16)) & 0xFFFFFF;
            out[x + 3] = b >> 8;
        }
    }
    for (; x < width; ++x, in += 3)
        out[x] = in[0] | (in[1] << 8) | (in[2] << 16);
}

void Row32Plain(const uint8_t* in, TPixel* out, int width, uint32_t keep) {
    if constexpr (LittleEndian) {
        std::memcpy(out, in, static_cast<size_t>(width) * 4);
        for (int x = 0; x < width; ++x)
            out[x] &= keep;
    } else {
        for (int x = 0; x < width; ++x)
            out[x] = U32(in + 4 * x) & keep;
    }
}

template <int Bytes> void RowMasked(const uint8_t* in, TPixel* out, int width, const TMasks& m) {
    for (int x = 0; x < width; ++x, in += Bytes) {
        const uint32_t p = Bytes == 2 ? U16(in) : U32(in);
        TPixel c = (m.R.Get(p) << 16) | (m.G.Get(p) << 8) | m.B.Get(p);
        if (m.Alpha) c |= m.A.Get(p) << 24;
        out[x] = c;
    }
}

void DecodeRows(const TRows& rows, uint32_t bits, const TPalette& palette, const TMasks& masks,
                bool plain32) {
    const int w = rows.Width;
    switch (bits) {
    case 1:
        EachRow(rows, [&](const uint8_t* in, TPixel* o) { RowIndexed<1>(in, o, w, palette); });
        break;
    case 2:
        EachRow(rows, [&](const uint8_t* in, TPixel* o) { RowIndexed<2>(in, o, w, palette); });
        break;
    case 4:
        EachRow(rows, [&](const uint8_t* in, TPixel* o) { RowIndexed<4>(in, o, w, palette); });
        break;
    case 8:
        EachRow(rows, [&](const uint8_t* in, TPixel* o) { Row8(in, o, w, palette); });
        break;
    case 16:
        EachRow(rows, [&](const uint8_t* in, TPixel* o) { RowMasked<2>(in, o, w, masks); });
        break;
    case 24:
        EachRow(rows, [&](const uint8_t* in, TPixel* o) { Row24(in, o, w); });
        break;
    default:
        if (plain32) {
            const uint32_t keep = masks.Alpha ? 0xFFFFFFFFu : 0x00FFFFFFu;
            EachRow(rows, [&](const uint8_t* in, TPixel* o) { Row32Plain(in, o, w, keep); });
        } else {
            EachRow(rows, [&](const uint8_t* in, TPixel* o) { RowMasked<4>(in, o, w, masks); });
        }
    }
}

// ---- 6. RLE8 and RLE4 ----

// Rows are bottom-up. A run or a move past the picture is refused; a stream that simply ends
// early leaves the rest of the picture at palette entry 0.
void DecodeRle(const uint8_t* p, size_t n, bool four, const TPalette& palette, TDecodedImage& out) {
    const int64_t w = out.Width, h = out.Height;
    std::fill(out.Pixels.begin(), out.Pixels.end(), palette[0]);
    int64_t x = 0, y = 0;
    size_t i = 0;
    auto at = [&] { return out.Pixels.data() + static_cast<size_t>(h - 1 - y) * w + x; };
    while (n - i >= 2) {
        const unsigned count = p[i], value = p[i + 1];
        i += 2;
        if (count > 0) { // a run of one index (RLE8) or of two alternating ones (RLE4)
            if (y >= h || x + count > w) Bad("its RLE data runs past the picture");
            TPixel* o = at();
            if (four) {
                const TPixel even = palette[value >> 4], odd = palette[value & 0xF];
                for (unsigned k = 0; k < count; ++k)
                    o[k] = (k & 1) ? odd : even;
            } else {
                std::fill_n(o, count, palette[value]);
            }
            x += count;
        } else if (value == 0) { // end of line
            if (y >= h) Bad("its RLE data runs past the picture");
            x = 0;
            ++y;
        } else if (value == 1) { // end of bitmap
            return;
        } else if (value == 2) { // delta: right and up
            if (n - i < 2) return;
            x += p[i];
            y += p[i + 1];
            i += 2;
            if (x > w || y > h) Bad("its RLE data runs past the picture");
        } else { // absolute run of `value` indices, padded to a 16-bit boundary
            if (y >= h || x + value > w) Bad("its RLE data runs past the picture");
            const size_t bytes = four ? (value + 1) / 2 : value;
            const size_t have = std::min(bytes, n - i);
            const unsigned pixels =
                have == bytes ? value : static_cast<unsigned>(four ? 2 * have : have);
            TPixel* o = at();
            const uint8_t* in = p + i;
            if (four) {
                for (unsigned k = 0; k < pixels; ++k)
                    o[k] = palette[(k & 1) ? in[k / 2] & 0xF : in[k / 2] >> 4];
            } else {
                for (unsigned k = 0; k < pixels; ++k)
                    o[k] = palette[in[k]];
            }
            if (have < bytes) return;
            x += value;
            i += std::min((bytes + 1) & ~size_t(1), n - i);
        }
    }
}

} // namespace

// ---- 7. DecodeDib and DecodeBmp ----

TDib DecodeDib(const TDibSource& source) {
    const uint8_t* d = source.Data;
    const size_t size = source.Size;
    if (!d) Bad("the file ends early");
    TInfo info = ReadInfo(d, size);
    if (source.IconImage) {
        if (info.Height <= 0 || info.Height % 2 != 0) Bad("its icon image's height is not even");
        if (info.Compression == BI_RLE8 || info.Compression == BI_RLE4)
            Bad("an icon image cannot be RLE-compressed");
        info.Height /= 2;
    }
    CheckInfo(info);
    const int width = static_cast<int>(info.Width);
    const int height = static_cast<int>(info.Height < 0 ? -info.Height : info.Height);
    const bool bitfields =
        info.Compression == BI_BITFIELDS || info.Compression == BI_ALPHABITFIELDS;

    // Masks follow a header that has no room for them.
    uint64_t at = info.HeaderSize;
    if (bitfields && !info.MasksInHeader) {
        const int count = info.Compression == BI_ALPHABITFIELDS ? 4 : 3;
        if (at + 4 * count > size) Bad("the file ends early");
        for (int k = 0; k < count; ++k)
            info.Masks[k] = U32(d + at + 4 * k);
        at += 4 * count;
    }
    TMasks masks;
    bool plain32 = false;
    if (info.Bits == 16 || info.Bits == 32) {
        uint32_t m[4] = {info.Masks[0], info.Masks[1], info.Masks[2], info.Masks[3]};
        if (!bitfields) {
            if (info.Bits == 16) {
                m[0] = 0x7C00, m[1] = 0x03E0, m[2] = 0x001F, m[3] = 0;
            } else {
                m[0] = 0xFF0000, m[1] = 0xFF00, m[2] = 0xFF, m[3] = 0xFF000000;
            }
        }
        CheckMasks(m, info.Bits);
        masks.R = TChannel(m[0]);
        masks.G = TChannel(m[1]);
        masks.B = TChannel(m[2]);
        // Icons always carry alpha in 32 bits; a plain file, at 16 or 32 bits, only when its
        // bit fields have an alpha mask.
        masks.Alpha = m[3] != 0 && (bitfields || (source.IconImage && info.Bits == 32));
        if (masks.Alpha) masks.A = TChannel(m[3]);
        plain32 = info.Bits == 32 && m[0] == 0xFF0000 && m[1] == 0xFF00 && m[2] == 0xFF &&
                  (!masks.Alpha || m[3] == 0xFF000000);
    }

    // The palette: 2^bits entries unless the header says fewer; a true-colour file may carry
    // one too, which is skipped.
    TPalette palette{};
    const uint64_t entryBytes = info.Core ? 3 : 4;
    uint64_t count;
    if (info.Bits <= 8) {
        const uint64_t full = 1u << info.Bits;
        count = info.Core || info.ColorsUsed == 0 ? full : info.ColorsUsed;
        if (count > full)
            Bad("its palette of " + std::to_string(count) +
                " colours is longer than its bit count allows");
        // An OS/2 1.x header has no colour count: a pixel offset that ends the palette sooner
        // gives its length, in whole entries and at least one.
        const uint64_t offset = source.PixelOffset;
        if (info.Core && offset >= at && offset < at + full * entryBytes) {
            if (offset == at || (offset - at) % entryBytes != 0)
                Bad("its pixel offset splits the palette");
            count = (offset - at) / entryBytes;
        }
    } else {
        count = info.Core ? 0 : info.ColorsUsed;
        if (info.Bits == 16 && count > 65536)
            Bad("its palette of " + std::to_string(count) + " colours is too long");
    }
    if (at > size || count > (size - at) / entryBytes) Bad("the file ends early");
    if (info.Bits <= 8)
        for (uint64_t k = 0; k < count; ++k) {
            const uint8_t* e = d + at + k * entryBytes;
            palette[k] = e[0] | (e[1] << 8) | (e[2] << 16);
        }
    const uint64_t paletteEnd = at + count * entryBytes;

    // The stated pixel offset unless it points back into the headers or past the data.
    uint64_t start = paletteEnd;
    if (source.PixelOffset >= paletteEnd && source.PixelOffset < size) start = source.PixelOffset;

    TDib dib;
    dib.BitCount = static_cast<int>(info.Bits);
    dib.HasAlpha = masks.Alpha;
    TDecodedImage& image = dib.Image;
    image.Width = width;
    image.Height = height;
    if (info.Compression == BI_RLE8 || info.Compression == BI_RLE4) {
        if (start >= size) Bad("the file ends early");
        image.Pixels.resize(static_cast<size_t>(width) * height);
        DecodeRle(d + start, size - start, info.Compression == BI_RLE4, palette, image);
        dib.PixelEnd = size;
        return dib;
    }
    const uint64_t rowBits = static_cast<uint64_t>(width) * info.Bits;
    const uint64_t stride = (rowBits + 31) / 32 * 4;
    // The last row's padding may be missing; its pixels may not.
    const uint64_t need = stride * (height - 1) + (rowBits + 7) / 8;
    if (start > size || need > size - start) Bad("the file ends early");
    image.Pixels.resize(static_cast<size_t>(width) * height);
    const TRows rows{d + start,       static_cast<size_t>(stride), width, height,
                     info.Height < 0, image.Pixels.data()};
    DecodeRows(rows, info.Bits, palette, masks, plain32);
    dib.PixelEnd = static_cast<size_t>(start + stride * height);
    return dib;
}

TDecodedImage DecodeBmp(const uint8_t* data, size_t size) {
    if (!data || size < 14 || data[0] != 'B' || data[1] != 'M') Bad("it is not a BMP file");
    const uint32_t offset = U32(data + 10); // from the start of the file
    TDibSource source;
    source.Data = data + 14;
    source.Size = size - 14;
    source.PixelOffset = offset > 14 ? offset - 14 : 0;
    TDib dib = DecodeDib(source);
    TDecodedImage& image = dib.Image;
    image.HasAlpha = dib.HasAlpha && std::any_of(image.Pixels.begin(), image.Pixels.end(),
                                                 [](TPixel p) { return (p >> 24) != 0; });
    DropOpaqueAlpha(image);
    return std::move(image);
}

} // namespace vcl
