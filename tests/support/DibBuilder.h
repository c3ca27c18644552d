#pragma once
// Little helpers that put BMP and icon fixtures together byte by byte.

#include <cstdint>
#include <vector>

namespace test {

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

} // namespace test
