#pragma once
// What the BMP reader's tests share: pictures put together field by field (support/DibBuilder.h)
// and what they should decode to.

#include "support/DibBuilder.h"
#include "support/ThrowsWithText.h"
#include "vcl/core/Exceptions.h"
#include "vcl/graphics/BmpReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace ombrix::testing {

using vcl::TDecodedImage;
using vcl::TPixel;

inline TDecodedImage Decode(const TBytes& file) {
    return vcl::DecodeBmp(file.data(), file.size());
}

inline void ExpectPixels(const TDecodedImage& image, const TRowsTopFirst& rows) {
    ASSERT_EQ(image.Height, static_cast<int>(rows.size()));
    ASSERT_EQ(image.Width, static_cast<int>(rows[0].size()));
    std::vector<TPixel> flat;
    for (const auto& row : rows)
        flat.insert(flat.end(), row.begin(), row.end());
    EXPECT_EQ(image.Pixels, flat);
}

inline void ExpectRefused(const TBytes& file) {
    EXPECT_TRUE(ThrowsWithText<vcl::EInvalidGraphic>(
        [&] { vcl::DecodeBmp(file.data(), file.size()); }, "Bitmap image is not valid"));
}

inline const std::vector<uint32_t> Pal16 = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// n distinct colours.
inline std::vector<uint32_t> Palette(size_t n) {
    std::vector<uint32_t> p(n);
    for (size_t i = 0; i < n; ++i)
        p[i] = static_cast<uint32_t>(((i * 37) & 0xFF) << 16 | i << 8 | (255 - i));
    return p;
}

// A picture of palette indices at bits per pixel.
inline TBmp IndexedBmp(uint32_t bits, std::vector<uint32_t> palette, const TRowsTopFirst& indices,
                       uint32_t headerSize = 40) {
    TBmp bmp;
    bmp.HeaderSize = headerSize;
    bmp.Width = static_cast<int32_t>(indices[0].size());
    bmp.Height = static_cast<int32_t>(indices.size());
    bmp.Bits = bits;
    bmp.Palette = std::move(palette);
    bmp.Pixels = PackRows(static_cast<int>(bits), indices);
    return bmp;
}

// The colours of indices in palette; an index past its end is black.
inline TRowsTopFirst ThroughPalette(TRowsTopFirst indices, const std::vector<uint32_t>& palette) {
    for (auto& row : indices)
        for (auto& v : row)
            v = v < palette.size() ? palette[v] : 0;
    return indices;
}

// One row of 16- or 32-bit words under the header's size, compression and masks.
inline TBmp BitFieldsBmp(uint32_t headerSize, uint32_t bits, uint32_t compression,
                         std::vector<uint32_t> masks, const std::vector<uint32_t>& words) {
    TBmp bmp;
    bmp.HeaderSize = headerSize;
    bmp.Width = static_cast<int32_t>(words.size());
    bmp.Height = 1;
    bmp.Bits = bits;
    bmp.Compression = compression;
    bmp.Masks = std::move(masks);
    bmp.Pixels = PackRows(static_cast<int>(bits), {words});
    return bmp;
}

// An 8-bit 4x2 picture, no row padding: any truncation cuts into it.
inline TBmp Pal8Fixture() {
    return IndexedBmp(8, Palette(256), {{1, 2, 3, 4}, {250, 251, 252, 255}});
}

// An RLE8 (compression 1) or RLE4 (2) picture of stream.
inline TBmp RleFixture(uint32_t compression, int width, int height, TBytes stream) {
    TBmp bmp;
    bmp.Width = width;
    bmp.Height = height;
    bmp.Bits = compression == 1 ? 8 : 4;
    bmp.Compression = compression;
    bmp.Palette = compression == 1 ? Palette(256) : Pal16;
    bmp.Pixels = std::move(stream);
    return bmp;
}

} // namespace ombrix::testing
