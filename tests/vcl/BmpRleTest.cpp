// The BMP reader: RLE8 and RLE4 streams, those that end early and those that run past the
// picture.
#include "BmpFiles.h"

#include <algorithm>

using namespace vcl;
using namespace ombrix::testing;

namespace {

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
    ExpectPixels(Decode(bmp.Build()), {{p[4], p[5], p[6], p[7], p[8], p[15], p[0], p[0]},
                                       {p[9], p[12], p[9], p[12], p[9], p[1], p[2], p[3]}});
}

TEST(BmpReader, RleStreamThatEndsEarlyKeepsWhatItDrew) {
    struct Case {
        const char* Name;
        TBytes Stream;
        std::vector<TPixel> BottomRow;
    };
    const TPixel b = Palette(256)[0], c = Palette(256)[4], d = Palette(256)[5];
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
    for (int k = 0; k < 8; ++k)
        stream.insert(stream.end(), {0, 2, 0, 255});
    stream.insert(stream.end(), {0, 2, 0, 7});
    for (int k = 0; k < 16; ++k)
        stream.insert(stream.end(), {0, 2, 255, 0});
    stream.insert(stream.end(), {0, 2, 15, 0, 1, 200, 0, 1});
    TBmp bmp = RleFixture(1, 4096, 2048, stream);
    const TDecodedImage image = Decode(bmp.Build());
    ASSERT_EQ(image.Pixels.size(), 4096u * 2048u);
    EXPECT_EQ(image.Pixels[4095], bmp.Palette[200]);
    EXPECT_EQ(std::count(image.Pixels.begin(), image.Pixels.end(), bmp.Palette[0]),
              4096 * 2048 - 1);
}

TEST(BmpReader, RefusesRleThatRunsPastThePicture) {
    struct Case {
        const char* Name;
        uint32_t Compression;
        TBytes Stream;
    };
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
    ExpectRefused(RleFixture(1, 4, 2, {}).Build()); // no stream at all
}

} // namespace
