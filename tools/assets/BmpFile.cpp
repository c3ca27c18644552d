/*
 * Packs a drawing into BMP bytes in memory and then writes them out in one go. A true-colour
 * canvas goes straight to writeBmp24; for indexed output, palettise first yields an index grid and
 * fills the palette that writeBmpIndexed takes along with it. Both writers build padded rows, last
 * image row first, and hand them to one shared routine that adds the headers and palette and
 * reports failure.
 */
#include "assets/BmpFile.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>

namespace assets {

namespace {

// Stores the low 16 bits, low byte first, whatever the byte order of the host; higher bits are
// dropped.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xffffu);
    put16(out, v >> 16);
}

// Rounds the bits of a row up to whole 32-bit words: 18 pixels at 24 bits are 432 bits, (432 + 31)
// / 32 = 14 words, so 56 bytes hold 54 bytes of colour.
int rowStride(int width, int bits) {
    return ((width * bits + 31) / 32) * 4;
}

// Writes headers, palette and the already packed, bottom-up pixel rows.
bool writeBmpFile(const std::filesystem::path& path, int width, int height, int bits,
                  const std::vector<Rgb8>& palette, const std::vector<std::uint8_t>& pixels) {
    const std::uint32_t paletteBytes = std::uint32_t(palette.size()) * 4u;
    // Both headers and the palette come before the pixels, so 16 palette entries put the pixel
    // data at 118.
    const std::uint32_t offset = 14u + 40u + paletteBytes;
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, offset + std::uint32_t(pixels.size())); // file size
    put32(out, 0);                                     // reserved
    put32(out, offset);                                // offset of the pixel data
    put32(out, 40);                                    // info header size
    put32(out, std::uint32_t(width));
    put32(out, std::uint32_t(height)); // positive: rows stored bottom-up
    put16(out, 1);                     // planes
    put16(out, std::uint32_t(bits));
    put32(out, 0); // BI_RGB
    put32(out, std::uint32_t(pixels.size()));
    put32(out, 2835); // 72 dpi
    put32(out, 2835);
    put32(out, 0); // colours used: all 2^bits (or none for 24-bit)
    put32(out, 0); // colours important: all
    for (const Rgb8& c : palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    out.insert(out.end(), pixels.begin(), pixels.end());

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    // A failed open leaves the stream in an error state, so this one check covers opening as well
    // as writing.
    if (!file) {
        std::cerr << "make-assets: cannot write " << path.string() << '\n';
        return false;
    }
    return true;
}

} // namespace

bool writeBmp24(const std::filesystem::path& path, const Canvas& img) {
    const int stride = rowStride(img.width(), 24);
    std::vector<std::uint8_t> pixels(std::size_t(stride) * std::size_t(img.height()), 0);
    for (int y = 0; y < img.height(); ++y) {
        std::uint8_t* row = &pixels[std::size_t(img.height() - 1 - y) * std::size_t(stride)];
        for (int x = 0; x < img.width(); ++x) {
            const Rgb8 c = quantise(img.at(x, y));
            row[3 * x + 0] = c.b;
            row[3 * x + 1] = c.g;
            row[3 * x + 2] = c.r;
        }
    }
    return writeBmpFile(path, img.width(), img.height(), 24, {}, pixels);
}

bool writeBmpIndexed(const std::filesystem::path& path, const IndexGrid& img, int bits,
                     std::vector<Rgb8> palette) {
    // The header stores 0 for the colours used, which stands for 2^bits entries, so the table must
    // have exactly that length. A longer palette is cut off here, and indices beyond the cut lose
    // their colour.
    palette.resize(std::size_t(1) << bits);
    const int stride = rowStride(img.width(), bits);
    std::vector<std::uint8_t> pixels(std::size_t(stride) * std::size_t(img.height()), 0);
    for (int y = 0; y < img.height(); ++y) {
        std::uint8_t* row = &pixels[std::size_t(img.height() - 1 - y) * std::size_t(stride)];
        for (int x = 0; x < img.width(); ++x) {
            const std::uint8_t v = img.at(x, y);
            // At 4 bits two pixels share a byte: x = 5 lands in the low nibble of row[2]. The OR
            // relies on the buffer starting out zeroed.
            if (bits == 8)
                row[x] = v;
            else
                row[x / 2] |= (x % 2 == 0) ? std::uint8_t((v & 15) << 4) : std::uint8_t(v & 15);
        }
    }
    return writeBmpFile(path, img.width(), img.height(), bits, palette, pixels);
}

IndexGrid palettise(const Canvas& img, std::vector<Rgb8>& palette) {
    palette.assign(kVgaPalette.begin(), kVgaPalette.end());
    IndexGrid out(img.width(), img.height());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const Rgb8 c = quantise(img.at(x, y));
            auto it = std::find(palette.begin(), palette.end(), c);
            if (it == palette.end() && palette.size() < 256) {
                palette.push_back(c);
                it = palette.end() - 1;
            }
            // Reached only once there are 256 entries, the most a byte index can address. On equal
            // distances the lowest index wins.
            if (it == palette.end()) { // palette full: nearest colour other than olive
                int best = 0, bestDist = 1 << 30;
                for (int i = 0; i < int(palette.size()); ++i) {
                    if (i == Olive) continue;
                    const int dr = palette[i].r - c.r, dg = palette[i].g - c.g,
                              db = palette[i].b - c.b;
                    if (dr * dr + dg * dg + db * db < bestDist) {
                        bestDist = dr * dr + dg * dg + db * db;
                        best = i;
                    }
                }
                it = palette.begin() + best;
            }
            out.at(x, y) = std::uint8_t(it - palette.begin());
        }
    return out;
}

} // namespace assets
