/*
 * Checks the BMP decoder with files built in memory and with a folder of conformance files. Most
 * tests fill in a TBmp field by field, turn it into bytes with Build, decode them and compare size
 * and pixels with rows written top first. Others damage a file, or make its headers, masks or RLE
 * stream lie, and expect EInvalidGraphic with one fixed message. The last group reads files from
 * OMBRIX_BMPSUITE_DIR and compares the decoded pixels with reference PPM images, so it needs that
 * folder to be present.
 */
#include "vcl/graphics/BmpReader.h"
#include "support/DibBuilder.h"
#include "support/ThrowsWithText.h"
#include "vcl/core/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace vcl;
using namespace ombrix::testing;

namespace {

TDecodedImage Decode(const TBytes& file) {
    return DecodeBmp(file.data(), file.size());
}

// Joins the rows top first with no padding between them, which is the layout expected of
// TDecodedImage::Pixels.
std::vector<TPixel> Flatten(const TRowsTopFirst& rows) {
    std::vector<TPixel> out;
    for (const auto& row : rows)
        out.insert(out.end(), row.begin(), row.end());
    return out;
}

// The size checks come first, so a wrong size is reported as such and not as a long pixel
// mismatch. rows must hold at least one row, because rows[0] gives the width. A failed ASSERT
// leaves this helper but not the test that called it.
void ExpectPixels(const TDecodedImage& image, const TRowsTopFirst& rows) {
    ASSERT_EQ(image.Height, static_cast<int>(rows.size()));
    ASSERT_EQ(image.Width, static_cast<int>(rows[0].size()));
    EXPECT_EQ(image.Pixels, Flatten(rows));
}

// Written as 0x00RRGGBB: entry 9 is pure red and entry 14 is cyan.
const std::vector<uint32_t> Pal16 = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                     0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                     0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Makes n distinct colours for n up to 256, since the green byte is the index itself. Entry 1 is
// 0x2501FE. No entry is black, and entry 0 is 0x0000FF, so a missing palette entry, which decodes
// to black, cannot be mistaken for a real one. Beyond 256 the index would spill into the red byte.
std::vector<uint32_t> Palette(size_t n) {
    std::vector<uint32_t> p(n);
    for (size_t i = 0; i < n; ++i)
        p[i] = static_cast<uint32_t>(((i * 37) & 0xFF) << 16 | i << 8 | (255 - i));
    return p;
}

// An 8-bit 4x2 picture, no row padding: any truncation cuts into it.
TBmp Pal8Fixture() {
    TBmp bmp;
    bmp.Width = 4;
    bmp.Height = 2;
    bmp.Bits = 8;
    bmp.Palette = Palette(256);
    // Four 8-bit pixels make a 4-byte row, so the pixel data is 8 bytes with no filler. Tests that
    // cut, mutate or move parts of the file start from this picture.
    bmp.Pixels = PackRows(8, {{1, 2, 3, 4}, {250, 251, 252, 255}});
    return bmp;
}

// ---- Headers, depths and palettes ----

TEST(BmpReader, ReadsEveryHeaderKind) {
    const TRowsTopFirst indices = {{0, 1, 2}, {3, 4, 5}};
    // Covers the short OS/2 header, the 40-byte one and the longer ones that extend it. Only the
    // header size changes between rounds, so a failure points at how the reader finds the palette
    // and the pixels behind that header.
    for (uint32_t header : {12u, 16u, 40u, 52u, 56u, 64u, 108u, 124u}) {
        SCOPED_TRACE(header);
        TBmp bmp;
        bmp.HeaderSize = header;
        bmp.Width = 3;
        bmp.Height = 2;
        bmp.Bits = 8;
        bmp.Palette = Palette(256);
        bmp.Pixels = PackRows(8, indices);
        const auto p = bmp.Palette;
        ExpectPixels(Decode(bmp.Build()), {{p[0], p[1], p[2]}, {p[3], p[4], p[5]}});
    }
}

TEST(BmpReader, ReadsIndexedDepthsAtOddWidths) {
    struct Case {
        uint32_t Bits;
        TRowsTopFirst Indices;
    };
    // The widths leave the end of a row partly used: 9 pixels at 1 bit spill one bit into a second
    // byte, 5 at 2 bits spill one pixel into a second byte, and 7 at 4 bits end on a high nibble.
    const Case cases[] = {
        {1, {{1, 0, 1, 1, 0, 0, 1, 0, 1}, {0, 1, 0, 0, 1, 1, 0, 1, 0}}},
        {2, {{0, 1, 2, 3, 3}, {3, 2, 1, 0, 1}}},
        {4, {{0, 15, 7, 8, 1, 14, 2}, {9, 10, 11, 12, 13, 3, 4}}},
        {8, {{0, 255, 17}, {128, 1, 254}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Bits);
        TBmp bmp;
        bmp.Width = static_cast<int32_t>(c.Indices[0].size());
        bmp.Height = 2;
        bmp.Bits = c.Bits;
        bmp.Palette = Palette(size_t(1) << c.Bits);
        bmp.Pixels = PackRows(c.Bits, c.Indices);
        // Starts as the indices and is turned into colours in place; the palette is full for the
        // depth, so each lookup is in range.
        TRowsTopFirst want = c.Indices;
        for (auto& row : want)
            for (auto& v : row)
                v = bmp.Palette[v];
        ExpectPixels(Decode(bmp.Build()), want);
    }
}

TEST(BmpReader, ShortPaletteLeavesMissingEntriesBlack) {
    struct Case {
        uint32_t Bits;
        size_t Entries;
        std::vector<uint32_t> Indices;
    };
    const Case cases[] = {
        {8, 3, {0, 1, 2, 3, 200, 255}},
        {4, 2, {0, 1, 2, 15, 1, 0}},
        {1, 1, {0, 1, 0, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Bits);
        TBmp bmp;
        bmp.Width = 6;
        bmp.Height = 1;
        bmp.Bits = c.Bits;
        bmp.Palette = {0x112233, 0x445566, 0x778899};
        // Cuts the three colours down to c.Entries, giving a palette shorter than the depth
        // allows. With 8 bits and 3 entries, index 2 is 0x778899 while 3, 200 and 255 are expected
        // to be 0.
        bmp.Palette.resize(c.Entries);
        bmp.Pixels = PackRows(c.Bits, {c.Indices});
        std::vector<uint32_t> want;
        for (uint32_t i : c.Indices)
            want.push_back(i < c.Entries ? bmp.Palette[i] : 0);
        ExpectPixels(Decode(bmp.Build()), {want});
    }
}

TEST(BmpReader, CoreHeaderUsesThreeBytePaletteEntries) {
    TBmp bmp;
    bmp.HeaderSize = 12;
    bmp.Width = 2;
    bmp.Height = 1;
    bmp.Bits = 4;
    bmp.Palette = Pal16;
    // With 3-byte entries, entry 9 starts 27 bytes into the palette; stepping by 4 would look at
    // byte 36 and give another colour.
    bmp.Pixels = PackRows(4, {{9, 14}});
    ExpectPixels(Decode(bmp.Build()), {{0xFF0000, 0x00FFFF}});
}

// An OS/2 1.x header has no colour count; the pixel offset says where a shorter palette ends.
TEST(BmpReader, CoreHeaderTakesAShortPaletteFromThePixelOffset) {
    struct Case {
        uint32_t Bits;
        size_t Entries;
        std::vector<uint32_t> Indices;
    };
    const Case cases[] = {
        {8, 16, {0, 9, 15, 16, 255}}, // indices past the palette are black
        {8, 1, {0, 0, 1, 200}},       {8, 255, {254, 255, 3}},
        {4, 3, {2, 1, 0, 15}},        {1, 1, {0, 1, 1, 0}},
    };
    // For 16 entries the palette takes 48 bytes after the 14 and 12 bytes of headers, so the
    // pixels start at 74. From that the reader has to work out that indices 16 and 255 have no
    // entry.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Bits << " bits, " << c.Entries << " entries");
        TBmp bmp;
        bmp.HeaderSize = 12;
        bmp.Width = static_cast<int32_t>(c.Indices.size());
        bmp.Height = 1;
        bmp.Bits = c.Bits;
        bmp.Palette = Palette(c.Entries);
        bmp.Pixels = PackRows(c.Bits, {c.Indices});
        std::vector<TPixel> want;
        for (uint32_t i : c.Indices)
            want.push_back(i < c.Entries ? bmp.Palette[i] : 0);
        ExpectPixels(Decode(bmp.Build()), {want});
    }
}

TEST(BmpReader, SixteenBitsWidenByBitReplication) {
    struct Case {
        const char* Name;
        uint32_t Compression;
        std::vector<uint32_t> Masks;
        std::vector<uint32_t> Words;
        std::vector<TPixel> Want;
    };
    // Narrow channels are widened by repeating their top bits below them: the 5-bit value 10000
    // becomes 10000100, or 0x84, and 00001 becomes 0x08, while the 6-bit value 000001 becomes
    // 0x04. A 4-bit A becomes AA and a 1-bit channel is 0 or FF. Channels wider than 8 bits keep
    // their top eight: 0x4000 under mask 0x7FE0 is 0x200 of 10 bits, which gives 0x80.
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
        TBmp bmp;
        bmp.Width = static_cast<int32_t>(c.Words.size());
        bmp.Height = 1;
        bmp.Bits = 16;
        bmp.Compression = c.Compression;
        // Empty for compression 0, where the default 5-5-5 layout applies and bit 15 is not used.
        bmp.Masks = c.Masks;
        bmp.Pixels = PackRows(16, {c.Words});
        ExpectPixels(Decode(bmp.Build()), {c.Want});
    }
}

TEST(BmpReader, MasksInsideLongHeadersApplyOnlyToBitFields) {
    for (uint32_t header : {52u, 56u, 108u, 124u}) {
        SCOPED_TRACE(header);
        TBmp bmp;
        bmp.HeaderSize = header;
        bmp.Width = 2;
        bmp.Height = 1;
        bmp.Bits = 16;
        bmp.Compression = 3;
        bmp.Masks = {0x000F, 0x00F0, 0x0F00, 0xF000}; // red in the low bits
        // Under these masks 0x0123 has red 3, green 2 and blue 1, which widen to 0x332211. 0xF00F
        // has full red and full alpha.
        bmp.Pixels = PackRows(16, {{0x0123, 0xF00F}});
        // With room for it (56 bytes and up) the alpha mask applies too.
        const TPixel alpha = header >= 56 ? 0xFF000000 : 0;
        ExpectPixels(Decode(bmp.Build()), {{0x332211, 0xFF0000 | alpha}});
        bmp.Compression = 0; // plain 5-5-5, whatever the header's masks say
        // The same words read as 5-5-5: 0x0123 has green 9 and blue 3, giving 0x4A and 0x18.
        // 0xF00F drops bit 15 and has red 28 and blue 15, giving 0xE7 and 0x7B.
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
                // Red holds 40 * y + x + 1 and is different for each pixel, so a pixel or row out
                // of place shows up. For x = 2, y = 1 the value is 0x2B0F0F. The largest red is
                // 89, so nothing carries into the top byte.
                for (int y = 0; y < 3; ++y)
                    for (int x = 0; x < width; ++x)
                        rows[y][x] = 0x010000u * (40 * y + x + 1) + 0x0101u * (x * 7 + y);
                TBmp bmp;
                bmp.Width = width;
                // A negative height means that the top row is stored first. PackRows gets the same
                // flag, so the expected rows stay the same in both orders.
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

TEST(BmpReader, ThirtyTwoBitFieldsTakeTheTopEightBitsOfWideChannels) {
    struct Case {
        const char* Name;
        uint32_t HeaderSize;
        uint32_t Compression;
        std::vector<uint32_t> Masks;
        uint32_t Word;
        TPixel Want;
    };
    // In the 10-10-10 case red is 0x3FF and gives FF, green is 0x155, whose top eight bits are
    // 0x55, and blue is 3, whose top eight bits are 0. The RGBX word ends in FF, which no mask
    // covers, so it must not turn into alpha. The V5 case has the channels in reverse order, with
    // alpha in the lowest byte.
    const Case cases[] = {
        {"RGBX", 40, 3, {0xFF000000, 0x00FF0000, 0x0000FF00}, 0x112233FF, 0x112233},
        {"10-10-10",
         40,
         3,
         {0x3FF00000, 0x000FFC00, 0x000003FF},
         0x3FF00000 | (0x155 << 10) | 0x3,
         0xFF5500},
        {"4 alpha bit fields",
         40,
         6,
         {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
         0x80445566,
         0x80445566},
        {"V5 with alpha",
         124,
         3,
         {0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF},
         0x33221180,
         0x80112233},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TBmp bmp;
        bmp.HeaderSize = c.HeaderSize;
        bmp.Width = 1;
        bmp.Height = 1;
        bmp.Bits = 32;
        bmp.Compression = c.Compression;
        bmp.Masks = c.Masks;
        bmp.Pixels = PackRows(32, {{c.Word}});
        const TDecodedImage image = Decode(bmp.Build());
        ExpectPixels(image, {{c.Want}});
        // Works because there is one pixel and its alpha here is either absent or 0x80. An alpha
        // of 0xFF throughout counts as no alpha, which the next test covers.
        EXPECT_EQ(image.HasAlpha, (c.Want >> 24) != 0);
    }
}

// 32-bit bit fields with an alpha mask keep their alpha in the top byte. Writers that leave
// the byte at 0 everywhere meant no alpha; one that is 255 everywhere is simply opaque; a
// plain 32-bit file's fourth byte is never alpha, whatever masks its header holds.
TEST(BmpReader, ThirtyTwoBitAlphaMasksKeepAlphaUnlessItIsUnused) {
    struct Case {
        const char* Name;
        uint32_t HeaderSize;
        uint32_t Compression;
        std::vector<uint32_t> Words;
        std::vector<TPixel> Want;
        bool HasAlpha;
    };
    const std::vector<uint32_t> argb = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    // Where alpha counts as unused, Want has a top byte of 0 and not the stored one: 0xFF102030
    // comes out as 0x102030. In the mixed case a single pixel with alpha 0 keeps it, because the
    // decision is made for the whole picture.
    const Case cases[] = {
        {"mixed alpha",
         124,
         3,
         {0x80102030, 0x00405060, 0xFF708090},
         {0x80102030, 0x00405060, 0xFF708090},
         true},
        {"alpha bit fields", 40, 6, {0x01102030, 0xFF405060}, {0x01102030, 0xFF405060}, true},
        {"all zero", 124, 3, {0x00102030, 0x00405060}, {0x102030, 0x405060}, false},
        {"all opaque", 108, 3, {0xFF102030, 0xFF405060}, {0x102030, 0x405060}, false},
        {"plain 32 bits", 124, 0, {0x80102030, 0x00405060}, {0x102030, 0x405060}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TBmp bmp;
        bmp.HeaderSize = c.HeaderSize;
        bmp.Width = static_cast<int32_t>(c.Words.size());
        bmp.Height = 1;
        bmp.Bits = 32;
        bmp.Compression = c.Compression;
        // Set for the plain 32-bit case too, so that masks lying in its 124-byte header are shown
        // to have no effect.
        bmp.Masks = argb;
        bmp.Pixels = PackRows(32, {c.Words});
        const TDecodedImage image = Decode(bmp.Build());
        ExpectPixels(image, {c.Want});
        EXPECT_EQ(image.HasAlpha, c.HasAlpha);
    }
}

TEST(BmpReader, PixelOffsetIsHonouredOrReplacedWhenItLies) {
    TBmp bmp = Pal8Fixture();
    // Decoded with the offset the builder writes by default; the cases below are measured against
    // this result.
    const TDecodedImage plain = Decode(bmp.Build());
    // Comes to 1078, the first byte after the palette.
    const uint32_t afterPalette = 14 + 40 + 256 * 4;
    struct Case {
        const char* Name;
        std::optional<uint32_t> OffBits;
        TBytes Gap;
    };
    // Each false offset points somewhere the pixels cannot start: 0 and 20 are in the headers,
    // 1070 is in the last two palette entries, and the two large ones are far beyond the file. The
    // offset 1084 is true, with six filler bytes of 9 before it; reading from 1078 there would
    // show index 9.
    const Case cases[] = {
        {"exact", std::nullopt, {}},
        {"zero", 0, {}},
        {"inside the headers", 20, {}},
        {"inside the palette", afterPalette - 8, {}},
        {"past the end", 1u << 30, {}},
        {"all ones", 0xFFFFFFFF, {}},
        {"after a gap", afterPalette + 6, {9, 9, 9, 9, 9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both fields are written in each round, so no offset or gap is left over from the case
        // before.
        bmp.OffBits = c.OffBits;
        bmp.Gap = c.Gap;
        EXPECT_EQ(Decode(bmp.Build()).Pixels, plain.Pixels);
    }
}

TEST(BmpReader, LastRowMayLackItsPadding) {
    TBmp bmp;
    bmp.Width = 3;
    bmp.Height = 2;
    bmp.Bits = 8;
    bmp.Palette = Palette(256);
    bmp.Pixels = PackRows(8, {{1, 2, 3}, {4, 5, 6}});
    // Rows are stored bottom first and padded from 3 bytes to 4, so the byte removed is the top
    // row's padding and the 7 left still hold all six pixels.
    bmp.Pixels.pop_back(); // the top row comes last
    const auto& p = bmp.Palette;
    ExpectPixels(Decode(bmp.Build()), {{p[1], p[2], p[3]}, {p[4], p[5], p[6]}});
    // Takes away a real pixel, index 3 of the top row, so the data is now too short.
    bmp.Pixels.pop_back();
    EXPECT_THROW(Decode(bmp.Build()), EInvalidGraphic);
}

// ---- RLE ----

TBmp RleFixture(uint32_t compression, int width, int height, TBytes stream) {
    TBmp bmp;
    bmp.Width = width;
    bmp.Height = height;
    bmp.Bits = compression == 1 ? 8 : 4;
    bmp.Compression = compression;
    bmp.Palette = compression == 1 ? Palette(256) : Pal16;
    bmp.Pixels = std::move(stream);
    return bmp;
}

TEST(BmpReader, Rle8RunsDeltasAbsoluteRunsAndEndMarkers) {
    // Bottom row first. Unwritten pixels take palette entry 0.
    const TBytes stream = {
        3, 7,             // run of three 7s
        0, 3, 1, 2, 3,    // absolute run of three, padded to 16 bits
        0,                // (the padding byte)
        0, 0,             // end of line
        0, 2, 2, 1,       // delta: two right, one up
        2, 9,             // run of two 9s
        0, 0,             // end of line
        0, 4, 5, 6, 5, 6, // absolute run of four, even: no padding
        0, 1,             // end of bitmap
        5, 5,             // ignored
    };
    TBmp bmp = RleFixture(1, 6, 4, stream);
    const auto& p = bmp.Palette;
    // The first line end moves to the second row from the bottom, and the delta goes on from there
    // to column 2 of the third, so the second row is never written and shows entry 0. The next
    // line end starts the top row, which gets 5, 6, 5, 6 and leaves its last two pixels unwritten.
    ExpectPixels(Decode(bmp.Build()), {{p[5], p[6], p[5], p[6], p[0], p[0]},
                                       {p[0], p[0], p[9], p[9], p[0], p[0]},
                                       {p[0], p[0], p[0], p[0], p[0], p[0]},
                                       {p[7], p[7], p[7], p[1], p[2], p[3]}});
}

TEST(BmpReader, Rle4AlternatesNibblesInOddRunsAndAbsoluteRuns) {
    const TBytes stream = {
        5, 0x9C,                      // 9 C 9 C 9
        0, 3,    0x12, 0x30,          // absolute 1 2 3: two bytes, already even
        0, 0,                         // end of line
        0, 5,    0x45, 0x67, 0x80, 0, // absolute 4 5 6 7 8: three bytes padded to four
        1, 0xF0,                      // a run of one takes the high nibble
        0, 1,
    };
    TBmp bmp = RleFixture(2, 8, 2, stream);
    const auto& p = Pal16;
    // The run 0x9C has an odd length and so ends on its high nibble, 9; the next three nibbles
    // complete the 8-pixel bottom row. In the top row the absolute run gives five pixels and the
    // run of one gives F, or 15, leaving two at entry 0.
    ExpectPixels(Decode(bmp.Build()), {{p[4], p[5], p[6], p[7], p[8], p[15], p[0], p[0]},
                                       {p[9], p[12], p[9], p[12], p[9], p[1], p[2], p[3]}});
}

TEST(BmpReader, RleStreamThatEndsEarlyKeepsWhatItDrew) {
    struct Case {
        const char* Name;
        TBytes Stream;
        std::vector<TPixel> BottomRow;
    };
    // b is entry 0, the colour of pixels that are never written. It is not black, so the check
    // tells entry 0 from a plain zero fill.
    const TPixel b = Palette(256)[0], c = Palette(256)[4], d = Palette(256)[5];
    // What was complete before the stream stopped must be kept. The delta has its column but no
    // row and so draws nothing, and the absolute run promises four pixels but brings two, both of
    // which are drawn.
    const Case cases[] = {
        {"no end of bitmap", {2, 4}, {c, c, b, b}},
        {"a lone byte", {2, 4, 0}, {c, c, b, b}},
        {"delta cut short", {1, 4, 0, 2, 1}, {c, b, b, b}},
        {"absolute run cut short", {0, 4, 5, 5}, {d, d, b, b}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        TBmp bmp = RleFixture(1, 4, 2, k.Stream);
        ExpectPixels(Decode(bmp.Build()), {{b, b, b, b}, k.BottomRow});
    }
}

TEST(BmpReader, LargeRlePictureFromAFewBytes) {
    // 4096 x 2048 from about a hundred bytes: deltas to the top right corner, one pixel there.
    TBytes stream;
    // Eight deltas of 255 rows and one of 7 climb 2047 rows, which reaches the top row of 2048.
    for (int k = 0; k < 8; ++k)
        stream.insert(stream.end(), {0, 2, 0, 255});
    stream.insert(stream.end(), {0, 2, 0, 7});
    // Sixteen deltas of 255 columns and one of 15 reach column 4095, the last one. A run of one
    // pixel with index 200 and the end marker follow.
    for (int k = 0; k < 16; ++k)
        stream.insert(stream.end(), {0, 2, 255, 0});
    stream.insert(stream.end(), {0, 2, 15, 0, 1, 200, 0, 1});
    TBmp bmp = RleFixture(1, 4096, 2048, stream);
    const TDecodedImage image = Decode(bmp.Build());
    // Asserted before Pixels[4095] is read. Rows are top first, so that index is the top right
    // corner.
    ASSERT_EQ(image.Pixels.size(), 4096u * 2048u);
    EXPECT_EQ(image.Pixels[4095], bmp.Palette[200]);
    EXPECT_EQ(std::count(image.Pixels.begin(), image.Pixels.end(), bmp.Palette[0]),
              4096 * 2048 - 1);
}

// ---- Refusals ----

void ExpectRefused(const TBytes& file) {
    // Checks the message as well as the type, so refusals for different reasons must look alike to
    // the caller.
    EXPECT_TRUE(ThrowsWithText<EInvalidGraphic>([&] { DecodeBmp(file.data(), file.size()); },
                                                "Bitmap image is not valid"));
}

TEST(BmpReader, RefusesEveryTruncation) {
    TBmp pal8 = Pal8Fixture();
    TBmp rgb24;
    rgb24.Width = 4;
    rgb24.Height = 2;
    // Four pixels of 3 bytes make 12, so the row needs no padding. That holds for the other files
    // in this test too, and it has to: a file that lacks only the padding of its last row is
    // accepted, and a cut there would not be refused.
    rgb24.Pixels = PackRows(24, {{1, 2, 3, 4}, {5, 6, 7, 8}});
    TBmp rgb16 = rgb24;
    rgb16.Bits = 16;
    rgb16.Compression = 3;
    rgb16.Masks = {0xF800, 0x07E0, 0x001F};
    rgb16.Pixels = PackRows(16, {{1, 2}, {3, 4}});
    // The width must follow the new pixel data: two 16-bit pixels fill a 4-byte row.
    rgb16.Width = 2;
    TBmp core = pal8;
    core.HeaderSize = 12;
    TBmp v5 = rgb24;
    v5.HeaderSize = 124;
    for (const TBmp* bmp : {&pal8, &rgb24, &rgb16, &core, &v5}) {
        const TBytes file = bmp->Build();
        // The whole file has to decode first, or the refusals below would prove nothing about the
        // cut.
        ASSERT_NO_THROW(Decode(file));
        // Runs from the empty file to one byte short of the whole, so cuts fall in the headers,
        // masks, palette and pixels alike.
        for (size_t cut = 0; cut < file.size(); ++cut) {
            SCOPED_TRACE(testing::Message() << "header " << bmp->HeaderSize << " bits " << bmp->Bits
                                            << " cut at " << cut);
            ExpectRefused(TBytes(file.begin(), file.begin() + cut));
        }
    }
}

TEST(BmpReader, RefusesHeadersThatLie) {
    struct Case {
        const char* Name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*Mutate)(TBmp&);
    };
    // Each entry breaks the valid 8-bit 4 x 2 picture in one respect, with a second field changed
    // where the combination is the point. With height 3 the picture needs 12 bytes of pixels and
    // has 8. With width 5 a row grows to 8 bytes, so 16 are needed. Under the 64-byte OS/2 header,
    // compressions 3 and 4 have meanings of their own and are refused as well.
    const Case cases[] = {
        {"header size 0", [](TBmp& b) { b.HeaderSize = 0; }},
        {"header size 41", [](TBmp& b) { b.HeaderSize = 41; }},
        {"header size 200", [](TBmp& b) { b.HeaderSize = 200; }},
        {"no planes", [](TBmp& b) { b.Planes = 0; }},
        {"two planes", [](TBmp& b) { b.Planes = 2; }},
        {"0 bits", [](TBmp& b) { b.Bits = 0; }},
        {"3 bits", [](TBmp& b) { b.Bits = 3; }},
        {"64 bits", [](TBmp& b) { b.Bits = 64; }},
        {"30000 bits", [](TBmp& b) { b.Bits = 30000; }},
        {"JPEG", [](TBmp& b) { b.Compression = 4; }},
        {"PNG", [](TBmp& b) { b.Compression = 5; }},
        {"unknown compression", [](TBmp& b) { b.Compression = 0x7FFFFFFF; }},
        {"RLE8 at 4 bits", [](TBmp& b) { b.Bits = 4, b.Compression = 1; }},
        {"RLE4 at 8 bits", [](TBmp& b) { b.Compression = 2; }},
        {"RLE8 at 24 bits", [](TBmp& b) { b.Bits = 24, b.Compression = 1; }},
        {"bit fields at 8 bits", [](TBmp& b) { b.Compression = 3; }},
        {"bit fields at 24 bits", [](TBmp& b) { b.Bits = 24, b.Compression = 3; }},
        {"OS/2 Huffman", [](TBmp& b) { b.HeaderSize = 64, b.Bits = 1, b.Compression = 3; }},
        {"OS/2 RLE24", [](TBmp& b) { b.HeaderSize = 64, b.Bits = 24, b.Compression = 4; }},
        {"top-down RLE", [](TBmp& b) { b.Height = -2, b.Compression = 1; }},
        {"257 colours at 8 bits", [](TBmp& b) { b.ColorsUsed = 257; }},
        {"305 million colours", [](TBmp& b) { b.ColorsUsed = 305000000; }},
        {"17 colours at 4 bits", [](TBmp& b) { b.Bits = 4, b.ColorsUsed = 17; }},
        {"palette past the file at 24 bits", [](TBmp& b) { b.Bits = 24, b.ColorsUsed = 1000; }},
        {"palette too large at 16 bits", [](TBmp& b) { b.Bits = 16, b.ColorsUsed = 70000; }},
        {"width 0", [](TBmp& b) { b.Width = 0; }},
        {"width -4", [](TBmp& b) { b.Width = -4; }},
        {"width 32768", [](TBmp& b) { b.Width = 32768; }},
        {"width 2^31-1", [](TBmp& b) { b.Width = 0x7FFFFFFF; }},
        {"height 0", [](TBmp& b) { b.Height = 0; }},
        {"height 32768", [](TBmp& b) { b.Height = 32768; }},
        {"height -32768", [](TBmp& b) { b.Height = -32768; }},
        {"height -2^31", [](TBmp& b) { b.Height = INT32_MIN; }},
        {"32767 x 32767", [](TBmp& b) { b.Width = b.Height = 32767; }},
        {"8192 x 8193", [](TBmp& b) { b.Width = 8192, b.Height = 8193; }},
        {"larger than its data", [](TBmp& b) { b.Height = 3; }},
        {"wider than its data", [](TBmp& b) { b.Width = 5; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Built anew for each case, so that changes do not pile up.
        TBmp bmp = Pal8Fixture();
        c.Mutate(bmp);
        ExpectRefused(bmp.Build());
    }
}

TEST(BmpReader, CoreHeaderRefusesAPixelOffsetThatSplitsThePalette) {
    TBmp bmp;
    bmp.HeaderSize = 12;
    bmp.Width = 2;
    bmp.Height = 1;
    bmp.Bits = 8;
    bmp.Palette = Palette(16);
    bmp.Pixels = PackRows(8, {{1, 2}});
    // The palette of a 12-byte header starts at byte 26 and has 3 bytes per entry.
    const uint32_t paletteStart = 14 + 12;
    // Offsets 0, 1 and 2 bytes into the palette leave no whole entry, and 47 bytes hold 15 entries
    // and two bytes of a sixteenth. The full 16 entries would end at 48.
    for (uint32_t offset : {paletteStart, paletteStart + 1, paletteStart + 2, paletteStart + 47}) {
        SCOPED_TRACE(offset);
        bmp.OffBits = offset;
        ExpectRefused(bmp.Build());
    }
    // A full palette with a gap after it still reads from the offset.
    bmp.Palette = Palette(256);
    bmp.Gap = TBytes(5, 0xEE);
    // Drops the last false offset, so the builder writes its own again. Read as pixels, a filler
    // byte of 0xEE would be index 238 and not the 1 and 2 expected.
    bmp.OffBits.reset();
    ExpectPixels(Decode(bmp.Build()), {{bmp.Palette[1], bmp.Palette[2]}});
}

TEST(BmpReader, RefusesBadBitFieldMasks) {
    struct Case {
        const char* Name;
        uint32_t Bits;
        std::vector<uint32_t> Masks;
    };
    // Red 0xFC00 and green 0x07E0 share bit 10, and 0xFFFF contains all of 0xFF. The mask 0xF0F0
    // overlaps neither of its neighbours, so the hole in it is the only thing wrong there.
    // 0x1F0000 lies wholly above a 16-bit word.
    const Case cases[] = {
        {"zero red", 16, {0, 0x07E0, 0x001F}},
        {"zero blue", 16, {0xF800, 0x07E0, 0}},
        {"all zero", 32, {0, 0, 0}},
        {"red overlaps green", 16, {0xFC00, 0x07E0, 0x001F}},
        {"green overlaps blue", 32, {0xFF0000, 0xFFFF, 0xFF}},
        {"not contiguous", 16, {0xF0F0, 0x0F00, 0x000F}},
        {"outside 16 bits", 16, {0x1F0000, 0x07E0, 0x001F}},
    };
    for (const Case& c : cases)
        for (uint32_t header : {40u, 56u, 124u}) {
            SCOPED_TRACE(testing::Message() << c.Name << " header " << header);
            TBmp bmp;
            bmp.HeaderSize = header;
            bmp.Width = 2;
            bmp.Height = 1;
            bmp.Bits = c.Bits;
            bmp.Compression = 3;
            bmp.Masks = c.Masks;
            // Eight bytes are enough for two pixels at either depth, so a refusal cannot come from
            // missing pixel data.
            bmp.Pixels = TBytes(8, 0xFF);
            ExpectRefused(bmp.Build());
        }
}

TEST(BmpReader, RefusesRleThatRunsPastThePicture) {
    struct Case {
        const char* Name;
        uint32_t Compression;
        TBytes Stream;
    };
    // The picture is 4 wide and 2 high. Runs of 3 and 2 add up to 5 columns, one too many, and a
    // delta of 3 rows goes beyond the top. Two line ends leave the position above the last row,
    // where neither a run nor a third line end is allowed.
    const Case cases[] = {
        {"run past the right edge", 1, {5, 1}},
        {"runs adding up past the edge", 1, {3, 1, 2, 1}},
        {"absolute run past the edge", 1, {0, 5, 1, 2, 3, 4, 5, 0}},
        {"delta past the right edge", 1, {0, 2, 5, 0}},
        {"delta past the top", 1, {0, 2, 0, 3}},
        {"run above the top", 1, {0, 0, 0, 0, 1, 1}},
        {"line ends above the top", 1, {0, 0, 0, 0, 0, 0}},
        {"delta to the top then a run", 1, {0, 2, 0, 2, 1, 1}},
        {"RLE4 run past the edge", 2, {5, 0x11}},
        {"RLE4 absolute run past the edge", 2, {0, 5, 0x12, 0x34, 0x50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ExpectRefused(RleFixture(c.Compression, 4, 2, c.Stream).Build());
    }
    // Differs from a stream that stops early, which keeps what it drew: with no bytes at all there
    // is nothing to decode.
    ExpectRefused(RleFixture(1, 4, 2, {}).Build()); // no stream at all
}

TEST(BmpReader, RefusesWhatIsNoBmpFile) {
    const TBytes good = Pal8Fixture().Build();
    TBytes ba = good, lower = good;
    ba[1] = 'A';
    lower[0] = 'b';
    // The 18-byte file ends right after the 14-byte file header and the 4-byte header size, so the
    // size is readable but the rest of that header is not.
    for (const TBytes& file :
         {ba, lower, TBytes{}, TBytes{'B', 'M'}, TBytes(good.begin(), good.begin() + 18)})
        ExpectRefused(file);
    EXPECT_THROW(DecodeBmp(nullptr, 0), EInvalidGraphic);
}

// ---- The BMP conformance files ----

TBytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(in), {});
}

// Binary PPM (P6, maxval 255) as 0x00RRGGBB pixels.
TDecodedImage ReadPpm(const std::filesystem::path& path) {
    const TBytes bytes = ReadFile(path);
    // The text header is parsed from the first 64 bytes alone, so the stream does not take in the
    // whole pixel data.
    std::istringstream header(
        std::string(bytes.begin(), bytes.begin() + std::min<size_t>(bytes.size(), 64)));
    std::string magic;
    int maxval = 0;
    TDecodedImage image;
    header >> magic >> image.Width >> image.Height >> maxval;
    if (magic != "P6" || maxval != 255) return {};
    // After maxval is read, the position is on the single whitespace byte that ends the header;
    // the pixels start one further. For "P6", "127 64" and "255" on three lines, tellg gives 13
    // and the data starts at 14.
    const size_t at = static_cast<size_t>(header.tellg()) + 1;
    const size_t count = static_cast<size_t>(image.Width) * image.Height;
    if (bytes.size() < at + 3 * count) return {};
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = &bytes[at + 3 * i];
        image.Pixels.push_back((p[0] << 16) | (p[1] << 8) | p[2]);
    }
    return image;
}

std::vector<std::filesystem::path> SuiteFiles(const char* folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(OMBRIX_BMPSUITE_DIR) / folder))
        if (entry.path().extension() == ".bmp") files.push_back(entry.path());
    // Directory iteration has no fixed order; sorting makes the files run, and fail, in the same
    // sequence each time.
    std::sort(files.begin(), files.end());
    return files;
}

// Gives the largest difference among the three colour bytes and leaves out the top byte, so alpha
// is not compared. For 0x102030 and 0x112E30 the differences are 1, 14 and 0, and the result is
// 14. The int casts let a difference be negative before abs.
int ChannelDifference(TPixel a, TPixel b) {
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

TEST(BmpSuite, GoodFilesDecodeToTheReferencePixels) {
    const auto files = SuiteFiles("good");
    // Guards against a folder with files missing, where the loop would pass with less work done or
    // none.
    EXPECT_EQ(files.size(), 27u);
    for (const auto& file : files) {
        const std::string name = file.stem().string();
        SCOPED_TRACE(name);
        const TBytes bytes = ReadFile(file);
        const TDecodedImage want =
            ReadPpm(std::filesystem::path(OMBRIX_BMPSUITE_DIR) / "expected" / (name + ".ppm"));
        // An empty image means that the reference could not be read.
        ASSERT_FALSE(want.Pixels.empty());
        TDecodedImage got;
        ASSERT_NO_THROW(got = DecodeBmp(bytes.data(), bytes.size()));
        ASSERT_EQ(got.Width, want.Width);
        ASSERT_EQ(got.Height, want.Height);
        ASSERT_EQ(got.Pixels.size(), want.Pixels.size());
        // Widened 5- and 6-bit channels may round either way.
        const int tolerance = name.rfind("rgb16", 0) == 0 ? 1 : 0;
        int worst = 0;
        size_t first = 0;
        for (size_t i = 0; i < got.Pixels.size(); ++i) {
            const int d = ChannelDifference(got.Pixels[i], want.Pixels[i]);
            // The strict comparison keeps the first pixel that has the worst difference, and the
            // message turns its index into column and row: index 130 at width 127 is 3,1.
            if (d > worst) worst = d, first = i;
        }
        EXPECT_LE(worst, tolerance) << "pixel " << first % got.Width << "," << first / got.Width;
    }
}

TEST(BmpSuite, BadFilesAreRefusedOrDecodeSafely) {
    const auto files = SuiteFiles("bad");
    EXPECT_EQ(files.size(), 20u);
    // These cannot be read in any sensible way.
    const std::vector<std::string> refused = {"badbitcount", "badheadersize", "badpalettesize",
                                              "badplanes",   "badwidth",      "reallybig",
                                              "rletopdown",  "shortfile",     "rgb16-880"};
    for (const auto& file : files) {
        const std::string name = file.stem().string();
        SCOPED_TRACE(name);
        const TBytes bytes = ReadFile(file);
        try {
            const TDecodedImage image = DecodeBmp(bytes.data(), bytes.size());
            // Reached only when decoding succeeded, so a name on the list fails here.
            EXPECT_EQ(std::count(refused.begin(), refused.end(), name), 0) << "decoded";
            EXPECT_GT(image.Width, 0);
            EXPECT_GT(image.Height, 0);
            EXPECT_LE(image.Width, 32767);
            EXPECT_LE(image.Height, 32767);
            EXPECT_EQ(image.Pixels.size(), static_cast<size_t>(image.Width) * image.Height);
        } catch (const EInvalidGraphic& e) {
            // Exceptions of other types are not caught here and so fail the test.
            EXPECT_STREQ(e.what(), "Bitmap image is not valid");
        }
    }
}

TEST(BmpSuite, IndexPastThePaletteIsBlack) {
    const TBytes bytes =
        ReadFile(std::filesystem::path(OMBRIX_BMPSUITE_DIR) / "bad" / "pal8badindex.bmp");
    const TDecodedImage image = DecodeBmp(bytes.data(), bytes.size());
    const TDecodedImage want =
        ReadPpm(std::filesystem::path(OMBRIX_BMPSUITE_DIR) / "expected" / "pal8.ppm");
    // Also stops the test when the reference could not be read, and keeps the loop below in range
    // of both images.
    ASSERT_EQ(image.Pixels.size(), want.Pixels.size());
    size_t black = 0, differ = 0;
    for (size_t i = 0; i < image.Pixels.size(); ++i)
        if (image.Pixels[i] != want.Pixels[i]) {
            ++differ;
            black += image.Pixels[i] == 0;
        }
    // At least one pixel must differ, or the comparison of counts would hold without any index
    // past the palette having been met.
    EXPECT_GT(differ, 0u);
    // Equal counts mean that each differing pixel is black, so the valid indices still match the
    // reference.
    EXPECT_EQ(black, differ);
}

} // namespace
