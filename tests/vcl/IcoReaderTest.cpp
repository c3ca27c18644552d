/*
 * Builds icon files in memory with BuildIco, decodes them with DecodeIco and compares size,
 * pixels, transparency and alpha with values worked out from the source image. The first tests
 * cover colour depths, the choice between mask and alpha and the choice among several entries. The
 * later ones cut a good file short or falsify a field, and expect EInvalidGraphic.
 */
#include "vcl/graphics/IcoReader.h"
#include "support/DibBuilder.h"
#include "support/ThrowsWithText.h"
#include "vcl/core/Exceptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace vcl;
using namespace ombrix::testing;

namespace {

TDecodedIcon Decode(const TBytes& file) {
    return DecodeIco(file.data(), file.size());
}

// The order matters, since expected colours are looked up by index: 1-bit images use the first
// two, 4-bit ones all 16, and 8-bit ones add greys after them.
const std::vector<uint32_t> Pal16 = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                     0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                     0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

std::vector<TPixel> Flatten(const TRowsTopFirst& rows) {
    std::vector<TPixel> out;
    for (const auto& row : rows)
        out.insert(out.end(), row.begin(), row.end());
    return out;
}

std::vector<uint8_t> FlattenMask(const TRowsTopFirst& rows) {
    std::vector<uint8_t> out;
    for (const auto& row : rows)
        for (uint32_t v : row)
            out.push_back(static_cast<uint8_t>(v));
    return out;
}

// Makes a test image of 1, 4 or 8 bits whose Colours hold palette indexes, not colours. A mask
// value of 1 marks a transparent pixel.
TIconImage Indexed(uint32_t bits, int width, int height) {
    TIconImage image;
    image.Bits = bits;
    image.Palette.assign(Pal16.begin(), Pal16.begin() + (bits == 1 ? 2 : 16));
    if (bits == 8)
        for (int i = 16; i < 256; ++i)
            image.Palette.push_back(0x010101u * i);
    image.Colours.assign(height, std::vector<uint32_t>(width));
    image.Mask.assign(height, std::vector<uint32_t>(width));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // At x = 1, y = 2 with 16 colours the index is (3 + 10) % 16 = 13, and the mask is 0
            // because (1 + 4) % 3 is 2.
            image.Colours[y][x] = (x * 3 + y * 5) % image.Palette.size();
            image.Mask[y][x] = (x + 2 * y) % 3 == 0;
        }
    return image;
}

TEST(IcoReader, IndexedAndTrueColourEntriesWithTheirMasks) {
    struct Case {
        uint32_t Bits;
        int Width, Height;
    };
    // Odd widths pad the mask rows; 32 wide needs no padding at all.
    const Case cases[] = {{1, 5, 3}, {1, 32, 2}, {4, 7, 4}, {8, 33, 2}, {24, 3, 3}, {24, 16, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Bits << " bits " << c.Width << "x" << c.Height);
        // A 24-bit image has no palette, so it starts as an 8-bit pattern and gets the looked-up
        // colours in place of the indexes below.
        TIconImage image = Indexed(c.Bits == 24 ? 8 : c.Bits, c.Width, c.Height);
        TRowsTopFirst want = image.Colours;
        for (auto& row : want)
            for (auto& v : row)
                v = image.Palette[v];
        if (c.Bits == 24) {
            image.Bits = 24;
            image.Palette.clear();
            image.Colours = want;
        }
        const TDecodedIcon icon = Decode(BuildIco({{image.Build()}}));
        EXPECT_EQ(icon.Width, c.Width);
        EXPECT_EQ(icon.Height, c.Height);
        EXPECT_EQ(icon.Pixels, Flatten(want));
        EXPECT_EQ(icon.Transparent, FlattenMask(image.Mask));
    }
}

TEST(IcoReader, ThirtyTwoBitAlphaDecidesUnlessItIsAllZero) {
    TIconImage image;
    image.Bits = 32;
    image.Colours = {{0xFF112233, 0x80445566, 0x7F778899}, {0x00AABBCC, 0x01DDEEFF, 0xFE010203}};
    image.Mask = {{1, 1, 0}, {0, 0, 1}}; // disagrees with alpha: alpha wins
    TDecodedIcon icon = Decode(BuildIco({{image.Build()}}));
    EXPECT_EQ(icon.Pixels,
              Flatten({{0x112233, 0x445566, 0x778899}, {0xAABBCC, 0xDDEEFF, 0x010203}}));
    // Alpha of 0x80 and more counts as opaque, 0x7F and less as transparent; Alpha itself keeps
    // the stored values.
    EXPECT_EQ(icon.Transparent, (std::vector<uint8_t>{0, 0, 1, 1, 1, 0}));
    EXPECT_EQ(icon.Alpha, (std::vector<uint8_t>{0xFF, 0x80, 0x7F, 0x00, 0x01, 0xFE}));

    // Old 32-bit icons leave alpha at zero: the mask decides.
    for (auto& row : image.Colours)
        for (auto& v : row)
            v &= 0x00FFFFFF;
    icon = Decode(BuildIco({{image.Build()}}));
    EXPECT_EQ(icon.Pixels, Flatten(image.Colours));
    EXPECT_EQ(icon.Transparent, FlattenMask(image.Mask));
    // With the mask deciding, Alpha is filled from it: 0 where the mask is 1, 0xFF where it is 0.
    EXPECT_EQ(icon.Alpha, (std::vector<uint8_t>{0, 0, 0xFF, 0xFF, 0xFF, 0}));
}

TEST(IcoReader, ChoosesTheLargestEntryThenTheMostColours) {
    const TBytes small8 = Indexed(8, 16, 16).Build();
    const TBytes large4 = Indexed(4, 32, 32).Build();
    const TBytes large1 = Indexed(1, 32, 32).Build();
    TIconImage true32;
    true32.Bits = 32;
    true32.Colours.assign(32, std::vector<uint32_t>(32, 0xFF00FF00));
    true32.Mask.assign(32, std::vector<uint32_t>(32, 0));
    const TBytes large32 = true32.Build();
    // The signature and zeros are enough, since the case that uses this entry expects it to be
    // passed over.
    TBytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    png.resize(200, 0);

    struct Case {
        const char* Name;
        std::vector<TBytes> Entries;
        int Width;
        TPixel Corner; // the bottom-left pixel tells the entries apart
    };
    // In 32 rows the corner is x = 0, y = 31: index 155 % 16 = 11 at 4 bits and 155 % 2 = 1 at 1
    // bit. The 8-bit entry of 16 rows gives 75, the grey 0x4B4B4B.
    const Case cases[] = {
        {"larger wins over more colours", {small8, large4}, 32, Pal16[(31 * 5) % 16]},
        {"larger wins in either order", {large4, small8}, 32, Pal16[(31 * 5) % 16]},
        {"more colours at one size", {large1, large32, large4}, 32, 0x00FF00},
        {"the first of equals", {large1, large1}, 32, Pal16[(31 * 5) % 2]},
        {"a larger PNG entry is skipped", {png, small8}, 16, 0x010101u * ((15 * 5) % 256)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<TIcoEntry> entries;
        for (const TBytes& data : c.Entries)
            entries.push_back({data});
        const TDecodedIcon icon = Decode(BuildIco(entries));
        EXPECT_EQ(icon.Width, c.Width);
        EXPECT_EQ(icon.Pixels[static_cast<size_t>(icon.Height - 1) * icon.Width], c.Corner);
    }
}

void ExpectRefused(const TBytes& file) {
    EXPECT_TRUE(ThrowsWithText<EInvalidGraphic>([&] { DecodeIco(file.data(), file.size()); },
                                                "Icon image is not valid"));
}

TEST(IcoReader, RefusesEveryTruncation) {
    // 32 pixels wide at 8 bits: no row of the colours or the mask has padding to spare.
    const TBytes file = BuildIco({{Indexed(8, 32, 4).Build()}, {Indexed(4, 16, 16).Build()}});
    // Shows that the whole file is good, so each refusal below comes from the cut.
    ASSERT_NO_THROW(Decode(file));
    for (size_t cut = 0; cut < file.size(); ++cut) {
        SCOPED_TRACE(cut);
        ExpectRefused(TBytes(file.begin(), file.begin() + cut));
    }
}

TEST(IcoReader, RefusesLyingDirectoriesAndEntries) {
    const TBytes entry = Indexed(4, 8, 8).Build();
    // At one bit per pixel a mask row of 8 pixels fills 1 byte and is padded to 4; there are 8
    // rows.
    const uint32_t maskBytes = 8 * 4;
    auto withHeader = [](TIconImage image, void (*change)(TIconImage&)) {
        change(image);
        return image.Build();
    };
    const TIconImage base = Indexed(4, 8, 8);
    TBytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    png.resize(100, 0);
    TBytes type2 = BuildIco({{entry}}), reserved = BuildIco({{entry}});
    TBytes threeBits = entry;
    // Byte 14 of the bitmap header is the low byte of its bits per pixel. In the icon file's own
    // header the type is at byte 2, 1 for an icon and 2 for a cursor, and the reserved word at
    // byte 0 must be zero.
    threeBits[14] = 3;
    type2[2] = 2;
    reserved[0] = 1;

    struct Case {
        const char* Name;
        TBytes File;
    };
    // After its data an entry can give a false size, then a false offset. Offset 10 lies within
    // the directory, which ends at 6 + 16 = 22; size 10 is less than the 40-byte bitmap header;
    // 0xFFFFFFFF plus the offset overflows 32 bits. The true header height is 16, for 8 rows of
    // colour and 8 of mask, so 64 claims 32 of each.
    const Case cases[] = {
        {"no entries", BuildIco({})},
        {"more entries counted than present", BuildIco({{entry}}, 40)},
        {"offset past the end", BuildIco({{entry, std::nullopt, 1u << 20}})},
        {"offset inside the directory", BuildIco({{entry, std::nullopt, 10}})},
        {"size past the end", BuildIco({{entry, static_cast<uint32_t>(entry.size() + 1)}})},
        {"size all ones", BuildIco({{entry, 0xFFFFFFFF}})},
        {"entry too short for a header", BuildIco({{entry, 10}})},
        {"entry without its mask",
         BuildIco({{entry, static_cast<uint32_t>(entry.size() - maskBytes)}})},
        {"a lying second entry", BuildIco({{entry}, {entry, std::nullopt, 1u << 30}})},
        {"only PNG entries", BuildIco({{png}, {png}})},
        {"cursor file", type2},
        {"reserved field set", reserved},
        {"height not doubled (odd)",
         BuildIco({{withHeader(base, [](TIconImage& i) { i.HeaderHeight = 15; })}})},
        {"negative height",
         BuildIco({{withHeader(base, [](TIconImage& i) { i.HeaderHeight = -16; })}})},
        {"zero height", BuildIco({{withHeader(base, [](TIconImage& i) { i.HeaderHeight = 0; })}})},
        {"RLE4 entry", BuildIco({{withHeader(base, [](TIconImage& i) { i.Compression = 2; })}})},
        {"3 bits", BuildIco({{threeBits}})},
        {"colour rows taller than the data",
         BuildIco({{withHeader(base, [](TIconImage& i) { i.HeaderHeight = 64; })}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ExpectRefused(c.File);
    }
    // An empty file and a null pointer of length 0 are refused too, not read.
    ExpectRefused({});
    EXPECT_THROW(DecodeIco(nullptr, 0), EInvalidGraphic);
}

} // namespace
