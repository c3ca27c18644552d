#include "vcl/writers/PngWriter.h"
#include "support/TempFolder.h"
#include "vcl/core/Exceptions.h"

#include <gtest/gtest.h>
#include <png.h>

#include <fstream>
#include <string>
#include <vector>

using namespace vcl;

namespace {

struct TPng {
    uint32_t Width = 0, Height = 0;
    std::vector<TPixel> Pixels;
};

// Reads back through libpng's own reader, as 8-bit RGB.
TPng ReadPng(const std::vector<uint8_t>& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
    // Set before the buffer is sized, because PNG_IMAGE_SIZE depends on the format: 3 bytes per
    // pixel here.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    TPng png{image.width, image.height, {}};
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        png.Pixels.push_back((rgb[i] << 16) | (rgb[i + 1] << 8) | rgb[i + 2]);
    return png;
}

// PNG stores integers high byte first. The first byte is widened before its shift, since 0x80 <<
// 24 does not fit an int.
uint32_t Big32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

// View points into Pixels. Moving the struct keeps the vector's buffer, but a copy's View would
// still refer to the original's pixels.
struct TPicture {
    std::vector<TPixel> Pixels;
    TPixelView View;
    std::vector<TPixel> Expected; // the view's pixels, top byte cleared
};

TPicture Picture(int width, int height, int stride) {
    TPicture p;
    p.Pixels.resize(static_cast<size_t>(stride) * height);
    // An opaque top byte over a scattered colour: pixel 1 becomes 0xFF9E3779 and is expected back
    // as 0x9E3779.
    for (size_t i = 0; i < p.Pixels.size(); ++i)
        p.Pixels[i] = static_cast<TPixel>(0xFF000000u | (i * 0x9E3779B1u >> 8));
    p.View = TPixelView{p.Pixels.data(), width, height, stride};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.Expected.push_back(p.View.Row(y)[x] & 0xFFFFFF);
    return p;
}

TEST(PngWriter, EncodesRgbThatLibpngReadsBack) {
    // Stride 9 leaves two patterned pixels after each row of 7, so reading rows as contiguous
    // would give wrong colours.
    const TPicture picture = Picture(7, 5, 9);
    const std::vector<uint8_t> png = EncodePng(picture.View);
    // The signature takes 8 bytes and the IHDR chunk 25 (length 4, type 4, data 13, CRC 4).
    // Stopping here keeps the fixed offsets below in range.
    ASSERT_GT(png.size(), 8u + 25u);
    EXPECT_EQ(png_sig_cmp(png.data(), 0, 8), 0);
    // IHDR comes first: 7 x 5, 8 bits, colour type 2 (RGB), no interlace.
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    EXPECT_EQ(Big32(png, 16), 7u);
    EXPECT_EQ(Big32(png, 20), 5u);
    EXPECT_EQ(png[24], 8);
    EXPECT_EQ(png[25], 2);
    EXPECT_EQ(png[28], 0);
    const TPng back = ReadPng(png);
    EXPECT_EQ(back.Width, 7u);
    EXPECT_EQ(back.Height, 5u);
    EXPECT_EQ(back.Pixels, picture.Expected);
}

TEST(PngWriter, WritesAFileAndNamesItWhenItCannot) {
    const TPicture picture = Picture(3, 2, 3);
    const ombrix::testing::TempFolder temp("png-writer-test");
    const std::string path = temp.File("out.png");
    WritePng(path, picture.View);
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(bytes, EncodePng(picture.View));
    EXPECT_EQ(ReadPng(bytes).Pixels, picture.Expected);

    const std::string missing = temp.File("no-such-folder/x.png");
    try {
        WritePng(missing, picture.View);
        ADD_FAILURE() << "wrote " << missing;
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
}

TEST(PngWriter, RefusesAnEmptyPicture) {
    EXPECT_THROW(EncodePng(TPixelView{}), Exception);
    std::vector<TPixel> one(1);
    // The pixel pointer is valid here, so the zero width alone has to cause the exception.
    EXPECT_THROW(EncodePng(TPixelView{one.data(), 0, 1, 1}), Exception);
}

} // namespace
