// The PNG, JPEG and GIF readers: what each variant of the formats decodes to, and that
// anything else is refused with an error that names the file.

#include "support/PictureBuilder.h"
#include "support/ThrowsWithText.h"
#include "vcl/core/Exceptions.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/ExifOrientation.h"
#include "vcl/graphics/GifReader.h"
#include "vcl/graphics/JpegReader.h"
#include "vcl/graphics/Picture.h"
#include "vcl/graphics/PngReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace vcl;
using ombrix::testing::ThrowsWithText;
using ombrix::testing::TPictureBytes;

namespace {

namespace fs = std::filesystem;

using TDecoder = std::function<TDecodedImage(const uint8_t*, size_t, const std::string&)>;

// ExpectRefused looks for the name "pic" in the error text, so the name given here and the one
// sought there have to agree.
TDecodedImage Decode(const TDecoder& decode, const TPictureBytes& bytes) {
    return decode(bytes.data(), bytes.size(), "pic");
}

// Decoding throws EInvalidGraphic whose text holds `part` (and names the file "pic").
void ExpectRefused(const TDecoder& decode, const TPictureBytes& bytes, const std::string& part) {
    try {
        Decode(decode, bytes);
        // Reached when nothing was thrown. Exceptions of other types are not caught here and fail
        // the test by themselves.
        ADD_FAILURE() << "decoded";
    } catch (const EInvalidGraphic& e) {
        const std::string text = e.what();
        // For these readers what() itself carries the name. The blanks on both sides make sure
        // that it stands as a word of its own, with more text after it.
        EXPECT_NE(text.find(" pic "), std::string::npos) << text;
        EXPECT_NE(text.find(part), std::string::npos) << text;
    }
}

// Every cut of the file before `keep` bytes is refused; no cut crashes or is read past.
void ExpectCutsRefused(const TDecoder& decode, const TPictureBytes& bytes, size_t keep) {
    // Starts with the empty file and stops one byte short of the whole one.
    for (size_t n = 0; n < bytes.size(); ++n) {
        // Each cut gets a buffer of its own, so a read past n bytes leaves the buffer instead of
        // finding the rest of the file.
        const TPictureBytes cut(bytes.begin(), bytes.begin() + n);
        try {
            decode(cut.data(), cut.size(), "pic");
            // From keep bytes on, a cut may decode or be refused; below that, decoding is a
            // failure. Whichever way a refusal comes about, it has to name the file.
            EXPECT_GE(n, keep) << "a cut to " << n << " of " << bytes.size() << " bytes decoded";
        } catch (const EInvalidGraphic& e) {
            EXPECT_NE(std::string(e.what()).find(" pic "), std::string::npos) << e.what();
        }
    }
}

// JPEG loses detail, so blue, green and red are each compared within a tolerance instead of
// exactly. The top byte has to match exactly.
void ExpectClose(TPixel got, TPixel want, int tolerance, const std::string& where) {
    for (int shift : {0, 8, 16}) {
        const int a = (got >> shift) & 0xFF, b = (want >> shift) & 0xFF;
        EXPECT_LE(std::abs(a - b), tolerance)
            << where << std::hex << ": got " << got << ", want " << want;
    }
    EXPECT_EQ(got >> 24, 0u) << where << ": an opaque JPEG has a clear top byte";
}

// ---- PNG ----

struct TPngCase {
    const char* Name;
    ombrix::testing::TPngPlan Plan;
    std::vector<TPixel> Want; // top row first
    bool HasAlpha;
};

png_color_16 Trns(uint16_t grey, uint16_t r = 0, uint16_t g = 0, uint16_t b = 0) {
    // Zeroed first, so that the palette index is 0. Grey pictures use the gray field and RGB
    // pictures the other three.
    png_color_16 c{};
    c.gray = grey, c.red = r, c.green = g, c.blue = b;
    return c;
}

std::vector<TPngCase> PngCases() {
    using ombrix::testing::TPngPlan;
    std::vector<TPngCase> cases;
    // The plan is taken by value, so the shared s can be changed after each call without touching
    // the cases already added.
    auto add = [&](const char* name, TPngPlan plan, std::vector<TPixel> want, bool alpha) {
        cases.push_back({name, std::move(plan), std::move(want), alpha});
    };
    // s is reused from case to case. An assignment of {} returns it to the defaults; where that is
    // absent, the next case builds on the one before it.
    TPngPlan s;
    s.Width = 2, s.ColorType = PNG_COLOR_TYPE_RGB, s.Rows = {{0x11, 0x22, 0x33, 0xFE, 0x80, 0x01}};
    add("RGB 8", s, {0x112233, 0xFE8001}, false);
    // The wanted pixels are those of the case before: a gAMA chunk must not alter the samples.
    s.Gamma = 0.8; // samples stay as stored
    add("RGB 8 with gAMA", s, {0x112233, 0xFE8001}, false);
    s = {};
    s.Width = 2, s.ColorType = PNG_COLOR_TYPE_RGB_ALPHA;
    // Rows hold red, green, blue and alpha, while a pixel keeps alpha in its top byte. The second
    // pixel has alpha 0 and its colour must survive: FE 80 01 00 becomes 0x00FE8001.
    s.Rows = {{0x11, 0x22, 0x33, 0x80, 0xFE, 0x80, 0x01, 0x00}};
    add("RGBA 8", s, {0x80112233, 0x00FE8001}, true);
    // Alpha FF at every pixel counts as no alpha, so the top bytes come out as 0 and not as FF.
    s.Rows = {{0x11, 0x22, 0x33, 0xFF, 0xFE, 0x80, 0x01, 0xFF}};
    add("RGBA 8 opaque everywhere", s, {0x112233, 0xFE8001}, false);
    s = {};
    s.Width = 2, s.ColorType = PNG_COLOR_TYPE_RGB, s.BitDepth = 16;
    // Both bytes of each 16-bit sample are equal, so rounding and dropping the low byte give the
    // same result: 0xABAB becomes AB either way.
    s.Rows = {{0x1212, 0xABAB, 0xFFFF, 0, 0x8080, 0x0101}};
    add("RGB 16", s, {0x12ABFF, 0x008001}, false);
    s = {};
    s.Width = 1, s.ColorType = PNG_COLOR_TYPE_RGB_ALPHA, s.BitDepth = 16;
    s.Rows = {{0x1212, 0xABAB, 0xFFFF, 0x4040}};
    add("RGBA 16", s, {0x4012ABFF}, true);
    for (int depth : {1, 2, 4, 8}) {
        s = {};
        s.Width = 2, s.ColorType = PNG_COLOR_TYPE_GRAY, s.BitDepth = depth;
        // The largest sample of each depth: 1, 3, 15 and 255. It has to come out as white.
        const uint16_t top = static_cast<uint16_t>((1 << depth) - 1);
        s.Rows = {{top, 1}};
        // Sample 1 stretched to 8 bits and copied to all three colours: FFFFFF at depth 1, 555555
        // at depth 2, 111111 at depth 4 and 010101 at depth 8.
        const TPixel one = (255 / top) * 0x010101u;
        // Indexed by the depth itself; the empty names fill the places of depths that the loop
        // does not visit.
        static const char* names[] = {"", "grey 1", "grey 2", "", "grey 4", "", "", "", "grey 8"};
        add(names[depth], s, {0xFFFFFF, one}, false);
    }
    s = {};
    s.Width = 2, s.ColorType = PNG_COLOR_TYPE_GRAY, s.BitDepth = 16, s.Rows = {{0x3434, 0xFFFF}};
    add("grey 16", s, {0x343434, 0xFFFFFF}, false);
    s = {};
    // The grey value goes into all three colours and the alpha into the top byte: 40 80 becomes
    // 0x80404040.
    s.Width = 2, s.ColorType = PNG_COLOR_TYPE_GRAY_ALPHA, s.Rows = {{0x40, 0x80, 0xC0, 0xFF}};
    add("grey and alpha 8", s, {0x80404040, 0xFFC0C0C0}, true);
    s.BitDepth = 16, s.Rows = {{0x4040, 0x8080, 0xC0C0, 0x0000}};
    add("grey and alpha 16", s, {0x80404040, 0x00C0C0C0}, true);
    s = {};
    s.Width = 3, s.ColorType = PNG_COLOR_TYPE_PALETTE, s.BitDepth = 8;
    s.Palette = {{0xFF, 0, 0}, {0, 0xFF, 0}, {0, 0, 0xFF}};
    // The indices 2, 0, 1 pick blue, red and green, an order that differs from the palette's own.
    s.Rows = {{2, 0, 1}};
    add("palette 8", s, {0x0000FF, 0xFF0000, 0x00FF00}, false);
    // Rows and palette stay as they were, now at 2 bits an index. The alpha list is shorter than
    // the palette: entries 0 and 1 get 00 and 80, while entry 2 has none and is opaque.
    s.BitDepth = 2, s.PaletteAlpha = {0x00, 0x80};
    add("palette 2 with tRNS", s, {0xFF0000FF, 0x00FF0000, 0x8000FF00}, true);
    s = {};
    // The sample that equals the transparent grey, 0x20, gets alpha 0 and keeps its colour; the
    // other gets FF.
    s.Width = 2, s.ColorType = PNG_COLOR_TYPE_GRAY, s.Rows = {{0x10, 0x20}},
    s.Transparent = Trns(0x20);
    add("grey with tRNS", s, {0xFF101010, 0x00202020}, true);
    s = {};
    s.Width = 2, s.ColorType = PNG_COLOR_TYPE_RGB, s.Rows = {{1, 2, 3, 4, 5, 6}};
    // Only the exact colour 1, 2, 3 turns transparent; the grey argument is unused for RGB.
    s.Transparent = Trns(0, 1, 2, 3);
    add("RGB with tRNS", s, {0x00010203, 0xFF040506}, true);
    // Interlaced: every pixel of a 9 x 9 picture through the seven passes.
    s = {};
    // The interlace pattern repeats every 8 pixels, so 9 x 9 also tests where it starts again in
    // both directions.
    s.Width = 9, s.Height = 9, s.ColorType = PNG_COLOR_TYPE_RGB, s.Interlaced = true;
    std::vector<TPixel> want;
    for (int y = 0; y < 9; ++y) {
        std::vector<uint16_t> row;
        for (int x = 0; x < 9; ++x) {
            row.insert(row.end(), {uint16_t(x * 20), uint16_t(y * 20), uint16_t(x + y)});
            // The position can be read from the colour: x = 1, y = 0 gives 0x140001. With x and y
            // up to 8, no channel passes 160.
            want.push_back((x * 20 << 16) | (y * 20 << 8) | (x + y));
        }
        s.Rows.push_back(row);
    }
    add("interlaced", s, want, false);
    // The same rows stored in plain order must give the same pixels.
    s.Interlaced = false;
    add("not interlaced", s, want, false);
    return cases;
}

TEST(PngReader, EveryColourTypeAndDepthDecodesAsStored) {
    for (const TPngCase& c : PngCases()) {
        SCOPED_TRACE(c.Name);
        ombrix::testing::TPngPlan plan = c.Plan;
        // Most cases leave Height alone, so it is taken from the number of rows here.
        plan.Height = static_cast<uint32_t>(plan.Rows.size());
        const TDecodedImage image = Decode(DecodePng, ombrix::testing::MakePng(plan));
        EXPECT_EQ(image.Width, static_cast<int>(plan.Width));
        EXPECT_EQ(image.Height, static_cast<int>(plan.Height));
        EXPECT_EQ(image.Pixels, c.Want);
        EXPECT_EQ(image.HasAlpha, c.HasAlpha);
    }
}

TEST(PngReader, AnExifOrientationTurnsThePicture) {
    // Stored 3 x 1: a b c. Orientation 6 was a camera turned clockwise: shown 1 x 3, a on top.
    ombrix::testing::TPngPlan plan;
    // Red values 1, 2 and 3 stand for a, b and c.
    plan.Width = 3, plan.Rows = {{1, 0, 0, 2, 0, 0, 3, 0, 0}};
    for (int orientation : {1, 6, 8}) {
        SCOPED_TRACE(orientation);
        const std::vector<uint8_t> app1 = ombrix::testing::ExifWithOrientation(orientation, true);
        plan.Exif.assign(app1.begin() + 6, app1.end()); // eXIf holds no "Exif\0\0"
        const TDecodedImage image = Decode(DecodePng, ombrix::testing::MakePng(plan));
        const std::vector<TPixel> want =
            orientation == 1   ? std::vector<TPixel>{1 << 16, 2 << 16, 3 << 16}
            : orientation == 6 ? std::vector<TPixel>{1 << 16, 2 << 16, 3 << 16}
                               : std::vector<TPixel>{3 << 16, 2 << 16, 1 << 16};
        // Orientations 1 and 6 want the same list of pixels, so the width is what tells a row of
        // three from a column of three.
        EXPECT_EQ(image.Width, orientation == 1 ? 3 : 1);
        EXPECT_EQ(image.Pixels, want);
    }
}

// Builds a PNG that has a valid header for the given size but no pixel data, so that limits can be
// tested without large files.
TPictureBytes PngHeaderOnly(uint32_t width, uint32_t height) {
    TPictureBytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    TPictureBytes ihdr;
    for (uint32_t v : {width, height})
        for (int k = 3; k >= 0; --k)
            ihdr.push_back(static_cast<uint8_t>(v >> (8 * k)));
    // After the big-endian sizes come 8 bits a sample, colour type 2 (RGB) and zeros for
    // compression, filter and interlace.
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    ombrix::testing::PutPngChunk(b, "IHDR", ihdr);
    ombrix::testing::PutPngChunk(b, "IDAT", {});
    return b;
}

TEST(PngReader, WhatIsNoWholePngIsRefusedNamingTheFile) {
    ombrix::testing::TPngPlan plan;
    plan.Width = 3, plan.Height = 2,
    plan.Rows = {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {9, 8, 7, 6, 5, 4, 3, 2, 1}};
    const TPictureBytes good = ombrix::testing::MakePng(plan);
    TPictureBytes badCrc = good;
    // The CRC follows the 8 bytes of signature, 4 of length, 4 of type and 13 of header data, so
    // it starts at offset 29.
    badCrc[29] ^= 0x40; // IHDR's CRC
    const TPictureBytes jpeg = ombrix::testing::MakeJpeg({});
    ExpectRefused(DecodePng, jpeg, "PNG image pic is not valid: it is not a PNG file");
    ExpectRefused(DecodePng, {}, "it is not a PNG file");
    ExpectRefused(DecodePng, badCrc, "PNG image pic is not valid: IHDR: CRC error");
    // 40000 x 1 is few pixels but one very long row; the square of 9000 x 9000 below is 81 million
    // pixels. Both have to be refused, and as too large, not as cut short.
    ExpectRefused(DecodePng, PngHeaderOnly(40000, 1),
                  "PNG image pic is too large: 40000 x 1 pixels");
    ExpectRefused(DecodePng, PngHeaderOnly(9000, 9000), "is too large: 9000 x 9000 pixels");
    ExpectRefused(DecodePng, PngHeaderOnly(0, 5), "PNG image pic is not valid");
    // A permitted size gets past the limits, and then the empty IDAT is what is wrong.
    ExpectRefused(DecodePng, PngHeaderOnly(4, 4), "the file ends early");
    // IEND takes 12 bytes: length, type and CRC of 4 bytes each, with no data. Once the pixel data
    // is whole, its absence may be forgiven.
    ExpectCutsRefused(DecodePng, good, good.size() - 12); // all but IEND
}

// ---- JPEG ----

// A picture of solid blocks of 16 x 16 (a whole number of JPEG blocks, so that each block's
// middle comes out close to its colour), given as a row-major list of colours.
ombrix::testing::TJpegPlan Blocks(int columns, int rows, const std::vector<TPixel>& colours) {
    ombrix::testing::TJpegPlan plan;
    plan.Width = 16 * columns;
    plan.Height = 16 * rows;
    for (int y = 0; y < plan.Height; ++y)
        for (int x = 0; x < plan.Width; ++x) {
            // Whole division finds the block. With two columns, x = 20 and y = 17 lie in column 1
            // of row 1, so colour 3 is taken. The list needs columns x rows entries.
            const TPixel c = colours[static_cast<size_t>(y / 16) * columns + x / 16];
            plan.Samples.insert(plan.Samples.end(),
                                {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
        }
    return plan;
}

TPixel Middle(const TDecodedImage& image, int column, int row) {
    // Offset 8 in both directions lands in the middle of the 16 x 16 block, away from the edges
    // where compression blurs neighbours together. Column 1, row 0 of a picture 32 wide is pixel 8
    // * 32 + 24 = 280.
    return image.Pixels[static_cast<size_t>(16 * row + 8) * image.Width + 16 * column + 8];
}

TEST(JpegReader, BaselineProgressiveArithmeticGreyAndCmyk) {
    const std::vector<TPixel> colours = {0xE02010, 0x20C040, 0x3050D0, 0x808080};
    struct Case {
        const char* Name;
        ombrix::testing::TJpegPlan Plan;
        std::vector<TPixel> Want;
    };
    ombrix::testing::TJpegPlan baseline = Blocks(2, 2, colours);
    // Progressive and arithmetic coding start from the same samples as the baseline, so one list
    // of colours serves all three.
    ombrix::testing::TJpegPlan progressive = baseline;
    progressive.Progressive = true;
    ombrix::testing::TJpegPlan arithmetic = baseline;
    arithmetic.Arithmetic = true;
    ombrix::testing::TJpegPlan grey;
    // One sample for each pixel: a dark block on the left and a light one on the right.
    grey.Width = 32, grey.Height = 16, grey.Components = 1;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            grey.Samples.push_back(x < 16 ? 0x30 : 0xD0);
    // Adobe's CMYK, stored inverted: 255 is no ink.
    ombrix::testing::TJpegPlan cmyk;
    // The left block has full magenta and yellow ink and no cyan or black, which shows as red. The
    // right one has about half black ink alone, and 128 is the grey 0x80.
    cmyk.Width = 32, cmyk.Height = 16, cmyk.Components = 4;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            cmyk.Samples.insert(cmyk.Samples.end(),
                                x < 16 ? std::initializer_list<uint8_t>{255, 0, 0, 255}
                                       : std::initializer_list<uint8_t>{255, 255, 255, 128});
    const Case cases[] = {
        {"baseline", baseline, colours},      {"progressive", progressive, colours},
        {"arithmetic", arithmetic, colours},  {"grey", grey, {0x303030, 0xD0D0D0}},
        {"CMYK", cmyk, {0xFF0000, 0x808080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TDecodedImage image = Decode(DecodeJpeg, ombrix::testing::MakeJpeg(c.Plan));
        // A wrong size ends the test here, since Middle would otherwise index outside the pixels.
        ASSERT_EQ(image.Width, c.Plan.Width);
        ASSERT_EQ(image.Height, c.Plan.Height);
        EXPECT_FALSE(image.HasAlpha);
        const int columns = c.Plan.Width / 16;
        // Want is row-major, so i splits into column and row: with two columns, block 3 is column
        // 1 of row 1. The tolerance of 8 allows for the lossy coding.
        for (size_t i = 0; i < c.Want.size(); ++i)
            ExpectClose(Middle(image, static_cast<int>(i) % columns, static_cast<int>(i) / columns),
                        c.Want[i], 8, "block " + std::to_string(i));
    }
}

TEST(JpegReader, ExifOrientationTurnsAndMirrors) {
    // Stored: red, green, blue from left to right.
    const TPixel r = 0xE00000, g = 0x00E000, b = 0x0000E0;
    struct Case {
        int Orientation;
        bool Little;
        int Columns, Rows;
        std::vector<TPixel> Want; // the blocks as shown, row-major
    };
    // Orientations 5 to 8 turn the row into a column, and 9 lies outside the defined range and is
    // treated like 1. Both byte orders of EXIF occur among the cases. A single row of blocks looks
    // alike after some pairs, such as 1 and 4; ApplyOrientationMapsEveryPixel covers all eight
    // pixel by pixel.
    const Case cases[] = {
        {1, false, 3, 1, {r, g, b}}, {2, true, 3, 1, {b, g, r}},  {3, false, 3, 1, {b, g, r}},
        {4, true, 3, 1, {r, g, b}},  {5, false, 1, 3, {r, g, b}}, {6, true, 1, 3, {r, g, b}},
        {7, false, 1, 3, {b, g, r}}, {8, true, 1, 3, {b, g, r}},  {9, false, 3, 1, {r, g, b}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Orientation);
        ombrix::testing::TJpegPlan plan = Blocks(3, 1, {r, g, b});
        // A marked pixel at the stored top left tells the mirrored cases apart.
        for (int k = 0; k < 3; ++k)
            plan.Samples[k] = 0xFF;
        plan.App1 = ombrix::testing::ExifWithOrientation(c.Orientation, c.Little);
        const TDecodedImage image = Decode(DecodeJpeg, ombrix::testing::MakeJpeg(plan));
        // Checked before Middle is used, because a strip that was not turned would put its lookups
        // outside the picture.
        ASSERT_EQ(image.Width, 16 * c.Columns);
        ASSERT_EQ(image.Height, 16 * c.Rows);
        // With three columns, i runs along the row; with one column, i % 1 is 0 and i runs down.
        for (int i = 0; i < 3; ++i)
            ExpectClose(Middle(image, i % c.Columns, i / c.Columns), c.Want[i], 12,
                        "block " + std::to_string(i));
    }
    // No data at all means the picture is shown as stored.
    EXPECT_EQ(ExifOrientation(nullptr, 0), 1);
    const std::vector<uint8_t> exif = ombrix::testing::ExifWithOrientation(6);
    // The orientation can be read without the segment's last four bytes, so cuts that lose at most
    // those still give 6. Shorter ones fall back to 1 and do not fail.
    for (size_t n = 0; n < exif.size(); ++n) // a short segment is read no further than it goes
        EXPECT_EQ(ExifOrientation(std::vector<uint8_t>(exif.begin(), exif.begin() + n).data(), n),
                  n >= exif.size() - 4 ? 6 : 1)
            << n;
}

TEST(JpegReader, ApplyOrientationMapsEveryPixel) {
    // 3 x 2: a b c / d e f
    TDecodedImage base;
    // Letters serve as pixel values, so the wanted orders can be read by eye.
    base.Width = 3, base.Height = 2, base.Pixels = {'a', 'b', 'c', 'd', 'e', 'f'};
    // The index is the orientation, which is why entry 0 is empty. Entry 6 is a clockwise turn:
    // the left column, read from the bottom, becomes the top row, giving d a / e b / f c.
    const std::vector<TPixel> want[9] = {{},
                                         {'a', 'b', 'c', 'd', 'e', 'f'},
                                         {'c', 'b', 'a', 'f', 'e', 'd'},
                                         {'f', 'e', 'd', 'c', 'b', 'a'},
                                         {'d', 'e', 'f', 'a', 'b', 'c'},
                                         {'a', 'd', 'b', 'e', 'c', 'f'},
                                         {'d', 'a', 'e', 'b', 'f', 'c'},
                                         {'f', 'c', 'e', 'b', 'd', 'a'},
                                         {'c', 'f', 'b', 'e', 'a', 'd'}};
    for (int o = 1; o <= 8; ++o) {
        SCOPED_TRACE(o);
        // ApplyOrientation changes the image in place, so each orientation starts from a fresh
        // copy.
        TDecodedImage image = base;
        ApplyOrientation(image, o);
        EXPECT_EQ(image.Pixels, want[o]);
        // From 5 on, width and height change places and the 3 x 2 picture becomes 2 x 3.
        EXPECT_EQ(image.Width, o >= 5 ? 2 : 3);
    }
}

TEST(JpegReader, WhatIsNoWholeJpegIsRefusedNamingTheFile) {
    const TPictureBytes good = ombrix::testing::MakeJpeg(Blocks(2, 2, {1, 2, 3, 4}));
    ExpectRefused(DecodeJpeg, ombrix::testing::MakePng({.Rows = {{1, 2, 3}}}),
                  "JPEG image pic is not valid: it is not a JPEG file");
    ExpectRefused(DecodeJpeg, {}, "it is not a JPEG file");
    // The frame header's height and width (SOF0: FF C0, length, precision, height, width).
    auto sized = [&](int width, int height) {
        // Works on a copy of the good file, so that the size claimed in the header is all that
        // differs.
        TPictureBytes b = good;
        // Starts after the two-byte start marker, and the bound keeps the last write, at i + 8,
        // inside the file.
        for (size_t i = 2; i + 8 < b.size(); ++i)
            if (b[i] == 0xFF && b[i + 1] == 0xC0) {
                // Big-endian, with the height before the width: 40000 is stored as 9C 40.
                b[i + 5] = uint8_t(height >> 8), b[i + 6] = uint8_t(height);
                b[i + 7] = uint8_t(width >> 8), b[i + 8] = uint8_t(width);
                break;
            }
        return b;
    };
    // The file still holds the scans of a small picture, so the refusal has to come from the
    // header's claim.
    ExpectRefused(DecodeJpeg, sized(40000, 16), "JPEG image pic is too large: 40000 x 16 pixels");
    ExpectRefused(DecodeJpeg, sized(9000, 9000), "is too large: 9000 x 9000 pixels");
    ExpectRefused(DecodeJpeg, sized(0, 16), "JPEG image pic is not valid");
    TPictureBytes cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    ExpectRefused(DecodeJpeg, cut, "JPEG image pic is not valid: the file ends early");
    // The last two bytes are the end marker; a cut that loses no more than that may still decode.
    ExpectCutsRefused(DecodeJpeg, good, good.size() - 2); // all but the end marker
}

// ---- GIF ----

const std::vector<GifColorType> Rgb = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}};

TEST(GifReader, FirstImageOnItsScreen) {
    using ombrix::testing::TGifFrame;
    using ombrix::testing::TGifPlan;
    struct Case {
        const char* Name;
        TGifPlan Plan;
        int Width, Height;
        std::vector<TPixel> Want;
        bool HasAlpha;
    };
    // The indices walk through the table Rgb once: red, green, blue, then the near-black 090909.
    TGifFrame two{.Width = 2, .Height = 2, .Indices = {0, 1, 2, 3}};
    TGifFrame transparent = two;
    // Index 1 is the green pixel. It comes out as 0, without its colour, and the other three get
    // alpha FF.
    transparent.Transparent = 1;
    TGifFrame unusedTransparent = two;
    // No pixel uses index 7, so the picture counts as opaque although the frame declares a
    // transparent colour.
    unusedTransparent.Transparent = 7;
    // A single blue pixel at the lower right of a 2 x 2 screen. The three places that it does not
    // cover are transparent.
    TGifFrame inset{.Left = 1, .Top = 1, .Width = 1, .Height = 1, .Indices = {2}};
    TGifFrame local = two;
    // The frame's own table has to win over the screen's.
    local.Colours = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}};
    // Ten rows touch all four passes of GIF interlacing. The rows are stored in the order 0, 8,
    // then 4, then 2, 6, then 1, 3, 5, 7, 9.
    TGifFrame interlaced{.Width = 1, .Height = 10, .Interlaced = true};
    std::vector<TPixel> column;
    for (int y = 0; y < 10; ++y) {
        interlaced.Indices.push_back(static_cast<uint8_t>(y % 3));
        // The shift moves FF from red to green to blue as y % 3 goes 0, 1, 2, so a row in the
        // wrong place would show.
        column.push_back(0xFF0000u >> (8 * (y % 3)));
    }
    // Starts at column 1 and is 2 wide on a screen 2 wide. The picture grows to 3 columns, and the
    // uncovered first one is transparent.
    TGifFrame wide{.Left = 1, .Width = 2, .Height = 1, .Indices = {0, 1}};
    const Case cases[] = {
        {"plain", {2, 2, Rgb, {two}}, 2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0x090909}, false},
        {"transparent colour",
         {2, 2, Rgb, {transparent}},
         2,
         2,
         {0xFFFF0000, 0x00000000, 0xFF0000FF, 0xFF090909},
         true},
        {"transparent colour never used",
         {2, 2, Rgb, {unusedTransparent}},
         2,
         2,
         {0xFF0000, 0x00FF00, 0x0000FF, 0x090909},
         false},
        {"image inside a larger screen", {2, 2, Rgb, {inset}}, 2, 2, {0, 0, 0, 0xFF0000FF}, true},
        {"local colour table",
         {2, 2, Rgb, {local}},
         2,
         2,
         {0x010101, 0x020202, 0x030303, 0x040404},
         false},
        {"interlaced", {1, 10, Rgb, {interlaced}}, 1, 10, column, false},
        {"an animation's first frame",
         {2, 2, Rgb, {two, transparent, inset}},
         2,
         2,
         {0xFF0000, 0x00FF00, 0x0000FF, 0x090909},
         false},
        {"image past its screen", {2, 1, Rgb, {wide}}, 3, 1, {0, 0xFFFF0000, 0xFF00FF00}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TDecodedImage image = Decode(DecodeGif, ombrix::testing::MakeGif(c.Plan));
        EXPECT_EQ(image.Width, c.Width);
        EXPECT_EQ(image.Height, c.Height);
        EXPECT_EQ(image.Pixels, c.Want);
        EXPECT_EQ(image.HasAlpha, c.HasAlpha);
    }
}

// A GIF of one pixel put together by hand, with or without a global colour table (giflib
// writes no image without one).
TPictureBytes TinyGif(int screenWidth, int screenHeight, bool colours) {
    // The signature, then the screen's size with the low byte first. 0x80 announces a global
    // colour table, and the zero size bits beside it mean two entries.
    TPictureBytes b = {'G',
                       'I',
                       'F',
                       '8',
                       '9',
                       'a',
                       uint8_t(screenWidth),
                       uint8_t(screenWidth >> 8),
                       uint8_t(screenHeight),
                       uint8_t(screenHeight >> 8),
                       uint8_t(colours ? 0x80 : 0),
                       0,
                       0};
    // Two colours of three bytes each, red and blue, to match the flag above.
    if (colours) b.insert(b.end(), {255, 0, 0, 0, 0, 255});
    // The image is 1 x 1 and has no colour table of its own. Code that patches this file counts
    // back from its end, so these 16 bytes must keep their places.
    b.insert(b.end(), {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, ';'});
    return b;
}

TEST(GifReader, WhatIsNoWholeGifIsRefusedNamingTheFile) {
    using ombrix::testing::TGifFrame;
    const TPictureBytes good = ombrix::testing::MakeGif(
        {4, 4, Rgb, {{.Width = 4, .Height = 4, .Indices = std::vector<uint8_t>(16, 1)}}});
    ExpectRefused(DecodeGif, ombrix::testing::MakeJpeg({}),
                  "GIF image pic is not valid: it is not a GIF file");
    ExpectRefused(DecodeGif, {}, "it is not a GIF file");
    // A screen and a colour table without a single frame.
    ExpectRefused(DecodeGif, ombrix::testing::MakeGif({4, 4, Rgb, {}}),
                  "GIF image pic is not valid: it holds no image");
    // Shows that the file made by hand decodes, so the refusal of its twin without colours is due
    // to the missing table.
    EXPECT_EQ(Decode(DecodeGif, TinyGif(1, 1, true)).Pixels, std::vector<TPixel>{0xFF0000});
    ExpectRefused(DecodeGif, TinyGif(1, 1, false), "it has no colour table");
    // The screen's size alone triggers the limit; the one frame holds a single index.
    ExpectRefused(DecodeGif, ombrix::testing::MakeGif({40000, 2, Rgb, {{.Indices = {0}}}}),
                  "GIF image pic is too large: 40000 x 2 pixels");
    ExpectRefused(DecodeGif, ombrix::testing::MakeGif({9000, 9000, Rgb, {{.Indices = {0}}}}),
                  "is too large: 9000 x 9000 pixels");
    // A screen of 0 x 0 is not enough, since the picture grows to hold its image; the image has to
    // be made empty as well.
    TPictureBytes empty = TinyGif(0, 0, true);
    // Counted from the end, the low byte of the image's width is at 11 and that of its height at
    // 9.
    empty[empty.size() - 11] = empty[empty.size() - 9] = 0; // the image is 0 x 0 too
    ExpectRefused(DecodeGif, empty, "it has no pixels");
    // Four bytes are the trailer, the block terminator and two bytes of pixel data, so this cut
    // does lose pixels.
    TPictureBytes cut(good.begin(), good.end() - 4);
    ExpectRefused(DecodeGif, cut, "GIF image pic is not valid: the file ends early");
    // All but the image's block terminator and the trailer: the pixel data is whole.
    ExpectCutsRefused(DecodeGif, good, good.size() - 2);
}

// ---- Through TPicture ----

struct PictureLoad : ::testing::Test {
    // The process id keeps runs at the same time apart. GoogleTest makes a new fixture for each
    // test, and its tests share this path one after the other.
    fs::path Dir =
        fs::temp_directory_path() / ("ombrix-picture-reader-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(Dir); }
    // GoogleTest calls this even after a failed ASSERT has left the test body, so the files do not
    // stay behind.
    void TearDown() override { fs::remove_all(Dir); }
    std::string Write(const std::string& name, const TPictureBytes& bytes) {
        const fs::path path = Dir / name;
        // The temporary stream is closed when the statement ends, so the file can be read as soon
        // as Write returns.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
};

TEST_F(PictureLoad, EachExtensionReadsIntoABitmapWithItsAlpha) {
    ombrix::testing::TPngPlan rgba;
    // Alpha 80 in the first pixel makes HasAlpha true; two opaque pixels would give false.
    rgba.Width = 2, rgba.ColorType = PNG_COLOR_TYPE_RGB_ALPHA,
    rgba.Rows = {{1, 2, 3, 0x80, 4, 5, 6, 0xFF}};
    const TPictureBytes png = ombrix::testing::MakePng(rgba);
    const TPictureBytes jpeg = ombrix::testing::MakeJpeg(Blocks(1, 1, {0x808080}));
    const TPictureBytes gif =
        ombrix::testing::MakeGif({2, 1, Rgb, {{.Width = 2, .Indices = {0, 1}, .Transparent = 0}}});
    struct Case {
        std::string File;
        int Width;
        bool HasAlpha;
    };
    // Capital letters in an extension must select the same reader as small ones. The files are
    // written while this list is being built, before the loop loads them.
    const Case cases[] = {
        {Write("a.png", png), 2, true},    {Write("b.PNG", png), 2, true},
        {Write("c.jpg", jpeg), 16, false}, {Write("d.jpeg", jpeg), 16, false},
        {Write("e.JPG", jpeg), 16, false}, {Write("f.gif", gif), 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        TPicture picture;
        picture.LoadFromFile(c.File);
        // Must hold before the lines below use the pointer.
        ASSERT_NE(picture.Bitmap(), nullptr);
        EXPECT_EQ(picture.Width(), c.Width);
        EXPECT_EQ(picture.Bitmap()->HasAlpha(), c.HasAlpha);
        // PNG, JPEG and GIF files all end up as the same bitmap class; no graphic class stands for
        // a single format.
        EXPECT_STREQ(picture.Graphic()->ClassName(), "TBitmap");
    }
    // The extension is passed without its dot.
    EXPECT_EQ(TPicture::CreateForExtension("jpeg")->ClassName(), std::string("TBitmap"));
}

TEST_F(PictureLoad, ContentThatIsNotTheExtensionsIsRefusedAndTheOldPictureStays) {
    const TPictureBytes png = ombrix::testing::MakePng({.Rows = {{1, 2, 3}}});
    const TPictureBytes jpeg = ombrix::testing::MakeJpeg({});
    struct Case {
        std::string File;
        std::string Message;
    };
    // The messages name the file by its full path, so the expected texts are put together from the
    // same folder.
    const std::string dir = Dir.string() + "/";
    const Case cases[] = {
        {Write("photo.jpg", png),
         "JPEG image " + dir + "photo.jpg is not valid: it is not a JPEG file"},
        {Write("logo.png", jpeg),
         "PNG image " + dir + "logo.png is not valid: it is not a PNG file"},
        {Write("anim.gif", png),
         "GIF image " + dir + "anim.gif is not valid: it is not a GIF file"},
        {Write("empty.png", {}),
         "PNG image " + dir + "empty.png is not valid: it is not a PNG file"},
        {dir + "missing.gif", "Cannot open file " + dir + "missing.gif"},
    };
    TPicture picture;
    // A width of 7 matches none of the loads, so it shows whether the old picture is still there.
    picture.NewBitmap(7, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        // One picture goes through every case, so damage from an earlier failed load would also
        // show in the later ones.
        EXPECT_TRUE(ThrowsWithText<Exception>([&] { picture.LoadFromFile(c.File); }, c.Message));
        EXPECT_EQ(picture.Width(), 7);
    }
}

} // namespace
