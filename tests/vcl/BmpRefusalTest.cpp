// The BMP reader refuses truncated files, lying headers, bad masks and what is no BMP file.
#include "BmpFiles.h"

#include <cstdint>

using namespace vcl;
using namespace ombrix::testing;

namespace {

// Each of five valid files is cut at every length from 0 to one byte short of its full size, and
// each cut must be refused. The five differ in header size, bit depth or masks, so the cuts fall
// in differently laid out files.
TEST(BmpReader, RefusesEveryTruncation) {
    TBmp pal8 = Pal8Fixture();
    TBmp rgb24;
    rgb24.Width = 4;
    rgb24.Height = 2;
    // Four pixels at 24 bits make 12-byte rows, and two at 16 bits make 4-byte rows. Neither needs
    // padding to reach a multiple of 4, so a cut at the end always removes pixel data.
    rgb24.Pixels = PackRows(24, {{1, 2, 3, 4}, {5, 6, 7, 8}});
    TBmp rgb16 = rgb24;
    rgb16.Bits = 16;
    rgb16.Compression = 3;
    rgb16.Masks = {0xF800, 0x07E0, 0x001F};
    rgb16.Pixels = PackRows(16, {{1, 2}, {3, 4}});
    rgb16.Width = 2;
    TBmp core = pal8;
    // A 12-byte header goes with 3-byte palette entries instead of 4-byte ones, which moves
    // everything after the header.
    core.HeaderSize = 12;
    TBmp v5 = rgb24;
    v5.HeaderSize = 124;
    for (const TBmp* bmp : {&pal8, &rgb24, &rgb16, &core, &v5}) {
        const TBytes file = bmp->Build();
        // The whole file must decode first, otherwise the refusals below would prove nothing about
        // the cut.
        ASSERT_NO_THROW(Decode(file));
        for (size_t cut = 0; cut < file.size(); ++cut) {
            SCOPED_TRACE(testing::Message() << "header " << bmp->HeaderSize << " bits " << bmp->Bits
                                            << " cut at " << cut);
            ExpectRefused(TBytes(file.begin(), file.begin() + cut));
        }
    }
}

// Every case spoils a fresh copy of the same 8-bit fixture. Cases that set only Compression or
// ColorsUsed, such as "RLE4 at 8 bits", depend on the fixture staying at 8 bits.
TEST(BmpReader, RefusesHeadersThatLie) {
    struct Case {
        const char* Name;
        void (*Mutate)(TBmp&);
    };
    // Compression codes depend on the header: 3 means bit fields and 4 JPEG, but under the 64-byte
    // OS/2 header they mean Huffman and RLE24. Sizes sit at edges too: 8192 x 8193 is 67,117,056
    // pixels, one row of 8192 above 2^26, and -2^31 has no positive counterpart in 32 bits.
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
        TBmp bmp = Pal8Fixture();
        c.Mutate(bmp);
        ExpectRefused(bmp.Build());
    }
}

// Sixteen 3-byte entries fill bytes 26 to 73, so the offsets 26, 27, 28 and 73 leave room for no
// entry, part of the first, or all but the last byte of the sixteenth.
TEST(BmpReader, CoreHeaderRefusesAPixelOffsetThatSplitsThePalette) {
    TBmp bmp = IndexedBmp(8, Palette(16), {{1, 2}}, 12);
    const uint32_t paletteStart = 14 + 12;
    for (uint32_t offset : {paletteStart, paletteStart + 1, paletteStart + 2, paletteStart + 47}) {
        SCOPED_TRACE(offset);
        bmp.OffBits = offset;
        ExpectRefused(bmp.Build());
    }
    // A full palette with a gap after it still reads from the offset.
    bmp.Palette = Palette(256);
    // If the reader took pixels straight after the palette, it would meet index 0xEE instead of 1
    // and 2.
    bmp.Gap = TBytes(5, 0xEE);
    // Drops the offset of 73 left over from the loop.
    bmp.OffBits.reset();
    ExpectPixels(Decode(bmp.Build()), {{bmp.Palette[1], bmp.Palette[2]}});
}

// Each case breaks one rule: 0xFC00 and 0x07E0 share bit 0x0400, while 0xF0F0 overlaps neither
// other mask but has a hole in it.
TEST(BmpReader, RefusesBadBitFieldMasks) {
    struct Case {
        const char* Name;
        uint32_t Bits;
        std::vector<uint32_t> Masks;
    };
    const Case cases[] = {
        {"zero red", 16, {0, 0x07E0, 0x001F}},
        {"zero blue", 16, {0xF800, 0x07E0, 0}},
        {"all zero", 32, {0, 0, 0}},
        {"red overlaps green", 16, {0xFC00, 0x07E0, 0x001F}},
        {"green overlaps blue", 32, {0xFF0000, 0xFFFF, 0xFF}},
        {"not contiguous", 16, {0xF0F0, 0x0F00, 0x000F}},
        {"outside 16 bits", 16, {0x1F0000, 0x07E0, 0x001F}},
    };
    // With a 40-byte header the masks follow it, while the 56- and 124-byte headers hold them
    // inside, so both places are checked.
    for (const Case& c : cases)
        for (uint32_t header : {40u, 56u, 124u}) {
            SCOPED_TRACE(testing::Message() << c.Name << " header " << header);
            TBmp bmp = BitFieldsBmp(header, c.Bits, 3, c.Masks, {0, 0});
            // Eight bytes hold two pixels at 32 bits or four at 16.
            bmp.Pixels = TBytes(8, 0xFF);
            ExpectRefused(bmp.Build());
        }
}

TEST(BmpReader, RefusesWhatIsNoBmpFile) {
    const TBytes good = Pal8Fixture().Build();
    TBytes ba = good, lower = good;
    ba[1] = 'A';
    lower[0] = 'b';
    // The last entry keeps 18 bytes: the 14-byte file header and the 4-byte header size, with
    // nothing of the header's other fields.
    for (const TBytes& file :
         {ba, lower, TBytes{}, TBytes{'B', 'M'}, TBytes(good.begin(), good.begin() + 18)})
        ExpectRefused(file);
    EXPECT_THROW(DecodeBmp(nullptr, 0), EInvalidGraphic);
}

} // namespace
