// make-ico-seeds DIR: writes a few small icon files to start the icon fuzzer from: each bit
// depth with its AND mask, 32 bits with and without alpha, bit fields, a V5 header, two
// entries, and a PNG entry beside a bitmap one.

#include "tests/support/DibBuilder.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using ombrix::testing::BuildIco;
using ombrix::testing::Put16;
using ombrix::testing::Put32;
using ombrix::testing::TBytes;

// An entry: info header (height doubled), palette, colour rows, AND mask rows.
TBytes Entry(int size, uint32_t bits, uint32_t headerSize = 40, uint32_t compression = 0) {
    TBytes b;
    Put32(b, headerSize);
    Put32(b, size);
    Put32(b, 2 * size);
    Put16(b, 1);
    Put16(b, bits);
    Put32(b, compression);
    // Palette only up to 8 bits: 4 bits gives 16 colours, 24 bits none. The count also goes into
    // the header below.
    const uint32_t colours = bits <= 8 ? 1u << bits : 0;
    for (int k = 0; k < 3; ++k)
        Put32(b, 0);
    Put32(b, colours);
    Put32(b, 0);
    // A longer header holds the masks itself, at offsets 40 to 55, and is then padded with zeros
    // to its stated size. With the 40-byte header the three masks follow it instead, here as 5-5-5
    // rather than 5-6-5.
    if (headerSize > 40) {
        const uint32_t masks[4] = {0xF800, 0x07E0, 0x001F, 0};
        for (uint32_t m : masks)
            Put32(b, bits == 16 ? m : 0);
        b.resize(headerSize, 0);
    } else if (compression == 3) {
        Put32(b, 0x7C00);
        Put32(b, 0x03E0);
        Put32(b, 0x001F);
    }
    for (uint32_t i = 0; i < colours; ++i)
        Put32(b, (i * 0x3F1D27u) & 0xFFFFFF);
    // Rows are padded to whole 32-bit words: 3 pixels of 24 bits are 72 bits, so 12 bytes.
    const size_t stride = (static_cast<size_t>(size) * bits + 31) / 32 * 4;
    for (int y = 0; y < size; ++y)
        for (size_t x = 0; x < stride; ++x) {
            uint8_t v = static_cast<uint8_t>(x * 7 + y * 13);
            // The fourth byte of a 32-bit pixel is its alpha: one pixel in three along a row gets
            // 0x40, the others 0xFF, so the picture mixes partial and full opacity.
            if (bits == 32 && x % 4 == 3) v = (x / 4 + y) % 3 ? 0xFF : (bits == 32 ? 0x40 : 0);
            b.push_back(v);
        }
    const size_t maskStride = (static_cast<size_t>(size) + 31) / 32 * 4;
    // Mask rows repeat every four: 0xF0, 0x78, 0x3C, 0x1E.
    for (int y = 0; y < size; ++y)
        for (size_t x = 0; x < maskStride; ++x)
            b.push_back(static_cast<uint8_t>(0xF0 >> (y % 4)));
    return b;
}

// Needs a 32-bit entry with a 40-byte header and no masks, so that byte 43 is the first pixel's
// alpha. Takes a copy, which it edits and returns.
TBytes NoAlpha(TBytes entry) {
    for (size_t i = 40 + 3; i < entry.size(); i += 4)
        entry[i] = 0; // colour rows only matter
    return entry;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-ico-seeds DIR\n");
        return 2;
    }
    // Just the PNG signature and the start of an IHDR chunk; the zeros that follow make its width
    // and height 0.
    TBytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    png.resize(64, 0);
    const std::pair<const char*, TBytes> seeds[] = {
        {"1bit.ico", BuildIco({Entry(16, 1)})},
        {"4bit.ico", BuildIco({Entry(16, 4)})},
        {"8bit.ico", BuildIco({Entry(32, 8)})},
        {"24bit.ico", BuildIco({Entry(16, 24)})},
        {"32bit-alpha.ico", BuildIco({Entry(16, 32)})},
        {"32bit-no-alpha.ico", BuildIco({NoAlpha(Entry(16, 32))})},
        {"16bit-fields.ico", BuildIco({Entry(8, 16, 40, 3)})},
        {"v5-16bit.ico", BuildIco({Entry(8, 16, 124, 3)})},
        {"two-entries.ico", BuildIco({Entry(16, 8), Entry(32, 4)})},
        {"png-and-bitmap.ico", BuildIco({png, Entry(16, 4)})},
        {"odd-width.ico", BuildIco({Entry(5, 1), Entry(3, 24)})},
    };
    for (const auto& [name, bytes] : seeds) {
        const std::string path = std::string(argv[1]) + "/" + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        // DIR must exist already, as fopen creates no directories. The first failure ends the run
        // with 1, leaving the files written before it.
        if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::fclose(f);
    }
    return 0;
}
