#pragma once
// Little helpers that put BMP and icon files together byte by byte, for the reader tests and
// the fuzzers' first inputs.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace ombrix::testing {

using TBytes = std::vector<uint8_t>;
using TRowsTopFirst = std::vector<std::vector<uint32_t>>;

inline void Put16(TBytes& b, uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}

inline void Put32(TBytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// Rows of values (indices, 16-bit words, 0xRRGGBB or 32-bit words) packed as a DIB stores
// them: most significant bits first below 8 bits, rows padded to 4 bytes, bottom row first
// unless topDown.
inline TBytes PackRows(int bits, const TRowsTopFirst& rows, bool topDown = false) {
    TBytes out;
    for (size_t r = 0; r < rows.size(); ++r) {
        const auto& row = rows[topDown ? r : rows.size() - 1 - r];
        TBytes packed;
        if (bits < 8) {
            packed.assign((row.size() * bits + 7) / 8, 0);
            for (size_t x = 0; x < row.size(); ++x)
                packed[x * bits / 8] |= row[x] << (8 - bits - (x * bits) % 8);
        } else {
            for (uint32_t v : row)
                for (int k = 0; k < bits / 8; ++k)
                    packed.push_back((v >> (8 * k)) & 0xFF);
        }
        packed.resize((packed.size() + 3) / 4 * 4, 0);
        out.insert(out.end(), packed.begin(), packed.end());
    }
    return out;
}

// A BMP file put together field by field, so that each field can lie.
struct TBmp {
    uint32_t HeaderSize = 40;
    int32_t Width = 0;
    int32_t Height = 0;
    uint32_t Planes = 1;
    uint32_t Bits = 24;
    uint32_t Compression = 0;
    std::optional<uint32_t> ColorsUsed; // default: the palette's length
    std::vector<uint32_t> Masks;        // in the header (52 bytes and up) or after a 40-byte one
    std::vector<uint32_t> Palette;      // 0x00RRGGBB
    TBytes Gap;                         // between the palette and the pixels
    TBytes Pixels;
    std::optional<uint32_t> OffBits; // default: where the pixels are

    TBytes Build() const {
        TBytes info;
        Put32(info, HeaderSize);
        if (HeaderSize == 12) {
            Put16(info, Width);
            Put16(info, Height);
            Put16(info, Planes);
            Put16(info, Bits);
        } else {
            Put32(info, Width);
            Put32(info, Height);
            Put16(info, Planes);
            Put16(info, Bits);
            if (HeaderSize >= 40) {
                Put32(info, Compression);
                Put32(info, static_cast<uint32_t>(Pixels.size()));
                Put32(info, 2835);
                Put32(info, 2835);
                Put32(info, ColorsUsed.value_or(static_cast<uint32_t>(Palette.size())));
                Put32(info, 0);
            }
            const bool os2 = HeaderSize == 16 || HeaderSize == 64;
            for (size_t k = 0; k < Masks.size() && !os2 && 40 + 4 * k + 4 <= HeaderSize; ++k)
                Put32(info, Masks[k]);
            info.resize(HeaderSize, 0);
            if (HeaderSize == 40)
                for (uint32_t m : Masks)
                    Put32(info, m);
        }
        for (uint32_t c : Palette) {
            info.push_back(c & 0xFF);
            info.push_back((c >> 8) & 0xFF);
            info.push_back((c >> 16) & 0xFF);
            if (HeaderSize != 12) info.push_back(0);
        }
        info.insert(info.end(), Gap.begin(), Gap.end());
        TBytes file = {'B', 'M'};
        Put32(file, static_cast<uint32_t>(14 + info.size() + Pixels.size()));
        Put32(file, 0);
        Put32(file, OffBits.value_or(static_cast<uint32_t>(14 + info.size())));
        file.insert(file.end(), info.begin(), info.end());
        file.insert(file.end(), Pixels.begin(), Pixels.end());
        return file;
    }
};

// One bitmap entry: the colour image (palette indices, or 0xAARRGGBB at 32 bits) over its
// AND mask, both bottom-up as icons store them.
struct TIconImage {
    uint32_t Bits = 8;
    std::vector<uint32_t> Palette;
    TRowsTopFirst Colours;
    TRowsTopFirst Mask;                  // 1 = transparent
    std::optional<int32_t> HeaderHeight; // default: twice the height
    uint32_t Compression = 0;

    int Width() const { return static_cast<int>(Colours[0].size()); }
    int Height() const { return static_cast<int>(Colours.size()); }

    TBytes Build() const {
        TBytes b;
        Put32(b, 40);
        Put32(b, Width());
        Put32(b, HeaderHeight.value_or(2 * Height()));
        Put16(b, 1);
        Put16(b, Bits);
        Put32(b, Compression);
        Put32(b, 0);
        Put32(b, 0);
        Put32(b, 0);
        Put32(b, static_cast<uint32_t>(Palette.size()));
        Put32(b, 0);
        for (uint32_t c : Palette)
            Put32(b, c);
        const TBytes colours = PackRows(Bits, Colours), mask = PackRows(1, Mask);
        b.insert(b.end(), colours.begin(), colours.end());
        b.insert(b.end(), mask.begin(), mask.end());
        return b;
    }
};

// An icon file: the directory, then the entries' data in order. Each entry's directory fields may
// be overridden to lie.
struct TIcoEntry {
    TIcoEntry(TBytes data, std::optional<uint32_t> bytes = {}, std::optional<uint32_t> offset = {})
        : Data(std::move(data)), Bytes(bytes), Offset(offset) {}
    TBytes Data;
    std::optional<uint32_t> Bytes, Offset;
};

inline TBytes BuildIco(const std::vector<TIcoEntry>& entries, std::optional<uint16_t> count = {}) {
    TBytes file;
    Put16(file, 0);
    Put16(file, 1);
    Put16(file, count.value_or(static_cast<uint16_t>(entries.size())));
    uint32_t offset = static_cast<uint32_t>(6 + 16 * entries.size());
    for (const TIcoEntry& e : entries) {
        Put32(file, 0); // width, height, colours: the entry's own header says
        Put16(file, 1);
        Put16(file, 0);
        Put32(file, e.Bytes.value_or(static_cast<uint32_t>(e.Data.size())));
        Put32(file, e.Offset.value_or(offset));
        offset += static_cast<uint32_t>(e.Data.size());
    }
    for (const TIcoEntry& e : entries)
        file.insert(file.end(), e.Data.begin(), e.Data.end());
    return file;
}

} // namespace ombrix::testing
