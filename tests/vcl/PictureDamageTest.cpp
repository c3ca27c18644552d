// Damaged and hostile pictures as outside test suites make them: chunks and markers that claim
// far more than the file holds are refused within the memory the picture's size needs; files
// that lack only their end show what they hold; errors say which file and why.

#include "support/DamagedPictures.h"
#include "support/DibBuilder.h"
#include "support/PictureBuilder.h"
#include "vcl/core/Exceptions.h"
#include "vcl/graphics/BmpReader.h"
#include "vcl/graphics/GifReader.h"
#include "vcl/graphics/Icon.h"
#include "vcl/graphics/JpegReader.h"
#include "vcl/graphics/Picture.h"
#include "vcl/graphics/PngReader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace vcl;
using namespace ombrix::testing;

namespace {

namespace fs = std::filesystem;

using TDecoder = std::function<TDecodedImage(const uint8_t*, size_t, const std::string&)>;

// The reason an EInvalidGraphic gives when the decoder refuses bytes (its Detail), or "".
std::string Refusal(const TDecoder& decode, const TPictureBytes& bytes) {
    try {
        // The fixed name "pic" stands in for a file path, so that the expected texts can contain
        // it.
        decode(bytes.data(), bytes.size(), "pic");
    } catch (const EInvalidGraphic& e) {
        return e.Detail();
    }
    // Also the result when the bytes decode. A caller that searches for a reason then fails, as it
    // should; exceptions of other types pass through.
    return "";
}

TDecodedImage Decode(const TDecoder& decode, const TPictureBytes& bytes) {
    return decode(bytes.data(), bytes.size(), "pic");
}

// The growth of this process's peak resident memory while call() runs, in kB; -1 where the
// peak cannot be reset.
long PeakGrowthKb(const std::function<void()>& call) {
    // VmHWM is the kernel's high-water mark of resident memory. substr(6) skips the label, and
    // stol skips the blanks and stops before the unit. Without such a line the result is -1.
    auto peak = [] {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
        return -1L;
    };
    // Writing 5 here sets the peak back to the current resident size; without that, an earlier and
    // larger peak would hide the growth. The temporary stream is destroyed at the end of the
    // condition, which flushes the write before the first reading.
    if (!(std::ofstream("/proc/self/clear_refs") << "5")) return -1;
    const long before = peak();
    call();
    const long after = peak();
    // A reading that failed on either side gives -1, so callers test for growth >= 0 before they
    // hold it to a limit.
    return before < 0 || after < 0 ? -1 : after - before;
}

// ---- Claims past the file ----

TEST(HostilePicture, ClaimsPastTheFileAreRefusedWithinAFewMegabytes) {
    struct Case {
        const char* Name;
        TDecoder Decoder;
        TPictureBytes Bytes;
    };
    std::vector<Case> cases;
    // Text, profiles, suggested palettes, EXIF and an unknown chunk: none is needed to show a
    // picture, and none is allocated.
    for (const char* type : {"tEXt", "zTXt", "iTXt", "iCCP", "sPLT", "eXIf", "prVt"})
        cases.push_back({type, DecodePng, PngClaimingChunk(type)});
    cases.push_back({"APP1", DecodeJpeg, JpegClaimingMarker()});
    // The file itself is tiny, so large growth while decoding could only come from believing the
    // length that a chunk claims.
    EXPECT_EQ(cases[0].Bytes.size(), 44u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string reason;
        // One decode serves both checks: its refusal is kept in reason while its memory use is
        // measured.
        const long growth = PeakGrowthKb([&] { reason = Refusal(c.Decoder, c.Bytes); });
        // The text starts at " image" because the format's name before it differs between the PNG
        // and JPEG cases.
        EXPECT_NE(reason.find(" image pic is not valid: the file ends early"), std::string::npos)
            << reason;
        if (growth >= 0) {
            EXPECT_LT(growth, 8 * 1024) << "kB";
        }
    }
}

TEST(HostilePicture, AnAbsurdWidthIsRefusedBeforeLibpngSizesItsRows) {
    TPictureBytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Width 0x7FFFFFFF by height 1, with 16 bits a sample and colour type 6 (RGBA). That is 8
    // bytes a pixel, so a single row would need about 17 GB.
    PutPngChunk(png, "IHDR", {0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1, 16, 6, 0, 0, 0});
    // An IDAT chunk, though empty, ends the header chunks, so the picture's size is what there is
    // to object to.
    PutPngChunk(png, "IDAT", {});
    std::string reason;
    const long growth = PeakGrowthKb([&] { reason = Refusal(DecodePng, png); });
    EXPECT_NE(reason.find("is too large: 2147483647 x 1 pixels"), std::string::npos) << reason;
    if (growth >= 0) {
        EXPECT_LT(growth, 8 * 1024) << "kB";
    }
}

// ---- Files that lack only their end ----

TEST(DamagedPicture, JpegWithoutItsEndMarkerShowsWhenEveryScanIsWhole) {
    TJpegPlan plan;
    plan.Width = 40, plan.Height = 24;
    // The product wraps at 256 (i = 37 gives 259, stored as 3), so neighbouring samples differ and
    // the scans hold real data.
    for (int i = 0; i < plan.Width * plan.Height * 3; ++i)
        plan.Samples.push_back(static_cast<uint8_t>(i * 7));
    struct Case {
        const char* Name;
        bool Progressive;
        int Restarts;
        int Components;
    };
    for (const Case& c : {Case{"baseline", false, 0, 3}, Case{"progressive", true, 0, 3},
                          Case{"restart markers", false, 1, 3}, Case{"grey", false, 0, 1}}) {
        SCOPED_TRACE(c.Name);
        TJpegPlan p = plan;
        p.Progressive = c.Progressive, p.RestartInterval = c.Restarts, p.Components = c.Components;
        // The samples were made for three components. For grey, the list shrinks from 2880 to 960
        // so that it matches 40 x 24 x 1.
        p.Samples.resize(static_cast<size_t>(p.Width) * p.Height * p.Components);
        const TPictureBytes whole = MakeJpeg(p);
        const TDecodedImage intact = Decode(DecodeJpeg, whole);
        // The end marker is the two bytes FF D9. This cut removes it whole, the next one leaves a
        // lone FF; both must give the pixels of the intact file.
        EXPECT_EQ(Decode(DecodeJpeg, WithoutLast(whole, 2)).Pixels, intact.Pixels);
        EXPECT_EQ(Decode(DecodeJpeg, WithoutLast(whole, 1)).Pixels, intact.Pixels);
        // Pixel data cut short stays refused: inside the last scan, and before it.
        for (size_t cut : {size_t(5), size_t(3), whole.size() - LastScanStart(whole)})
            EXPECT_NE(Refusal(DecodeJpeg, WithoutLast(whole, cut)).find("the file ends early"),
                      std::string::npos)
                << "without the last " << cut << " bytes";
    }
    // The arithmetic decoder cannot tell a missing end marker from missing data: refused.
    TJpegPlan arithmetic = plan;
    arithmetic.Arithmetic = true;
    EXPECT_NE(Refusal(DecodeJpeg, WithoutLast(MakeJpeg(arithmetic), 2)).find("ends early"),
              std::string::npos);
}

TEST(DamagedPicture, GifWithoutItsLastTerminatorAndTrailerShowsWhenItsImageIsWhole) {
    const std::vector<GifColorType> colours = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}};
    for (bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced ? "interlaced" : "progressive rows");
        TGifFrame frame{.Width = 30, .Height = 20, .Interlaced = interlaced};
        // 30 x 20 pixels need 600 indices. The formula yields 0, 2, 0, 3, 1, 3 and so on, so a
        // misplaced row would show in the comparison.
        for (int i = 0; i < 600; ++i)
            frame.Indices.push_back(static_cast<uint8_t>((i * 7 / 3) % 4));
        const TPictureBytes whole = MakeGif({30, 20, colours, {frame, frame}});
        // The second frame (never shown) and the end cut off right after the first's data.
        const TPictureBytes first = MakeGif({30, 20, colours, {frame}});
        const TDecodedImage intact = Decode(DecodeGif, first);
        // The file's last byte is the trailer and the one before it ends the image's data blocks.
        // Neither holds pixels, so losing one or both changes nothing.
        EXPECT_EQ(Decode(DecodeGif, WithoutLast(first, 1)).Pixels, intact.Pixels);
        EXPECT_EQ(Decode(DecodeGif, WithoutLast(first, 2)).Pixels, intact.Pixels);
        // The second frame follows the first here, and the decoded picture is still the first
        // frame alone.
        EXPECT_EQ(Decode(DecodeGif, whole).Pixels, intact.Pixels);
        // From three bytes on, the cut reaches into the image's data, so the picture is no longer
        // whole.
        for (size_t cut : {size_t(3), size_t(4), size_t(10)})
            EXPECT_NE(Refusal(DecodeGif, WithoutLast(first, cut)).find("the file ends early"),
                      std::string::npos)
                << "without the last " << cut << " bytes";
    }
}

// ---- BMP: alpha at 16 bits, and errors that say why ----

TEST(BmpAlpha, SixteenBitFieldsWithAnAlphaMaskKeepTheirAlpha) {
    struct Case {
        const char* Name;
        std::vector<uint32_t> Masks; // red, green, blue, alpha
        std::vector<uint32_t> Words;
        std::vector<TPixel> Want;
    };
    // Each field is stretched to 8 bits on its own. In 4444, 0xF123 has alpha F, red 1, green 2
    // and blue 3, which gives 0xFF112233; 0x0FFF has alpha 0 and keeps its white as 0x00FFFFFF. In
    // 1924, red has 9 bits and has to shrink instead: 0x7FC0 is its largest value and becomes FF,
    // while green's 2 bits at 0x0030 grow to FF.
    const Case cases[] = {
        {"4444",
         {0x0F00, 0x00F0, 0x000F, 0xF000},
         {0xF123, 0x0FFF, 0x8000},
         {0xFF112233, 0x00FFFFFF, 0x88000000}},
        {"5551", {0x7C00, 0x03E0, 0x001F, 0x8000}, {0xFFFF, 0x7C00}, {0xFFFFFFFF, 0x00FF0000}},
        {"1924",
         {0x7FC0, 0x0030, 0x000F, 0x8000},
         {0x8000 | 0x7FC0, 0x0030},
         {0xFFFF0000, 0x0000FF00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TBmp bmp;
        // A 124-byte header has room for the alpha mask, and compression 3 (BI_BITFIELDS) makes
        // the masks count.
        bmp.HeaderSize = 124;
        // One row as wide as the list of words, so the file's row order plays no part in the
        // result.
        bmp.Width = static_cast<int32_t>(c.Words.size());
        bmp.Height = 1;
        bmp.Bits = 16;
        bmp.Compression = 3;
        bmp.Masks = c.Masks;
        bmp.Pixels = PackRows(16, {c.Words});
        const TBytes file = bmp.Build();
        const TDecodedImage image = DecodeBmp(file.data(), file.size());
        EXPECT_TRUE(image.HasAlpha);
        EXPECT_EQ(image.Pixels, c.Want);
    }
}

TEST(BmpErrors, TheTextStaysThePlatformsAndTheDetailSaysWhy) {
    TBmp good;
    good.Width = 2, good.Height = 2, good.Pixels = PackRows(24, {{1, 2}, {3, 4}});
    struct Case {
        const char* Name;
        TBytes File;
        const char* Reason;
    };
    // Each copy spoils one property of the good file, so the reason given can be traced to that
    // change.
    TBmp planes = good, bits = good, rle = good, big = good;
    planes.Planes = 3;
    bits.Bits = 30000;
    rle.Compression = 1;
    // 30000 x 30000 is 900 million pixels, but the file still holds the data of 2 x 2. The size
    // has to be judged before the missing pixel data.
    big.Width = 30000, big.Height = 30000;
    const TBytes whole = good.Build();
    // In the "cut" case, a row of two 24-bit pixels takes 6 bytes and is padded to 8, so dropping
    // 4 bytes loses half of the last stored row.
    const Case cases[] = {
        {"not a BMP", {'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "it is not a BMP file"},
        {"cut", TBytes(whole.begin(), whole.end() - 4), "the file ends early"},
        {"planes", planes.Build(), "it has 3 planes, not 1"},
        {"bits", bits.Build(), "its bit count 30000 is none of"},
        {"RLE at 24 bits", rle.Build(), "RLE8 needs 8 bits a pixel"},
        {"too large", big.Build(), "its size 30000 x 30000 is past 67108864 pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            DecodeBmp(c.File.data(), c.File.size());
            // Without this line, a decoder that accepts the bytes would let the case pass
            // unnoticed.
            ADD_FAILURE() << "decoded";
        } catch (const EInvalidGraphic& e) {
            // what() holds the same short text whatever the cause; the cause is found in Detail().
            EXPECT_STREQ(e.what(), "Bitmap image is not valid");
            EXPECT_NE(e.Detail().find(std::string("Bitmap image is not valid: ") + c.Reason),
                      std::string::npos)
                << e.Detail();
        }
    }
}

TEST(BmpErrors, LoadingAFileNamesItInTheDetail) {
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const fs::path dir =
        fs::temp_directory_path() / ("ombrix-bmp-errors-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto write = [&](const char* name, const TBytes& bytes) {
        const fs::path path = dir / name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path.string();
    };
    // The signature is right, but four bytes are too few for a file header, and that is reported
    // as no BMP file at all.
    const std::string bmp = write("cut.bmp", {'B', 'M', 0, 0});
    // The six-byte header announces one image and nothing follows it, so this file counts as cut
    // short.
    const std::string ico = write("cut.ico", {0, 0, 1, 0, 1, 0});
    struct Case {
        std::string File, Text, Detail;
    };
    for (const Case& c : {Case{bmp, "Bitmap image is not valid",
                               "Bitmap image " + bmp + " is not valid: it is not a BMP file"},
                          Case{ico, "Icon image is not valid",
                               "Icon image " + ico + " is not valid: the file ends early"}}) {
        TPicture picture;
        try {
            picture.LoadFromFile(c.File);
            ADD_FAILURE() << "loaded " << c.File;
        } catch (const EInvalidGraphic& e) {
            EXPECT_EQ(e.what(), c.Text);
            EXPECT_EQ(e.Detail(), c.Detail);
            // ErrorDetail takes the exception and must give the same text as its own Detail().
            EXPECT_EQ(ErrorDetail(e), c.Detail);
        }
    }
    fs::remove_all(dir);
}

// ---- Icons as bitmaps ----

TEST(IconImage, AnIconGivesItsImageWithStraightAlpha) {
    // With 32 bits the colours carry their own alpha. The mask is zero throughout, and the third
    // pixel keeps its colour although its alpha is 0.
    TIconImage alpha;
    alpha.Bits = 32;
    alpha.Colours = {{0xFF112233, 0x80445566, 0x00778899}};
    alpha.Mask = {{0, 0, 0}};
    // With 8 bits the mask alone decides: index 1 is red, and the set mask bit clears the middle
    // pixel to 0 while the others get alpha FF.
    TIconImage masked;
    masked.Bits = 8;
    masked.Palette = {0x000000, 0xFF0000};
    masked.Colours = {{1, 0, 1}};
    masked.Mask = {{0, 1, 0}};
    // The same image with an empty mask has nothing transparent, so HasAlpha is false and the top
    // bytes stay clear.
    TIconImage opaque = masked;
    opaque.Mask = {{0, 0, 0}};
    struct Case {
        const char* Name;
        const TIconImage& Image;
        std::vector<TPixel> Want;
        bool HasAlpha;
    };
    for (const Case& c : {Case{"alpha channel", alpha, {0xFF112233, 0x80445566, 0x00778899}, true},
                          Case{"mask", masked, {0xFFFF0000, 0x00000000, 0xFFFF0000}, true},
                          Case{"opaque", opaque, {0xFF0000, 0x000000, 0xFF0000}, false}}) {
        SCOPED_TRACE(c.Name);
        const TBytes file = BuildIco({{c.Image.Build()}});
        TIcon icon;
        icon.LoadFromBytes(file.data(), file.size());
        const TDecodedImage image = icon.Image();
        EXPECT_EQ(image.Pixels, c.Want);
        EXPECT_EQ(image.HasAlpha, c.HasAlpha);
    }
}

} // namespace
