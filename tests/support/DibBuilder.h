#pragma once
// Little helpers that put BMP and icon files together byte by byte, for the reader tests and
// the icon fuzzer's first inputs.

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
