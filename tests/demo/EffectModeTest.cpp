// ombrix-record effect on the engine: the frames it takes (its own, --count, --progress, a
// player's), the pictures they go between (a Hide effect ends on --before, no effect starts on
// the bare background), raw RGBA frames into a file or a pipe, and the PNG levels.

#include "GifDelays.h"
#include "RunRecorder.h"

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/PngReader.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ombrix::testing {
namespace {

namespace fs = std::filesystem;
using vcl::TPixel;

// Both fit in a byte, so column and row cannot spill into each other in PicturePixel.
constexpr int W = 40, H = 30;
// The background where no picture lies. No picture pixel can equal it, since a column never
// reaches 0xC0.
constexpr TPixel Grey = 0xC0C0C0;

// Every pixel of a test picture tells its column, row and picture.
constexpr TPixel PicturePixel(int x, int y, int seed) {
    // Column in red, row in green, seed in blue: (3, 5) with seed 0x40 is 0x030540. A pixel that
    // is moved or taken from the wrong picture therefore shows up in a comparison.
    return static_cast<TPixel>((x << 16) | (y << 8) | seed);
}

struct EffectMode : ::testing::Test {
    fs::path Dir;
    std::string Picture, Before, Small;

    void SetUp() override {
        // The process number and the test's name keep tests that run at the same time out of each
        // other's folder.
        Dir = fs::temp_directory_path() /
              ("ombrix-effect-test-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process number may have left.
        fs::remove_all(Dir);
        fs::create_directories(Dir);
        Picture = Save("picture.bmp", W, H, 0x40);
        Before = Save("before.bmp", W, H, 0xC0);
        // Smaller than the frame, for the case where the background shows around the earlier
        // picture.
        Small = Save("small.bmp", 10, 8, 0x80);
    }
    void TearDown() override { fs::remove_all(Dir); }

    std::string Save(const std::string& name, int width, int height, int seed) const {
        vcl::TBitmap bitmap(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                bitmap.ScanLine(y)[x] = PicturePixel(x, y, seed);
        const std::vector<uint8_t> bytes = bitmap.SaveToBytes();
        const std::string path = (Dir / name).string();
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // when its path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // Runs effect with the arguments after --picture PICTURE; returns the frames it wrote.
    std::vector<std::vector<TPixel>> Frames(std::vector<std::string> args, int code = 0) {
        const fs::path frames = Dir / "frames";
        // A test calls Frames several times. Files left from a longer run would otherwise be
        // counted with those of a shorter one.
        fs::remove_all(frames);
        std::vector<std::string> all = {"effect", "--picture", Picture, "--frames", frames};
        all.insert(all.end(), args.begin(), args.end());
        std::string err;
        // An expectation, because GoogleTest's ASSERT macros cannot be used in a function that
        // returns a value. After a failure the frames found are still returned, and the callers
        // check their number.
        EXPECT_EQ(RunRecorder(all, nullptr, &err), code) << err;
        std::vector<std::vector<TPixel>> out;
        // Reads frame-000.png, frame-001.png and so on up to the first that is not there, so a gap
        // in the numbers shows as too few frames.
        for (int i = 0;; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "frame-%03d.png", i);
            std::ifstream in(frames / name, std::ios::binary);
            if (!in) break;
            // The empty braces stand for the end-of-stream iterator.
            const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
            out.push_back(vcl::DecodePng(bytes.data(), bytes.size(), name).Pixels);
        }
        return out;
    }
};

// Whole pictures, as frames show them.
std::vector<TPixel> Filled(int seed, int width = W, int height = H) {
    // The result has the frame's size, W by H, whatever the picture's size; width and height only
    // say how far the picture reaches before Grey begins.
    std::vector<TPixel> pixels;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            pixels.push_back(x < width && y < height ? PicturePixel(x, y, seed) : Grey);
    return pixels;
}
const std::vector<TPixel> ThePicture = Filled(0x40), TheBefore = Filled(0xC0);
// With a width and height of 0 no pixel belongs to a picture, so all are Grey.
const std::vector<TPixel> TheBackground = Filled(0, 0, 0);

TEST_F(EffectMode, AHideEffectStartsOnThePictureAndEndsOnTheBeforePicture) {
    for (const char* effect : {"HideImplode", "HideZoomIn", "HideZoomOut"}) {
        SCOPED_TRACE(effect);
        const auto frames = Frames({"--effect", effect, "--rate", "50", "--before", Before});
        // The frame counts at the rates used in this file fit 100 / rate rounded down, plus 2: 50
        // gives 4, 30 gives 5 and 25 gives 6.
        ASSERT_EQ(frames.size(), 4u);
        EXPECT_EQ(frames.front(), ThePicture);
        EXPECT_EQ(frames.back(), TheBefore);
        // Without --before: from the picture to the background.
        const auto bare = Frames({"--effect", effect, "--rate", "50"});
        ASSERT_EQ(bare.size(), 4u);
        EXPECT_EQ(bare.front(), ThePicture);
        EXPECT_EQ(bare.back(), TheBackground);
    }
}

TEST_F(EffectMode, EveryOtherEffectStartsOnWhatWasShownBeforeItsPicture) {
    // The smaller --before picture at the top-left corner, the background around it.
    const std::vector<TPixel> shown = Filled(0x80, 10, 8);
    for (const char* effect : {"ViewExplode", "WipeLeftSlide", "SideCurtainRoll"}) {
        SCOPED_TRACE(effect);
        const auto frames = Frames({"--effect", effect, "--rate", "50", "--before", Small});
        // The last frame must be the whole picture, with nothing left of the smaller one or of the
        // background.
        ASSERT_EQ(frames.size(), 4u);
        EXPECT_EQ(frames.front(), shown);
        EXPECT_EQ(frames.back(), ThePicture);
    }
}

TEST_F(EffectMode, CountTakesExactlyNFramesEvenlyFromTheFirstToTheLast) {
    const auto own = Frames({"--effect", "WipeRightRoll", "--rate", "25", "--before", Before});
    ASSERT_EQ(own.size(), 6u);
    // One frame, the two ends alone, as many as the transition's own, and far more than those.
    for (int n : {1, 2, 6, 30}) {
        SCOPED_TRACE(n);
        const auto frames = Frames({"--effect", "WipeRightRoll", "--rate", "25", "--before", Before,
                                    "--count", std::to_string(n)});
        ASSERT_EQ(frames.size(), static_cast<size_t>(n));
        EXPECT_EQ(frames.back(), ThePicture);
        // A single frame is the last one, the finished picture, so there is no first frame to
        // compare with --before.
        if (n > 1) {
            EXPECT_EQ(frames.front(), TheBefore);
        }
        if (n == 6) {
            EXPECT_EQ(frames, own) << "as many as the transition's own: the same frames";
        }
    }
    // steps(2) at 0, 0.25, 0.5, 0.75, 1: progress 0, 0, 0.5, 0.5, 1.
    const auto stepped = Frames(
        {"--effect", "WipeRightRoll", "--before", Before, "--count", "5", "--easing", "steps(2)"});
    ASSERT_EQ(stepped.size(), 5u);
    // Equal pairs show that the easing was applied to the progress; evenly spaced progress would
    // give five different frames here.
    EXPECT_EQ(stepped[0], stepped[1]);
    EXPECT_EQ(stepped[2], stepped[3]);
    EXPECT_NE(stepped[1], stepped[2]);
}

TEST_F(EffectMode, ProgressTakesTheOneFrameThere) {
    struct Case {
        const char* Progress;
        // Progress times the width: 0.5 of 40 columns is 20.
        int Columns; // of the picture, from the left
    };
    for (const Case& c : {Case{"0", 0}, Case{"0.5", 20}, Case{"1", W}}) {
        SCOPED_TRACE(c.Progress);
        // Rate 1: the step model's 0 and 100 % frames are a hundredth of the way from the ends.
        const auto frames = Frames({"--effect", "WipeRightRoll", "--rate", "1", "--before", Before,
                                    "--progress", c.Progress});
        ASSERT_EQ(frames.size(), 1u);
        std::vector<TPixel> expected;
        // The roll uncovers the picture in place, so a pixel keeps its own column and only the
        // seed changes at the edge: for 0.5, columns 0 to 19 are the picture's and 20 to 39 still
        // the earlier one's.
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                expected.push_back(PicturePixel(x, y, x < c.Columns ? 0x40 : 0xC0));
        EXPECT_EQ(frames[0], expected);
    }
}

TEST_F(EffectMode, DurationTakesThePlayersFramesAtItsRate) {
    const fs::path gif = Dir / "played.gif";
    // One run writes both the PNG frames and the GIF, so the delays read below belong to these
    // frames.
    const auto frames = Frames({"--effect", "ViewZoomIn", "--before", Before, "--duration", "500",
                                "--fps", "10", "--easing", "ease-in-out", "--gif", gif});
    // 500 ms at 10 frames a second make 5 frames, and the first and last of them lie exactly on
    // the two ends.
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames.front(), TheBefore);
    EXPECT_EQ(frames.back(), ThePicture);
    // A tenth of a second each (the last held for 2 s); no two frames alike.
    EXPECT_EQ(GifDelays(gif), (std::vector<int>{10, 10, 10, 10, 200}));
    // Without --fps a second gives 30 frames, which pins the default rate.
    EXPECT_EQ(Frames({"--effect", "ViewZoomIn", "--duration", "1000"}).size(), 30u);
}

// What a raw file holds: R, G, B and 255 for each pixel, frame after frame.
std::vector<uint8_t> Rgba(const std::vector<std::vector<TPixel>>& frames) {
    std::vector<uint8_t> bytes;
    for (const auto& frame : frames)
        for (TPixel p : frame)
            bytes.insert(bytes.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), 0xFF});
    return bytes;
}

TEST_F(EffectMode, RawFramesAreRgbaBytesInAFileOrAPipe) {
    const fs::path file = Dir / "frames.raw", pipe = Dir / "pipe";
    // The PNG frames and the raw file come from the same run, so the decoded PNGs say what the raw
    // bytes must be.
    const auto frames = Frames({"--effect", "WipeUpSlide", "--rate", "30", "--raw", file});
    ASSERT_EQ(frames.size(), 5u);
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}), Rgba(frames));

    // A pipe is written into, not put aside for a file of the name. Its reader is there first
    // (the frames fit in the pipe's buffer), so that nothing waits for the other.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opening a pipe for reading normally waits for a writer; with O_NONBLOCK it returns at once,
    // and the recorder can then open its end. The 5 frames take 5 * 40 * 30 * 4 = 24000 bytes,
    // below the 65536 a Linux pipe holds by default.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(RunRecorder({"effect", "--picture", Picture, "--effect", "WipeUpSlide", "--rate",
                           "30", "--raw", pipe}),
              0);
    std::vector<uint8_t> received;
    uint8_t chunk[4096];
    // Once the writer has closed its end, read returns the remaining bytes and then 0, which ends
    // the loop.
    for (ssize_t n; (n = ::read(reader, chunk, sizeof chunk)) > 0;)
        received.insert(received.end(), chunk, chunk + n);
    ::close(reader);
    EXPECT_EQ(received, Rgba(frames));
    // Still a pipe afterwards: the recorder did not replace it with a regular file of that name.
    EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST_F(EffectMode, EveryCompressionLevelHoldsTheSamePixels) {
    // Made without --compression. The comparison is between decoded pixels, so the files
    // themselves may differ from level to level.
    const auto fastest = Frames({"--effect", "WipeDownStretch", "--rate", "50"});
    ASSERT_EQ(fastest.size(), 4u);
    for (const char* level : {"0", "3", "9"})
        EXPECT_EQ(Frames({"--effect", "WipeDownStretch", "--rate", "50", "--compression", level}),
                  fastest)
            << level;
}

TEST_F(EffectMode, RefusesArgumentsThatDoNotGoTogether) {
    struct Case {
        std::vector<std::string> Args;
        const char* Message;
    };
    // "nan" and "0.5x" need care beyond a plain range check: comparisons with a NaN are false, and
    // a number parser may stop at the x and accept 0.5.
    const Case cases[] = {
        {{"--count", "3", "--progress", "0.5"}, "--count, --progress and --duration exclude"},
        {{"--progress", "0.5", "--duration", "100"}, "--count, --progress and --duration exclude"},
        {{"--easing", "ease"}, "--easing needs --count or --duration"},
        {{"--progress", "0.5", "--easing", "ease"}, "--easing needs --count or --duration"},
        {{"--count", "3", "--fps", "24"}, "--fps needs --duration"},
        {{"--count", "0"}, "--count needs a whole number from 1 to 10000"},
        {{"--progress", "1.5"}, "--progress needs a number from 0 to 1"},
        {{"--progress", "nan"}, "--progress needs a number from 0 to 1"},
        {{"--progress", "0.5x"}, "--progress needs a number from 0 to 1"},
        {{"--duration", "-5"}, "--duration needs a whole number from 0 to 600000"},
        {{"--count", "3", "--easing", "steps(0)"}, "--easing: "},
        {{"--compression", "10"}, "--compression needs a whole number from 0 to 9"},
    };
    for (const Case& c : cases) {
        // The options under test are added to the same base, whose raw output also serves the
        // check at the end.
        std::vector<std::string> args = {
            "effect", "--picture", Picture, "--effect", "None", "--raw", (Dir / "x.raw").string()};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        std::string err;
        // Exit code 2 stands for a mistake in the arguments, and the message must name the option
        // concerned.
        EXPECT_EQ(RunRecorder(args, nullptr, &err), 2) << c.Message;
        EXPECT_NE(err.find(c.Message), std::string::npos) << err;
    }
    std::string err;
    // Kept apart from the table because it needs another output: a GIF alone has no PNG level to
    // set.
    EXPECT_EQ(RunRecorder({"effect", "--picture", Picture, "--effect", "None", "--gif", "g.gif",
                           "--compression", "3"},
                          nullptr, &err),
              2);
    EXPECT_NE(err.find("--compression needs --frames"), std::string::npos) << err;
    // Looked at after all the cases: a refused command line must not have created its output file.
    EXPECT_FALSE(fs::exists(Dir / "x.raw"));
}

} // namespace
} // namespace ombrix::testing
