// The recorder's --reduced-motion: every effect as asked unless the option asks the recording
// to follow the desktop's wish (here the override in the environment), and then a moving
// effect played short while the recording keeps its length.

#include "demo/recorder/RecordedMotion.h"
#include "RunRecorder.h"
#include "support/ScopedVariable.h"
#include "support/TempFolder.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/PngReader.h"
#include "vcl/writers/PngWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
namespace tx = ombrix::transitions;
using ombrix::testing::TScopedVariable;

TEST(RecordedMotion, TheOptionTakesCrossfadeOrCut) {
    const struct {
        const char* Value;
        bool Taken;
    } cases[] = {{"crossfade", true}, {"CUT", true}, {"off", false}, {"", false}, {"fade", false}};
    for (const auto& c : cases) {
        TRecordedMotion motion;
        std::string error;
        EXPECT_EQ(motion.Option().Apply(c.Value, error), c.Taken) << c.Value;
        EXPECT_EQ(motion.Asked(), c.Taken) << c.Value;
        if (!c.Taken) {
            EXPECT_EQ(error, "--reduced-motion needs crossfade or cut");
        }
    }
}

TEST(RecordedMotion, TheDesktopDecidesOnlyWhenAsked) {
    const struct {
        const char* Asked; // nullptr: no option
        const char* Desktop;
        tx::TMotionReduction InForce;
        const char* Description;
    } cases[] = {
        {nullptr, "1", tx::TMotionReduction::Off, ""},
        {"cut", "1", tx::TMotionReduction::Cut, "Reduced motion: on (OMBRIX_REDUCED_MOTION)"},
        {"crossfade", "1", tx::TMotionReduction::Crossfade,
         "Reduced motion: on (OMBRIX_REDUCED_MOTION)"},
        {"crossfade", "0", tx::TMotionReduction::Off,
         "Reduced motion: off (OMBRIX_REDUCED_MOTION)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Asked ? c.Asked : "no option") + ", desktop " + c.Desktop);
        const TScopedVariable desktop("OMBRIX_REDUCED_MOTION", c.Desktop);
        TRecordedMotion motion;
        std::string error;
        if (c.Asked) {
            ASSERT_TRUE(motion.Option().Apply(c.Asked, error));
        }
        EXPECT_EQ(motion.InForce(), c.InForce);
        EXPECT_EQ(motion.Description(), c.Description);
    }
}

struct RecordedMotionFixture : ::testing::Test {
    ombrix::testing::TempFolder Temp{"recorded-motion-test"};
    std::string In(const std::string& name) const { return (Temp.Path() / name).string(); }
    // A PNG of one colour.
    std::string Solid(const std::string& name, vcl::TPixel colour) const {
        vcl::TBitmap bitmap(16, 12);
        std::fill(bitmap.ScanLine(0), bitmap.ScanLine(0) + 16 * 12, colour);
        vcl::WritePng(In(name), bitmap.View());
        return In(name);
    }
    vcl::TDecodedImage Frame(const std::string& folder, int frame) const {
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%05d.png", frame);
        std::ifstream in(In(folder) + name, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        return vcl::DecodePng(bytes.data(), bytes.size(), name);
    }
    static bool All(const vcl::TDecodedImage& image, vcl::TPixel colour) {
        return std::all_of(image.Pixels.begin(), image.Pixels.end(),
                           [&](vcl::TPixel p) { return (p & 0xFFFFFF) == colour; });
    }
};

// Two pictures held 0.1 s with a second's wipe between: 36 frames at 30 fps, the wipe from
// frame 3 to 32. Under reduced motion the same 36 frames, the crossfade over frames 3 to 10.
TEST_F(RecordedMotionFixture, ASlideshowPlaysAShortCrossfadeAndKeepsItsLength) {
    const std::string red = Solid("red.png", 0xFF0000), blue = Solid("blue.png", 0x0000FF);
    const TScopedVariable desktop("OMBRIX_REDUCED_MOTION", "1");
    for (const bool asked : {false, true}) {
        const std::string folder = asked ? "reduced" : "asked";
        std::vector<std::string> args = {"slideshow",    red,       blue,    "--size",
                                         "16x12",        "--hold",  "0.1",   "--effect",
                                         "WipeLeftRoll", "--quiet", "--out", In(folder) + "/"};
        if (asked) args.insert(args.end(), {"--reduced-motion", "crossfade"});
        ASSERT_EQ(ombrix::testing::RunRecorder(args), 0);
        EXPECT_EQ(std::distance(fs::directory_iterator(In(folder)), {}), 36);
        EXPECT_TRUE(All(Frame(folder, 3), 0xFF0000));
        EXPECT_EQ(All(Frame(folder, 10), 0x0000FF), asked) << "the crossfade is over";
        const vcl::TDecodedImage between = Frame(folder, 6);
        // A wipe shows both pictures side by side; the crossfade neither.
        EXPECT_EQ(All(between, between.Pixels[0] & 0xFFFFFF), asked);
        EXPECT_TRUE(All(Frame(folder, 35), 0x0000FF));
    }
}

} // namespace
