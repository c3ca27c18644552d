#include "demo/Recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct RecorderFixture : ::testing::Test {
    fs::path Dir, Previous;
    void SetUp() override {
        Previous = fs::current_path();
        Dir = fs::temp_directory_path() /
              ("ombrix-record-test-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(Dir);
        fs::create_directories(Dir / "pictures");
        for (const char* name : {"earth.bmp", "skyline.bmp"})
            fs::copy_file(fs::path(OMBRIX_DEMO_ASSETS) / name, Dir / "pictures" / name);
    }
    void TearDown() override {
        fs::current_path(Previous);
        fs::remove_all(Dir);
    }
    int Run(const std::vector<std::string>& args, std::string* out = nullptr,
            std::string* err = nullptr) {
        TRecordOptions options;
        std::string error;
        if (!ParseRecordOptions(args, options, error)) {
            if (err) *err = error;
            return 2;
        }
        std::ostringstream o, e;
        int code = RunRecorder(options, o, e);
        fs::current_path(Previous);
        if (out) *out = o.str();
        if (err) *err = e.str();
        return code;
    }
    std::string Picture(const char* name) const { return (Dir / "pictures" / name).string(); }
    int Frames(const fs::path& dir) const {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(dir))
            n += entry.path().extension() == ".png";
        return n;
    }
};

TEST_F(RecorderFixture, EffectWritesOnePngPerTick) {
    struct Case {
        const char* effect;
        int rate;
        int frames;
    };
    const Case cases[] = {{"ViewExplode", 5, 22}, {"WipeLeftSlide", 30, 5}, {"None", 5, 1},
                          {"HideImplode", 100, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        fs::path frames = Dir / (std::string("frames-") + c.effect);
        EXPECT_EQ(Run({"effect", "--picture", Picture("earth.bmp"), "--effect", c.effect,
                       "--rate", std::to_string(c.rate), "--before", Picture("skyline.bmp"),
                       "--frames", frames.string()}),
                  0);
        EXPECT_EQ(Frames(frames), c.frames);
    }
}

TEST_F(RecorderFixture, SequenceLogsEveryRun) {
    const fs::path log = Dir / "run.tsv";
    const fs::path gif = Dir / "run.gif";
    ASSERT_EQ(Run({"sequence", "--in", (Dir / "pictures").string(), "--rate", "20", "--log",
                   log.string(), "--gif", gif.string()}),
              0);
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 22u * 2 + 1);
    EXPECT_EQ(lines[0], "0\tstart\t1\tViewExplode\t Effect: ViewExplode");
    EXPECT_EQ(lines[1], "350\tend\t1\t7"); // 100 / 20 + 2 ticks of 50 ms
    EXPECT_EQ(lines.back().substr(lines.back().find('\t')), "\tdone");
    EXPECT_GT(fs::file_size(gif), 1000u);
}

TEST_F(RecorderFixture, SequenceWithAMissingPictureLogsTheErrorBox) {
    fs::remove(Dir / "pictures" / "skyline.bmp");
    const fs::path log = Dir / "run.tsv";
    std::string err;
    ASSERT_EQ(Run({"sequence", "--in", (Dir / "pictures").string(), "--delay", "0", "--log",
                   log.string()},
                  nullptr, &err),
              1);
    EXPECT_EQ(err, "ombrix-record: Cannot open file skyline.bmp.\n");
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("\terror\tCannot open file skyline.bmp.\n"), std::string::npos);
    EXPECT_NE(text.find("\tdone\n"), std::string::npos);
    EXPECT_EQ(text.find("start\t4"), std::string::npos);
}

TEST_F(RecorderFixture, LayoutPrintsTheFormAtEachSize) {
    std::string out;
    fs::current_path(Dir / "pictures");
    ASSERT_EQ(Run({"layout", "--size", "338x372", "--size", "600x500"}, &out), 0);
    const auto second = out.find("--- 600x500\n");
    ASSERT_NE(out.find("--- 338x372\nobject Form1: TForm1\n"), std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_NE(out.find("ClientWidth = 600", second), std::string::npos);
    EXPECT_NE(out.find("object Ombrix1: TOmbrix", second), std::string::npos);
}

TEST_F(RecorderFixture, BadArgumentsAndFailures) {
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {{}, 2, "no mode"},
        {{"paint"}, 2, "unknown mode"},
        {{"effect", "--picture", "x.bmp"}, 2, "needs --picture, --effect and --frames"},
        {{"sequence", "--delay", "500"}, 2, "--delay"},
        {{"sequence", "--size", "0x10"}, 2, "--size"},
        {{"layout"}, 2, "at least one --size"},
        {{"effect", "--picture", "x.bmp", "--effect", "Sparkle", "--frames", "f"}, 2,
         "unknown effect name 'Sparkle'"},
        {{"effect", "--picture", "missing.bmp", "--effect", "None", "--frames", "f"}, 1,
         "Cannot open file missing.bmp"},
    };
    fs::current_path(Dir);
    for (const Case& c : cases) {
        std::string err;
        EXPECT_EQ(Run(c.args, nullptr, &err), c.code);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        fs::current_path(Dir);
    }
}

} // namespace
