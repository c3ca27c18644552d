// The recorder's --reduced-motion: every effect as asked unless the option asks the recording
// to follow the desktop's wish (here the override in the environment), and then a moving
// effect played short: in a slideshow that keeps its length, in one effect, and in the
// demonstration's script, whose runs keep their texts and their tick period.

#include "demo/recorder/RecordedMotion.h"
#include "RunRecorder.h"
#include "demo/Ombrixfrm.h"
#include "demo/recorder/RecordedFrames.h"
#include "support/ScopedVariable.h"
#include "support/TempFolder.h"
#include "transitions/MotionReduction.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/PngReader.h"
#include "vcl/writers/PngWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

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
    // A slideshow's frame, and one of the effect and sequence modes.
    vcl::TDecodedImage Frame(const std::string& folder, int frame) const {
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%05d.png", frame);
        return Decode(In(folder) + name);
    }
    vcl::TDecodedImage RecordedFrame(const std::string& folder, int frame) const {
        return Decode(FrameName(In(folder), frame));
    }
    static vcl::TDecodedImage Decode(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        return vcl::DecodePng(bytes.data(), bytes.size(), file);
    }
    int Frames(const std::string& folder) const {
        return static_cast<int>(std::distance(fs::directory_iterator(In(folder)), {}));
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

// One effect from red (--before) to blue (the picture), the desktop asking for reduced motion:
// as asked without the option, else a moving effect as the short crossfade (a Hide effect's
// the other way) or a cut, and the fades and the dissolve as asked.
TEST_F(RecordedMotionFixture, AnEffectPlaysShortOnlyWhenAskedToFollowTheDesktop) {
    const std::string red = Solid("red.png", 0xFF0000), blue = Solid("blue.png", 0x0000FF);
    const TScopedVariable desktop("OMBRIX_REDUCED_MOTION", "1");
    const struct {
        const char* Effect;
        const char* Reduced; // nullptr: no option
        std::vector<std::string> Frames;
        int Count;
        bool Mixed; // every frame one colour
        vcl::TPixel First, Last;
    } cases[] = {
        {"WipeLeftRoll", nullptr, {}, 22, false, 0xFF0000, 0x0000FF},
        {"WipeLeftRoll", "crossfade", {}, 10, true, 0xFF0000, 0x0000FF},
        {"PushUp", "crossfade", {"--count", "30"}, 10, true, 0xFF0000, 0x0000FF},
        {"ViewZoomIn",
         "crossfade",
         {"--duration", "1000", "--fps", "60"},
         10,
         true,
         0xFF0000,
         0x0000FF},
        {"HideZoomOut", "crossfade", {}, 10, true, 0x0000FF, 0xFF0000},
        {"WipeLeftRoll", "cut", {}, 1, true, 0x0000FF, 0x0000FF},
        {"HideImplode", "cut", {}, 1, true, 0xFF0000, 0xFF0000},
        {"Dissolve", "cut", {}, 22, false, 0xFF0000, 0x0000FF},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Effect) + ", " + (c.Reduced ? c.Reduced : "as asked"));
        const std::string folder = "effect-" + std::to_string(++run);
        std::vector<std::string> args = {"effect",   "--picture", blue,       "--before", red,
                                         "--effect", c.Effect,    "--frames", In(folder)};
        args.insert(args.end(), c.Frames.begin(), c.Frames.end());
        if (c.Reduced) args.insert(args.end(), {"--reduced-motion", c.Reduced});
        ASSERT_EQ(ombrix::testing::RunRecorder(args), 0);
        ASSERT_EQ(Frames(folder), c.Count);
        EXPECT_TRUE(All(RecordedFrame(folder, 0), c.First));
        EXPECT_TRUE(All(RecordedFrame(folder, c.Count - 1), c.Last));
        bool mixed = true;
        for (int i = 0; i < c.Count; ++i) {
            const vcl::TDecodedImage frame = RecordedFrame(folder, i);
            mixed = mixed && All(frame, frame.Pixels[0] & 0xFFFFFF);
        }
        EXPECT_EQ(mixed, c.Mixed);
    }
}

// The demonstration following the desktop's wish: the script's runs, effects and status texts
// as ever, each run's ticks a period apart, a moving run ten ticks (a cut one), and the last
// frame what the script ends on.
TEST_F(RecordedMotionFixture, TheDemonstrationKeepsItsScriptWithShortRuns) {
    const TScopedVariable desktop("OMBRIX_REDUCED_MOTION", "1");
    const fs::path previous = fs::current_path();
    std::vector<vcl::TPixel> lastFrames[2];
    for (const char* reduced : {"crossfade", "cut"}) {
        SCOPED_TRACE(reduced);
        const std::string log = In(std::string(reduced) + ".tsv");
        const std::string frames = std::string(reduced) + "-frames";
        const int code = ombrix::testing::RunRecorder({"sequence", "--in", OMBRIX_DEMO_ASSETS,
                                                       "--reduced-motion", reduced, "--log", log,
                                                       "--frames", In(frames)});
        fs::current_path(previous);
        ASSERT_EQ(code, 0);
        std::ifstream in(log);
        std::vector<std::vector<std::string>> lines;
        for (std::string line; std::getline(in, line);) {
            std::istringstream fields(line);
            lines.emplace_back();
            for (std::string field; std::getline(fields, field, '\t');)
                lines.back().push_back(field);
        }
        ASSERT_EQ(lines.size(), std::size(TForm1::Script) * 2 + 1);
        int ticks = 0;
        for (size_t run = 0; run < std::size(TForm1::Script); ++run) {
            const auto& start = lines[2 * run];
            const auto& end = lines[2 * run + 1];
            const ombrix::TEffect effect = TForm1::Script[run].Effect;
            const std::string name(ombrix::EffectName(effect));
            ASSERT_EQ(start.size(), 5u);
            EXPECT_EQ(start[1] + start[2] + start[3], "start" + std::to_string(run + 1) + name);
            EXPECT_EQ(start[4], TForm1::StatusPrefix + name);
            const int runTicks = std::stoi(end[3]);
            EXPECT_EQ(runTicks, !tx::Moves(effect) || std::string(reduced) == "cut" ? 1 : 10)
                << name;
            EXPECT_EQ(std::stoi(end[0]) - std::stoi(start[0]), runTicks * 50) << name;
            ticks += runTicks;
        }
        EXPECT_EQ(Frames(frames), ticks);
        lastFrames[std::string(reduced) == "cut"] = RecordedFrame(frames, ticks - 1).Pixels;
    }
    EXPECT_FALSE(lastFrames[0].empty());
    EXPECT_EQ(lastFrames[0], lastFrames[1]);
}

} // namespace
