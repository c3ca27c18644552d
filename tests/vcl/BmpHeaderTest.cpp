// The BMP reader: its header kinds, indexed depths, palettes and where the pixels start.
#include "BmpFiles.h"

using namespace vcl;
using namespace ombrix::testing;

namespace {

TEST(BmpReader, ReadsEveryHeaderKind) {
    const TRowsTopFirst indices = {{0, 1, 2}, {3, 4, 5}};
    // The 12-byte header is the OS/2 1.x one with 3-byte palette entries, yet the expected pixels
    // are the same for each size. Rows of 3 bytes are padded to 4.
    for (uint32_t header : {12u, 16u, 40u, 52u, 56u, 64u, 108u, 124u}) {
        SCOPED_TRACE(header);
        const TBmp bmp = IndexedBmp(8, Palette(256), indices, header);
        const auto& p = bmp.Palette;
        ExpectPixels(Decode(bmp.Build()), {{p[0], p[1], p[2]}, {p[3], p[4], p[5]}});
    }
}

TEST(BmpReader, ReadsIndexedDepthsAtOddWidths) {
    struct Case {
        uint32_t Bits;
        TRowsTopFirst Indices;
    };
    // In these widths the pixels do not fill the 4-byte row: 9 at 1 bit need 2 bytes, 5 at 2 bits
    // also 2, 7 at 4 bits leave a nibble over, and 3 at 8 bits leave a byte.
    const Case cases[] = {
        {1, {{1, 0, 1, 1, 0, 0, 1, 0, 1}, {0, 1, 0, 0, 1, 1, 0, 1, 0}}},
        {2, {{0, 1, 2, 3, 3}, {3, 2, 1, 0, 1}}},
        {4, {{0, 15, 7, 8, 1, 14, 2}, {9, 10, 11, 12, 13, 3, 4}}},
        {8, {{0, 255, 17}, {128, 1, 254}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Bits);
        const TBmp bmp = IndexedBmp(c.Bits, Palette(size_t(1) << c.Bits), c.Indices);
        ExpectPixels(Decode(bmp.Build()), ThroughPalette(c.Indices, bmp.Palette));
    }
}

// A palette shorter than the depth's: the colour count says where it ends, or in an OS/2 1.x
// header (12 bytes), which has none, the pixel offset. Indices past it are black.
TEST(BmpReader, ShortPaletteLeavesMissingEntriesBlack) {
    struct Case {
        uint32_t HeaderSize;
        uint32_t Bits;
        size_t Entries;
        std::vector<uint32_t> Indices;
    };
    const Case cases[] = {
        {40, 8, 3, {0, 1, 2, 3, 200, 255}}, {40, 4, 2, {0, 1, 2, 15, 1, 0}},
        {40, 1, 1, {0, 1, 0, 1, 1, 1}},     {12, 8, 16, {0, 9, 15, 16, 255}},
        {12, 8, 1, {0, 0, 1, 200}},         {12, 8, 255, {254, 255, 3}},
        {12, 4, 3, {2, 1, 0, 15}},          {12, 1, 1, {0, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "header " << c.HeaderSize << ", " << c.Bits << " bits, "
                                        << c.Entries << " entries");
        // Palette makes no black entry here, so a black pixel can come only from an index past the
        // end. With 16 entries, index 15 gives palette[15] and 16 gives 0.
        const TBmp bmp = IndexedBmp(c.Bits, Palette(c.Entries), {c.Indices}, c.HeaderSize);
        ExpectPixels(Decode(bmp.Build()), ThroughPalette({c.Indices}, bmp.Palette));
    }
}

TEST(BmpReader, CoreHeaderUsesThreeBytePaletteEntries) {
    const TBmp bmp = IndexedBmp(4, Pal16, {{9, 14}}, 12);
    ExpectPixels(Decode(bmp.Build()), {{0xFF0000, 0x00FFFF}});
}

TEST(BmpReader, PixelOffsetIsHonouredOrReplacedWhenItLies) {
    TBmp bmp = Pal8Fixture();
    const TDecodedImage plain = Decode(bmp.Build());
    // 14 bytes of file header, 40 of info header and 256 entries of 4 bytes put the pixels at
    // 1078.
    const uint32_t afterPalette = 14 + 40 + 256 * 4;
    struct Case {
        const char* Name;
        std::optional<uint32_t> OffBits;
        TBytes Gap;
    };
    const Case cases[] = {
        {"exact", std::nullopt, {}},
        {"zero", 0, {}},
        {"inside the headers", 20, {}},
        {"inside the palette", afterPalette - 8, {}},
        {"past the end", 1u << 30, {}},
        {"all ones", 0xFFFFFFFF, {}},
        {"after a gap", afterPalette + 6, {9, 9, 9, 9, 9, 9}},
    };
    // Offsets that lie, such as 20 or 1070, have to be replaced by 1078, while 1084 with six
    // filler bytes before the pixels is followed. The pixels come out the same in both situations.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        bmp.OffBits = c.OffBits;
        bmp.Gap = c.Gap;
        EXPECT_EQ(Decode(bmp.Build()).Pixels, plain.Pixels);
    }
}

TEST(BmpReader, LastRowMayLackItsPadding) {
    TBmp bmp = IndexedBmp(8, Palette(256), {{1, 2, 3}, {4, 5, 6}});
    // A stored row is 3 pixels and 1 padding byte, so 7 of the 8 bytes remain and no pixel is
    // lost.
    bmp.Pixels.pop_back(); // the top row comes last
    const auto& p = bmp.Palette;
    ExpectPixels(Decode(bmp.Build()), {{p[1], p[2], p[3]}, {p[4], p[5], p[6]}});
    // Now 6 bytes remain and the top row's last pixel is missing.
    bmp.Pixels.pop_back();
    EXPECT_THROW(Decode(bmp.Build()), EInvalidGraphic);
}

} // namespace
