// The BMP reader over the conformance files in tests/data/bmpsuite: the good ones decode to
// their reference pixels, the bad ones are refused or decode safely.
#include "BmpFiles.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace vcl;
using namespace ombrix::testing;

namespace {

// A file that cannot be opened gives an empty vector, not an exception, so the failure shows up
// later in the checks on the decoded result.
TBytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(in), {});
}

// Binary PPM (P6, maxval 255) as 0x00RRGGBB pixels.
TDecodedImage ReadPpm(const std::filesystem::path& path) {
    // The whole file is held in memory, but just its first 64 bytes are parsed as text; the
    // minimum keeps the range valid for a shorter file.
    const TBytes bytes = ReadFile(path);
    std::istringstream header(
        std::string(bytes.begin(), bytes.begin() + std::min<size_t>(bytes.size(), 64)));
    std::string magic;
    int maxval = 0;
    TDecodedImage image;
    header >> magic >> image.Width >> image.Height >> maxval;
    // Failure is reported as an image without pixels, which the caller has to test for before
    // comparing.
    if (magic != "P6" || maxval != 255) return {};
    // After the last number the stream stands on the single whitespace byte that ends the header,
    // and the pixels start one further. With "P6\n127 64\n255\n" the position is 13 and the pixels
    // begin at 14.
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
    // Directory iteration has no defined order; sorting makes the files run in the same order each
    // time.
    std::sort(files.begin(), files.end());
    return files;
}

// The largest difference among the three low bytes; the top byte is ignored. 0x102030 against
// 0x112233 differs by 1, 2 and 3, which gives 3.
int ChannelDifference(TPixel a, TPixel b) {
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

TEST(BmpSuite, GoodFilesDecodeToTheReferencePixels) {
    const auto files = SuiteFiles("good");
    // Without the count, an empty or incomplete folder would let the loop below pass unnoticed.
    EXPECT_EQ(files.size(), 27u);
    for (const auto& file : files) {
        const std::string name = file.stem().string();
        SCOPED_TRACE(name);
        const TBytes bytes = ReadFile(file);
        const TDecodedImage want =
            ReadPpm(std::filesystem::path(OMBRIX_BMPSUITE_DIR) / "expected" / (name + ".ppm"));
        // A reference that is absent, malformed or cut short stops the test here instead of being
        // compared as a picture.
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
            // The strict comparison keeps the first pixel with the worst difference. The message
            // turns its index into column and row: 130 in a picture 127 wide is 3,1.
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
            // The check goes one way: a listed file must not decode, while a file not on the list
            // may either decode or be refused.
            EXPECT_EQ(std::count(refused.begin(), refused.end(), name), 0) << "decoded";
            EXPECT_GT(image.Width, 0);
            EXPECT_GT(image.Height, 0);
            EXPECT_LE(image.Width, 32767);
            EXPECT_LE(image.Height, 32767);
            EXPECT_EQ(image.Pixels.size(), static_cast<size_t>(image.Width) * image.Height);
        } catch (const EInvalidGraphic& e) {
            EXPECT_STREQ(e.what(), "Bitmap image is not valid");
        }
    }
}

// The file is compared with the reference of pal8, and each pixel that differs must be 0. At least
// one has to differ, or the test would pass without having met a bad index.
TEST(BmpSuite, IndexPastThePaletteIsBlack) {
    const TBytes bytes =
        ReadFile(std::filesystem::path(OMBRIX_BMPSUITE_DIR) / "bad" / "pal8badindex.bmp");
    const TDecodedImage image = DecodeBmp(bytes.data(), bytes.size());
    const TDecodedImage want =
        ReadPpm(std::filesystem::path(OMBRIX_BMPSUITE_DIR) / "expected" / "pal8.ppm");
    ASSERT_EQ(image.Pixels.size(), want.Pixels.size());
    size_t black = 0, differ = 0;
    for (size_t i = 0; i < image.Pixels.size(); ++i)
        if (image.Pixels[i] != want.Pixels[i]) {
            ++differ;
            black += image.Pixels[i] == 0;
        }
    EXPECT_GT(differ, 0u);
    EXPECT_EQ(black, differ);
}

} // namespace
