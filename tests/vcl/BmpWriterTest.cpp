/*
 * Checks EncodeBmp field by field, then sends its output through DecodeBmp. A pixel view, whose
 * stride may exceed its width, becomes a 54-byte header and 24-bit rows, bottom row first, each
 * padded to a multiple of four bytes. The bytes are checked before the decoder runs, so a mistake
 * that writer and reader share would still show.
 */
#include "vcl/graphics/BmpWriter.h"
#include "vcl/core/Exceptions.h"
#include "vcl/graphics/BmpReader.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vcl;

namespace {

// Little-endian; at + 3 must lie within b. The last byte is widened first, as it would otherwise
// shift as an int and reach the sign bit from 0x80 up.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}

TEST(BmpWriter, RoundTripsThroughTheReader) {
    struct Case {
        int Width, Height, Stride;
    };
    // Widths that need 0 to 3 bytes of row padding; a view whose stride is wider than it.
    const Case cases[] = {{1, 1, 1}, {2, 3, 2}, {3, 2, 3}, {4, 5, 4}, {5, 4, 9}, {17, 3, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << "x" << c.Height << " stride " << c.Stride);
        std::vector<TPixel> pixels(static_cast<size_t>(c.Stride) * c.Height);
        // The top byte is never zero here, so the comparison at the end, which masks the view's
        // pixel but not the reader's, also demands that the reader leave that byte zero.
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<TPixel>(0xA5000000u | (i * 0x9E3779B1u >> 8));
        const TPixelView view{pixels.data(), c.Width, c.Height, c.Stride};
        const std::vector<uint8_t> file = EncodeBmp(view);

        // Width 5 has 15 bytes of colour: (15 + 3) / 4 * 4 = 16, so one byte of padding.
        const size_t stride = (c.Width * 3 + 3) / 4 * 4;
        ASSERT_EQ(file.size(), 54 + stride * c.Height);
        EXPECT_EQ(U32(file, 2), file.size());
        EXPECT_EQ(U32(file, 10), 54u);                             // pixel offset
        EXPECT_EQ(U32(file, 14), 40u);                             // info header size
        EXPECT_EQ(U32(file, 22), static_cast<uint32_t>(c.Height)); // positive: bottom-up
        EXPECT_EQ(file[28], 24);
        EXPECT_EQ(U32(file, 30), 0u); // uncompressed
        for (int y = 0; y < c.Height; ++y)
            for (size_t pad = c.Width * 3; pad < stride; ++pad)
                EXPECT_EQ(file[54 + stride * y + pad], 0);

        const TDecodedImage back = DecodeBmp(file.data(), file.size());
        ASSERT_EQ(back.Width, c.Width);
        ASSERT_EQ(back.Height, c.Height);
        for (int y = 0; y < c.Height; ++y)
            for (int x = 0; x < c.Width; ++x)
                ASSERT_EQ(back.Pixels[static_cast<size_t>(y) * c.Width + x],
                          view.Row(y)[x] & 0xFFFFFF)
                    << x << "," << y;
    }
}

TEST(BmpWriter, BottomRowComesFirst) {
    std::vector<TPixel> pixels = {0x112233, 0x445566};
    const std::vector<uint8_t> file = EncodeBmp(TPixelView{pixels.data(), 1, 2, 1});
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 54, file.end()),
              (std::vector<uint8_t>{0x66, 0x55, 0x44, 0, 0x33, 0x22, 0x11, 0}));
}

// The writer accepts a view of no pixels, but the reader refuses the result, so this file does not
// round-trip.
TEST(BmpWriter, EmptyViewWritesHeadersOnly) {
    const std::vector<uint8_t> file = EncodeBmp(TPixelView{});
    ASSERT_EQ(file.size(), 54u);
    EXPECT_EQ(U32(file, 18), 0u);
    EXPECT_EQ(U32(file, 22), 0u);
    EXPECT_THROW(DecodeBmp(file.data(), file.size()), EInvalidGraphic);
}

} // namespace
