// The BMP reader: 16-, 24- and 32-bit pixels, their bit fields and alpha.
#include "BmpFiles.h"

using namespace vcl;
using namespace ombrix::testing;

namespace {

TEST(BmpReader, SixteenBitsWidenByBitReplication) {
    struct Case {
        const char* Name;
        uint32_t Compression;
        std::vector<uint32_t> Masks;
        std::vector<uint32_t> Words;
        std::vector<TPixel> Want;
    };
    const Case cases[] = {
        {"555 default",
         0,
         {},
         {0x7FFF, 0x7C00, 0x03E0, 0x001F, 0x0010, 0x0001},
         {0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x000084, 0x000008}},
        {"565",
         3,
         {0xF800, 0x07E0, 0x001F},
         {0xFFFF, 0xF800, 0x07E0, 0x0020, 0x0841, 0x8000},
         {0xFFFFFF, 0xFF0000, 0x00FF00, 0x000400, 0x080808, 0x840000}},
        {"444 high bits ignored",
         3,
         {0x0F00, 0x00F0, 0x000F},
         {0xFA5C, 0x0000, 0x0FFF, 0x0123},
         {0xAA55CC, 0x000000, 0xFFFFFF, 0x112233}},
        {"1-bit and 10-bit",
         3,
         {0x8000, 0x7FE0, 0x001F},
         {0x8000, 0x7FE0, 0x4000, 0x001F},
         {0xFF0000, 0x00FF00, 0x008000, 0x0000FF}},
        {"alpha bit fields keep their alpha",
         6,
         {0x0F00, 0x00F0, 0x000F, 0xF000},
         {0xF123, 0x0FFF},
         {0xFF112233, 0x00FFFFFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TBmp bmp = BitFieldsBmp(40, 16, c.Compression, c.Masks, c.Words);
        ExpectPixels(Decode(bmp.Build()), {c.Want});
    }
}

TEST(BmpReader, MasksInsideLongHeadersApplyOnlyToBitFields) {
    for (uint32_t header : {52u, 56u, 108u, 124u}) {
        SCOPED_TRACE(header);
        // Red in the low bits.
        TBmp bmp = BitFieldsBmp(header, 16, 3, {0x000F, 0x00F0, 0x0F00, 0xF000}, {0x0123, 0xF00F});
        // With room for it (56 bytes and up) the alpha mask applies too.
        const TPixel alpha = header >= 56 ? 0xFF000000 : 0;
        ExpectPixels(Decode(bmp.Build()), {{0x332211, 0xFF0000 | alpha}});
        bmp.Compression = 0; // plain 5-5-5, whatever the header's masks say
        ExpectPixels(Decode(bmp.Build()), {{0x004A18, 0xE7007B}});
    }
}

TEST(BmpReader, TrueColourAtEveryWidthAndRowOrder) {
    // Widths around the 4-pixel step of the 24-bit loop.
    for (int width = 1; width <= 9; ++width)
        for (uint32_t bits : {24u, 32u})
            for (bool topDown : {false, true}) {
                SCOPED_TRACE(testing::Message() << width << " " << bits << " " << topDown);
                TRowsTopFirst rows(3, std::vector<uint32_t>(width));
                for (int y = 0; y < 3; ++y)
                    for (int x = 0; x < width; ++x)
                        rows[y][x] = 0x010000u * (40 * y + x + 1) + 0x0101u * (x * 7 + y);
                TBmp bmp;
                bmp.Width = width;
                bmp.Height = topDown ? -3 : 3;
                bmp.Bits = bits;
                TRowsTopFirst stored = rows;
                if (bits == 32) // the fourth byte is not a colour
                    for (auto& row : stored)
                        for (auto& v : row)
                            v |= 0xA5000000;
                bmp.Pixels = PackRows(bits, stored, topDown);
                ExpectPixels(Decode(bmp.Build()), rows);
            }
}

// One row of 32-bit words and what it decodes to.
struct TThirtyTwoBitCase {
    const char* Name;
    uint32_t HeaderSize;
    uint32_t Compression;
    std::vector<uint32_t> Masks;
    std::vector<uint32_t> Words;
    std::vector<TPixel> Want;
    bool HasAlpha;
};

void ExpectDecoded(const std::vector<TThirtyTwoBitCase>& cases) {
    for (const TThirtyTwoBitCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TBmp bmp = BitFieldsBmp(c.HeaderSize, 32, c.Compression, c.Masks, c.Words);
        const TDecodedImage image = Decode(bmp.Build());
        ExpectPixels(image, {c.Want});
        EXPECT_EQ(image.HasAlpha, c.HasAlpha);
    }
}

TEST(BmpReader, ThirtyTwoBitFieldsTakeTheTopEightBitsOfWideChannels) {
    ExpectDecoded({
        {"RGBX", 40, 3, {0xFF000000, 0x00FF0000, 0x0000FF00}, {0x112233FF}, {0x112233}, false},
        {"10-10-10",
         40,
         3,
         {0x3FF00000, 0x000FFC00, 0x000003FF},
         {0x3FF00000 | (0x155 << 10) | 0x3},
         {0xFF5500},
         false},
        {"4 alpha bit fields",
         40,
         6,
         {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
         {0x80445566},
         {0x80445566},
         true},
        {"V5 with alpha",
         124,
         3,
         {0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF},
         {0x33221180},
         {0x80112233},
         true},
    });
}

// 32-bit bit fields with an alpha mask keep their alpha in the top byte. Writers that leave
// the byte at 0 everywhere meant no alpha; one that is 255 everywhere is simply opaque; a
// plain 32-bit file's fourth byte is never alpha, whatever masks its header holds.
TEST(BmpReader, ThirtyTwoBitAlphaMasksKeepAlphaUnlessItIsUnused) {
    const std::vector<uint32_t> argb = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    ExpectDecoded({
        {"mixed alpha",
         124,
         3,
         argb,
         {0x80102030, 0x00405060, 0xFF708090},
         {0x80102030, 0x00405060, 0xFF708090},
         true},
        {"alpha bit fields", 40, 6, argb, {0x01102030, 0xFF405060}, {0x01102030, 0xFF405060}, true},
        {"all zero", 124, 3, argb, {0x00102030, 0x00405060}, {0x102030, 0x405060}, false},
        {"all opaque", 108, 3, argb, {0xFF102030, 0xFF405060}, {0x102030, 0x405060}, false},
        {"plain 32 bits", 124, 0, argb, {0x80102030, 0x00405060}, {0x102030, 0x405060}, false},
    });
}

} // namespace
