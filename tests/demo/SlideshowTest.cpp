/*
 * Checks the slideshow recorder from its parts up to the whole command. The first tests cover the
 * timeline that maps a frame number to pictures and progress, the choice and drawing of
 * transitions, and the parsing of seconds. The fixture then gives each test a temporary folder for
 * pictures made on the spot, and RunRecorder parses and runs a command line there. A refused
 * command line gives exit code 2 and a failure while running gives 1. Counting the folder's
 * entries afterwards shows whether a failed run left output behind.
 */
#include "RunRecorder.h"
#include "demo/recorder/RecordOption.h"
#include "demo/recorder/ShowPictures.h"
#include "demo/recorder/ShowTimeline.h"
#include "demo/recorder/ShowTransitions.h"
#include "support/PictureBuilder.h"
#include "support/TempFolder.h"
#include "vcl/core/Exceptions.h"
#include "vcl/graphics/PngReader.h"
#include "vcl/writers/PngWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace vcl;

namespace {

namespace fs = std::filesystem;

// The length is worked out from the total time and rounded once, not part by part. Five pictures
// of 333 ms with four transitions of 250 ms last 2665 ms, which is 79.95 frames at 30 fps and
// counts as 80; a total of 3 ms is 0.09 frames and counts as none.
TEST(ShowTimeline, HoldsAndTransitionsAddUpExactly) {
    struct Case {
        int Pictures, HoldMs, DurationMs, Fps;
        int64_t Frames;
    };
    const Case cases[] = {
        {4, 1000, 1000, 30, 210}, // n * hold + (n - 1) * duration
        {1, 3000, 1000, 30, 90},  // one picture: no transition
        {3, 0, 500, 24, 24},      // transitions only
        {3, 2000, 0, 25, 150},    // cuts
        {5, 333, 250, 30, 80},    // parts of fractional frames: 2.665 s
        {2, 1, 1, 30, 0},         // too short for a frame
        {0, 1000, 1000, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Pictures << " " << c.HoldMs << " " << c.DurationMs);
        const TShowTimeline timeline(c.Pictures, c.HoldMs, c.DurationMs, c.Fps);
        EXPECT_EQ(timeline.Frames(), c.Frames);
        // Every frame belongs to one part; parts follow each other without gaps, and every
        // transition runs evenly from 0 to 1 between its two pictures.
        int64_t expectStep = 0;
        TShowTimeline::TFrame before;
        for (int64_t f = 0; f < timeline.Frames(); ++f) {
            const TShowTimeline::TFrame at = timeline.At(f);
            // A picture's hold and the transition away from it share the same From, so the
            // Transition flag is needed to tell the two parts apart. The first frame has no
            // predecessor to compare with.
            const bool samePart =
                f > 0 && at.From == before.From && at.Transition == before.Transition;
            expectStep = samePart ? expectStep + 1 : 0;
            ASSERT_EQ(at.Step, expectStep) << f;
            ASSERT_LT(at.Step, at.Steps) << f;
            if (at.Transition) {
                ASSERT_EQ(at.To, at.From + 1);
                // A transition of one frame would divide by zero here, so its progress is left
                // unchecked.
                if (at.Steps > 1) {
                    ASSERT_DOUBLE_EQ(at.Progress, double(at.Step) / (at.Steps - 1));
                }
            } else {
                ASSERT_EQ(at.To, at.From);
            }
            before = at;
        }
    }
    // Each part is 30 frames long: picture 0 holds for frames 0 to 29, its transition takes 30 to
    // 59 and reaches exactly 1 on the last, and picture 1 starts at 60. The last picture holds
    // from 180 to 209.
    const TShowTimeline show(4, 1000, 1000, 30);
    EXPECT_FALSE(show.At(29).Transition);
    EXPECT_TRUE(show.At(30).Transition);
    EXPECT_EQ(show.At(30).Progress, 0);
    EXPECT_EQ(show.At(59).Progress, 1);
    EXPECT_EQ(show.At(60).From, 1);
    EXPECT_EQ(show.At(209).From, 3);
}

TEST(ShowTransitions, OneCycleOrRandomFromASeed) {
    TShowTransitions transitions;
    std::string error;
    const int count = static_cast<int>(transitions.Names().size());
    ASSERT_TRUE(transitions.SetEffect("cycle", 0, error));
    // Three times the list's length makes the cycle wrap around twice, so transition number count
    // must get effect 0 again.
    for (int i = 0; i < 3 * count; ++i)
        EXPECT_EQ(transitions.EffectOf(i), i % count);
    ASSERT_TRUE(transitions.SetEffect(transitions.Names().back(), 0, error));
    // A named effect applies to every transition, whatever its number; EffectOf returns its index
    // in Names().
    EXPECT_EQ(transitions.EffectOf(7), count - 1);
    // The same seed gives the same effects on every run; each is one of the list.
    TShowTransitions again;
    ASSERT_TRUE(transitions.SetEffect("random", 42, error));
    // The different spelling also shows that the case of the word does not matter.
    ASSERT_TRUE(again.SetEffect("RANDOM", 42, error));
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(transitions.EffectOf(i), again.EffectOf(i));
        EXPECT_GE(transitions.EffectOf(i), 0);
        EXPECT_LT(transitions.EffectOf(i), count);
    }
    EXPECT_FALSE(transitions.SetEffect("NoSuchEffect", 0, error));
    EXPECT_NE(error.find("unknown effect 'NoSuchEffect'"), std::string::npos) << error;
    EXPECT_FALSE(transitions.SetEasing("wobbly", error));
}

// Every effect of the engine but the cut, TOmbrix's and the mixing effects after them.
TEST(ShowTransitions, EveryEffectButTheCut) {
    TShowTransitions transitions;
    std::vector<std::string> expected;
    // The order counts as well as the content, since the cycle and the indices from EffectOf
    // follow the list.
    for (std::string_view name : ombrix::transitions::AllEffectNames)
        if (name != "None") expected.emplace_back(name);
    EXPECT_EQ(transitions.Names(), expected);
    std::string error;
    EXPECT_TRUE(transitions.SetEffect("crossfade", 0, error)) << error;
    // The cut is not in the list, so it cannot be chosen by name either.
    EXPECT_FALSE(transitions.SetEffect("None", 0, error));
}

// Under reduced motion a moving effect is a short crossfade at the start of its time (or a
// cut), and the next picture stands for the rest; an effect that moves nothing plays as
// chosen.
TEST(ShowTransitions, ReducedMotionPlaysShortAndKeepsTheTime) {
    namespace tx = ombrix::transitions;
    TBitmap red(8, 6), blue(8, 6), out(8, 6), fade(8, 6);
    // Fills all 8 * 6 = 48 pixels from the first row on, which relies on the rows lying one after
    // another in memory. The view lambda below relies on the same, with a stride of four bytes a
    // pixel.
    std::fill(red.ScanLine(0), red.ScanLine(0) + 48, 0xFFFF0000);
    std::fill(blue.ScanLine(0), blue.ScanLine(0) + 48, 0xFF0000FF);
    // Compares row by row over a's size, so both bitmaps must have the same dimensions.
    auto same = [](TBitmap& a, TBitmap& b) {
        for (int y = 0; y < a.Height(); ++y)
            if (!std::equal(a.ScanLine(y), a.ScanLine(y) + a.Width(), b.ScanLine(y))) return false;
        return true;
    };
    // Builds one frame of a 30-frame transition by hand and composes it from red to blue. The
    // result is always in the shared out bitmap, so it must be compared before the next call
    // overwrites it.
    auto frame = [&](TShowTransitions& show, int64_t step) {
        TShowTimeline::TFrame at;
        at.Transition = true;
        at.To = 1;
        at.Step = step;
        at.Steps = 30; // a second at 30 fps
        at.Progress = double(step) / 29;
        show.Compose(at, red.View(), blue.View(), out.View());
        return &out;
    };
    std::string error;
    TShowTransitions wipe, cut, dissolve;
    ASSERT_TRUE(wipe.SetEffect("WipeLeftRoll", 0, error));
    ASSERT_TRUE(cut.SetEffect("PushUp", 0, error));
    ASSERT_TRUE(dissolve.SetEffect("Dissolve", 0, error));
    // The 1000 ms and 30 fps given here must match the 30 steps that frame() builds, as the length
    // of the shortened effect is worked out from them.
    wipe.SetMotionReduction(tx::TMotionReduction::Crossfade, 1000, 30);
    cut.SetMotionReduction(tx::TMotionReduction::Cut, 1000, 30);
    dissolve.SetMotionReduction(tx::TMotionReduction::Crossfade, 1000, 30);
    // 250 ms at 30 fps: eight frames, from the first picture to the second.
    EXPECT_TRUE(same(*frame(wipe, 0), red));
    tx::TTransition crossfade(tx::TEffect::Crossfade, 8, 6);
    const auto view = [](TBitmap& b) {
        return tx::TPixelView{reinterpret_cast<uint8_t*>(b.ScanLine(0)), b.Width(), b.Height(),
                              b.Width() * 4};
    };
    // Eight frames have seven intervals between them, so step 3 is 3/7 of the way. The engine's
    // own crossfade at that point serves as the expected picture; step 7 is then fully blue and
    // stays so up to step 29.
    crossfade.Render(3.0 / 7, view(red), view(blue), view(fade));
    EXPECT_TRUE(same(*frame(wipe, 3), fade));
    EXPECT_TRUE(same(*frame(wipe, 7), blue));
    EXPECT_TRUE(same(*frame(wipe, 29), blue));
    // A cut shows the second picture from the very first frame of the transition's time.
    for (int step : {0, 15, 29})
        EXPECT_TRUE(same(*frame(cut, step), blue)) << step;
    // Dissolve moves nothing, so it keeps its full length and is at 15/29 here. Had it been
    // shortened, it would have been all blue since step 7.
    EXPECT_FALSE(same(*frame(dissolve, 15), blue)) << "half way, not yet the second picture";
}

TEST(RecordOption, SecondsTakeUpToThreeDecimals) {
    struct Case {
        const char* Text;
        int Ms; // -1: refused
    };
    // Both limits are included: 0 and 3600 pass, while 3600.001 is one millisecond too long. A
    // fourth decimal is refused, not rounded, and a point needs digits after it but not before it.
    const Case cases[] = {{"3", 3000}, {"0.5", 500},      {".25", 250},     {"1.125", 1125},
                          {"0", 0},    {"3600", 3600000}, {"3600.001", -1}, {"1.2345", -1},
                          {"1.", -1},  {"-1", -1},        {"1e3", -1},      {"", -1},
                          {".", -1}};
    for (const Case& c : cases) {
        int ms = -1;
        const bool ok = ParseSeconds(c.Text, 0, 3600 * 1000, ms);
        EXPECT_EQ(ok, c.Ms >= 0) << c.Text;
        // The value is compared only on success, so nothing is required of ms after a refusal.
        if (ok) {
            EXPECT_EQ(ms, c.Ms) << c.Text;
        }
    }
}

// Temp must be declared before Dir, because members are initialised in that order and Dir takes
// its path from Temp.
struct SlideshowFixture : ::testing::Test {
    ombrix::testing::TempFolder Temp{"slideshow-test"};
    fs::path Dir = Temp.Path();
    std::string In(const std::string& name) const { return (Dir / name).string(); }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete when Write returns.
        std::ofstream(In(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // A PNG of one colour.
    std::string Solid(const std::string& name, int width, int height, TPixel colour) const {
        TBitmap bitmap(width, height);
        for (int y = 0; y < height; ++y)
            std::fill(bitmap.ScanLine(y), bitmap.ScanLine(y) + width, colour);
        WritePng(In(name), bitmap.View());
        // Returns the full path, ready to be used as a command-line argument.
        return In(name);
    }
    int Run(const std::vector<std::string>& args, std::string* err = nullptr) {
        return ombrix::testing::RunRecorder(args, nullptr, err);
    }
    // Counts only what lies directly in the folder: a subfolder counts as one entry, whatever it
    // holds.
    size_t Entries() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(Dir), {}));
    }
};

TEST_F(SlideshowFixture, CheckFileRefusesWhatCannotBeAPicture) {
    fs::create_directories(In("folder.png"));
    std::ofstream(In("notes.txt")) << "text";
    std::ofstream(In("text.png")) << "not a PNG at all";
    std::ofstream(In("empty.jpg"));
    // The name has no extension, and that alone must get it refused, whatever its first bytes are.
    std::ofstream(In("bare")) << "BM";
    struct Case {
        const char* Name;
        const char* Want;
    };
    const Case cases[] = {
        {"missing.png", "there is no such file"},
        {"folder.png", "it is a folder"},
        {"notes.txt", "no picture format has the extension .txt"},
        {"bare", "no extension"},
        {"text.png", "it is not a PNG file"},
        {"empty.jpg", "it is empty"},
    };
    for (const Case& c : cases) {
        try {
            TShowPictures::CheckFile(In(c.Name));
            // Reached only when CheckFile did not throw, which is a failure for every entry in the
            // table.
            ADD_FAILURE() << c.Name;
        } catch (const Exception& e) {
            const std::string text = e.what();
            // The message must name the full path as well as the reason, so that one bad picture
            // among many can be found.
            EXPECT_NE(text.find("Cannot read picture " + In(c.Name)), std::string::npos) << text;
            EXPECT_NE(text.find(c.Want), std::string::npos) << text;
        }
    }
    EXPECT_NO_THROW(TShowPictures::CheckFile(Solid("fine.png", 4, 4, 0x123456)));
}

TEST_F(SlideshowFixture, PicturesAreFittedUprightAsTheirExifSays) {
    // Stored 32x16, left half red, right half blue; EXIF 6: shown turned clockwise, 16x32
    // with red on top.
    ombrix::testing::TJpegPlan plan;
    plan.Width = 32;
    plan.Height = 16;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            plan.Samples.insert(plan.Samples.end(),
                                {uint8_t(x < 16 ? 0xE0 : 0), 0, uint8_t(x < 16 ? 0 : 0xE0)});
    plan.App1 = ombrix::testing::ExifWithOrientation(6);
    Write("turned.jpg", ombrix::testing::MakeJpeg(plan));
    // Turned upright, the 16x32 picture is scaled by 2 to 32x64 and stands in the middle, with 16
    // columns of background on either side. Without the turn it would be 64x32, and the points at
    // x 5 and 58 would lie on the picture.
    TShowPictures pictures({In("turned.jpg")}, 64, 64, TFitMode::Contain, 0x00FF00);
    const TPixelView frame = pictures.Fitted(0);
    auto at = [&](int x, int y) { return frame.Row(y)[x] & 0xFFFFFF; };
    EXPECT_EQ(at(5, 32), 0x00FF00u); // the background beside a portrait picture
    EXPECT_EQ(at(58, 32), 0x00FF00u);
    // JPEG is lossy, so the stored 0xE0 is only required to come back above 0xC0.
    EXPECT_GT((at(32, 8) >> 16) & 0xFF, 0xC0u); // red above
    EXPECT_GT(at(32, 56) & 0xFF, 0xC0u);        // blue below
}

TEST_F(SlideshowFixture, AShowIsWrittenFrameByFrame) {
    // The first and last pictures have the frame's 4:3 shape, but b is upright and has to be
    // cropped to cover it. That is why its corner pixel is checked below: merely fitted, it would
    // show background there.
    const std::string a = Solid("a.png", 40, 30, 0xFF0000), b = Solid("b.png", 30, 40, 0x0000FF),
                      c = Solid("c.png", 8, 6, 0x00FF00);
    // 3 * 0.2 s + 2 * 0.1 s at 30 fps: 24 frames.
    ASSERT_EQ(Run({"slideshow", a, b, c, "--size", "32x24", "--fps", "30", "--hold", "0.2",
                   "--duration", "0.1", "--fit", "cover", "--out", In("frames/"), "--quiet"}),
              0);
    int frames = 0;
    // The comparison adds 1 for each PNG, so other files in the folder would not be counted.
    for (const auto& entry : fs::directory_iterator(In("frames")))
        frames += entry.path().extension() == ".png";
    EXPECT_EQ(frames, 24);
    auto decoded = [&](int frame) {
        char name[32];
        std::snprintf(name, sizeof name, "frames/frame-%05d.png", frame);
        std::ifstream in(In(name), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        return DecodePng(bytes.data(), bytes.size(), name);
    };
    auto pixel = [&](int frame, int x, int y) {
        const TDecodedImage image = decoded(frame);
        return image.Pixels[static_cast<size_t>(y) * image.Width + x] & 0xFFFFFF;
    };
    // At 30 fps a hold is 6 frames and a transition 3, so the pictures stand in frames 0 to 5, 9
    // to 14 and 18 to 23. Frames 0, 10 and 23 each fall inside a hold.
    EXPECT_EQ(pixel(0, 0, 0), 0xFF0000u); // covered: no background anywhere
    EXPECT_EQ(pixel(10, 31, 23), 0x0000FFu);
    EXPECT_EQ(pixel(23, 16, 12), 0x00FF00u);
    // The transition's frames lie between: the first (HideImplode) shows part of each picture.
    const TDecodedImage between = decoded(7);
    auto shows = [&](TPixel colour) {
        return std::any_of(between.Pixels.begin(), between.Pixels.end(),
                           [&](TPixel p) { return (p & 0xFFFFFF) == colour; });
    };
    EXPECT_TRUE(shows(0xFF0000u) && shows(0x0000FFu));
}

TEST_F(SlideshowFixture, BadArgumentsAreRefusedWithOneLine) {
    const std::string a = Solid("a.png", 4, 4, 0xFF0000);
    struct Case {
        std::vector<std::string> Args;
        int Code;
        const char* Want;
    };
    // Code 2 marks what parsing refuses, and the last two cases parse but fail when run, which
    // gives 1. With a hold of 0, a single picture has no transition to fill the time, so the show
    // has no frames. An odd width such as 65 is refused for MP4.
    const Case cases[] = {
        {{"--out", In("x.mp4")}, 2, "needs at least one picture"},
        {{a}, 2, "needs --out"},
        {{a, "--out", In("x.mp4"), "--raw"}, 2, "not both"},
        {{a, "--out", In("x.mov")}, 2, "unknown extension .mov"},
        {{a, "--out", In("x.mp4"), "--size", "65x48"}, 2, "even width and height"},
        {{a, "--out", In("x.mp4"), "--size", "0x48"}, 2, "--size needs WxH"},
        {{a, "--out", In("x.mp4"), "--size", "9000x48"}, 2, "--size needs WxH"},
        {{a, "--out", In("x.mp4"), "--fps", "0"}, 2, "--fps needs a whole number"},
        {{a, "--out", In("x.mp4"), "--hold", "-1"}, 2, "--hold needs seconds"},
        {{a, "--out", In("x.mp4"), "--duration", "601"}, 2, "--duration needs seconds"},
        {{a, "--out", In("x.mp4"), "--hold", "0"}, 2, "no frames"},
        {{a, "--out", In("x.mp4"), "--fit", "stretch"}, 2, "--fit needs contain or cover"},
        {{a, "--out", In("x.mp4"), "--quality", "52"}, 2, "from 0 to 51"},
        {{a, "--out", In("x.gif"), "--quality", "20"}, 2, "a quality applies"},
        {{a, "--out", In("x.mp4"), "--effect", "Sideways"}, 2, "unknown effect 'Sideways'"},
        {{a, "--out", In("x.mp4"), "--easing", "bouncy"}, 2, "the easing 'bouncy' is not"},
        {{a, In("missing.jpg"), "--out", In("x.mp4")}, 1, "missing.jpg: there is no such file"},
        {{a, "--out", In("no/such/folder/x.mp4")}, 1, "Cannot write file"},
    };
    for (const Case& c : cases) {
        // The first argument selects the mode, so it goes in front of each case's own arguments.
        std::vector<std::string> args = {"slideshow"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        std::string err;
        EXPECT_EQ(Run(args, &err), c.Code) << c.Want;
        EXPECT_NE(err.find(c.Want), std::string::npos) << err;
        EXPECT_LE(std::count(err.begin(), err.end(), '\n'), 1) << err;
        // Only a.png may be in the folder, so even a refused or failed run must not leave an empty
        // or partial output file.
        EXPECT_EQ(Entries(), 1u) << c.Want << ": something was left behind";
    }
}

TEST_F(SlideshowFixture, APictureThatFailsInItsTurnLeavesNoVideo) {
    // It looks like a PNG to the first check but its data is cut short.
    const std::string a = Solid("a.png", 16, 16, 0xFF0000);
    std::ifstream in(a, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    // Half of the bytes keep the PNG signature at the start, so the damage shows only when the
    // picture is decoded.
    bytes.resize(bytes.size() / 2);
    Write("cut.png", bytes);
    // A GIF, an MP4 and a folder of frames must each be cleaned up after the failure. The runs
    // share one folder, so anything left by one would also upset the count of the next.
    for (const char* out : {"show.gif", "show.mp4", "frames/"}) {
        std::string err;
        EXPECT_EQ(Run({"slideshow", a, a, In("cut.png"), "--size", "32x24", "--hold", "0.5",
                       "--out", In(out), "--quiet"},
                      &err),
                  1);
        EXPECT_NE(err.find("cut.png"), std::string::npos) << err;
        // The two entries are the inputs, a.png and cut.png.
        EXPECT_EQ(Entries(), 2u) << out << ": something was left behind";
    }
}

} // namespace
