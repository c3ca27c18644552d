/*
 * Calls the recorder with argument lists as typed on a command line, in its effect, sequence,
 * layout and gallery modes, and judges it by exit code, printed text and what it leaves behind:
 * numbered PNG frames, GIFs and tab-separated logs. The fixture gives each test its own folder
 * with copies of the two demonstration pictures, and its Run puts the current folder back after
 * the recorder returns, so a test that passes relative paths must set that folder again before
 * each call. Written pictures are decoded and compared with computed colours, with the input, with
 * the gallery in docs, or with what the demonstration's own form draws on a headless screen.
 */
#include "RunRecorder.h"
#include "demo/DemoProgram.h"
#include "demo/recorder/GalleryMode.h"
#include "effects/Ombrix.h"
#include "support/DibBuilder.h"
#include "support/HeadlessApp.h"
#include "support/PictureBuilder.h"
#include "support/TempFolder.h"
#include "vcl/app/Timer.h"
#include "vcl/controls/ScrollBar.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/GifReader.h"
#include "vcl/graphics/Picture.h"
#include "vcl/graphics/PngReader.h"
#include "vcl/writers/PngWriter.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct RecorderFixture : ::testing::Test {
    ombrix::testing::TempFolder Temp{"record-test"};
    // Dir is initialised from Temp, so Temp must stay declared before it: members are initialised
    // in the order of their declaration.
    fs::path Dir = Temp.Path(), Previous;
    void SetUp() override {
        Previous = fs::current_path();
        fs::create_directories(Dir / "pictures");
        // Copies, because tests remove skyline.bmp from this folder and add pictures of their own
        // to it.
        for (const char* name : {"earth.bmp", "skyline.bmp"})
            fs::copy_file(fs::path(OMBRIX_DEMO_ASSETS) / name, Dir / "pictures" / name);
    }
    // Needed besides the restore in Run: a test may set the current folder itself and stop at a
    // failed ASSERT before the next Run, and BadArgumentsAndFailures ends with Dir as the current
    // folder.
    void TearDown() override { fs::current_path(Previous); }
    // Runs the recorder, then goes back to the folder the test started in.
    int Run(const std::vector<std::string>& args, std::string* out = nullptr,
            std::string* err = nullptr) {
        // The code is kept in a variable because the folder has to be restored after the recorder
        // has returned and before the test goes on.
        const int code = ombrix::testing::RunRecorder(args, out, err);
        fs::current_path(Previous);
        return code;
    }
    std::string Picture(const char* name) const { return (Dir / "pictures" / name).string(); }
    // A newline at the end of the file adds no empty last line. A file that cannot be opened gives
    // an empty vector, so callers check the size before they index.
    static std::vector<std::string> Lines(const fs::path& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // Each comparison adds 0 or 1, so other files in the folder do not count. A folder that does
    // not exist makes directory_iterator throw, which fails the test.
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
    // A moving effect takes 100 / rate + 2 ticks in whole-number division: rate 5 gives 20 + 2 =
    // 22, rate 30 gives 3 + 2 = 5 and rate 100 gives 1 + 2 = 3. None is drawn in a single tick
    // whatever the rate.
    const Case cases[] = {
        {"ViewExplode", 5, 22}, {"WipeLeftSlide", 30, 5}, {"None", 5, 1}, {"HideImplode", 100, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        // A folder for each effect, as the frames of an earlier case would otherwise be counted
        // with those of the next.
        fs::path frames = Dir / (std::string("frames-") + c.effect);
        EXPECT_EQ(Run({"effect", "--picture", Picture("earth.bmp"), "--effect", c.effect, "--rate",
                       std::to_string(c.rate), "--before", Picture("skyline.bmp"), "--frames",
                       frames.string()}),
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
    const std::vector<std::string> lines = Lines(log);
    // 22 runs with a start and an end line each, then the closing done line: 45 in all.
    ASSERT_EQ(lines.size(), 22u * 2 + 1);
    EXPECT_EQ(lines[0], "0\tstart\t1\tViewExplode\t Effect: ViewExplode");
    EXPECT_EQ(lines[1], "350\tend\t1\t7"); // 100 / 20 + 2 ticks of 50 ms
    // The done line begins with the time at which the sequence ended, which is left out of the
    // comparison by starting at the last tab.
    EXPECT_EQ(lines.back().substr(lines.back().find('\t')), "\tdone");
    EXPECT_GT(fs::file_size(gif), 1000u);
}

TEST_F(RecorderFixture, SequenceWithAMissingPictureLogsTheErrorBox) {
    // The script first loads this picture after run 3, so three runs play before the error.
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
    // The log is still closed with its done line although the exit code is 1; what must be absent
    // is the start of run 4.
    EXPECT_NE(text.find("\tdone\n"), std::string::npos);
    EXPECT_EQ(text.find("start\t4"), std::string::npos);
}

TEST_F(RecorderFixture, LayoutPrintsTheFormAtEachSize) {
    std::string out;
    // No --in is given, so the pictures are looked for in the current folder. Run has left that
    // folder when it returns, which is why it is set again before the second call.
    fs::current_path(Dir / "pictures");
    ASSERT_EQ(Run({"layout", "--size", "338x372", "--size", "600x500"}, &out), 0);
    const auto second = out.find("--- 600x500\n");
    ASSERT_NE(out.find("--- 338x372\nobject Form1: TForm1\n"), std::string::npos);
    // Has to stop the test here: the position is used below as the start of a search and of
    // substr, and substr throws when it is npos.
    ASSERT_NE(second, std::string::npos);
    EXPECT_NE(out.find("ClientWidth = 600", second), std::string::npos);
    EXPECT_NE(out.find("object Ombrix1: TOmbrix", second), std::string::npos);
    // A first size is laid out as the same size reached by a resize of the shown window.
    std::string alone;
    fs::current_path(Dir / "pictures");
    ASSERT_EQ(Run({"layout", "--size", "600x500"}, &alone), 0);
    // 600x500 was the last size asked for, so the rest of the first output from its heading on is
    // exactly that one layout.
    EXPECT_EQ(alone, out.substr(second));
}

// The frames of a GIF file and their delays in centiseconds.
std::vector<int> GifDelays(const fs::path& path) {
    // A file that cannot be opened or read through gives an empty list, which the caller's check
    // for at least two delays turns into a failure.
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) return {};
    std::vector<int> delays;
    if (DGifSlurp(gif) == GIF_OK)
        for (int i = 0; i < gif->ImageCount; ++i) {
            // A frame without a graphics control block counts with a delay of 0.
            GraphicsControlBlock control{};
            DGifSavedExtensionToGCB(gif, i, &control);
            delays.push_back(control.DelayTime);
        }
    DGifCloseFile(gif, &error);
    return delays;
}

vcl::TDecodedImage ReadPicture(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    const std::string name = path.string();
    // The extension alone picks the decoder, and whatever is not .gif is taken for a PNG.
    return path.extension() == ".gif" ? vcl::DecodeGif(bytes.data(), bytes.size(), name)
                                      : vcl::DecodePng(bytes.data(), bytes.size(), name);
}

// What ombrix-demo shows at the last tick of the sequence that the user's resize of its
// window to width x height starts (after the first sequence, at the design size): the
// pictures from folder, the rate scroll bar at rate.
std::vector<vcl::TPixel> LastFrameAfterAUserResize(const fs::path& folder, int width, int height,
                                                   int rate) {
    const fs::path previous = fs::current_path();
    // Set before the forms are created and kept until both sequences have played, since the form
    // finds its pictures by bare name in the current folder.
    fs::current_path(folder);
    std::vector<vcl::TPixel> frame;
    {
        // The inner block ends the form and then the application before the folder is restored.
        // The frame is declared outside it so that it outlives them.
        ombrix::testing::HeadlessApp env;
        TForm1& form = *CreateDemoForms(*env.App).Form1;
        // Set before the window is shown, so that both sequences play at this rate.
        form.RateScroller->SetPosition(rate);
        int sequences = 0;
        form.OnSequenceEnded = [&] { ++sequences; };
        // The hook hears of the application's other timers too; only ticks of the effect
        // component's own timer stand for a frame.
        env.App->OnTimerTicked = [&](vcl::TTimer& timer) {
            if (&timer != form.Ombrix1->Timer()) return;
            // The copy is posted and so waits for a later turn of the message loop, where Update
            // first paints what is still pending. Each tick overwrites the copy before it, which
            // leaves the last one at the end.
            env.App->PostMessage([&] {
                form.Update();
                const vcl::TPixelView view = form.SurfaceView();
                frame.clear();
                for (int y = 0; y < view.Height; ++y)
                    frame.insert(frame.end(), view.Row(y), view.Row(y) + view.Width);
            });
        };
        // Waits for one more sequence to end than have ended so far, so it must follow something
        // that starts one. The final ProcessMessages handles what is still queued, such as the
        // copy posted by the last tick.
        auto playOut = [&] {
            const int target = sequences + 1;
            while (sequences < target)
                env.App->HandleMessage();
            env.App->ProcessMessages();
        };
        form.Show();
        playOut();
        env.Screen->Resize(form.WindowId(), width, height);
        playOut();
    }
    fs::current_path(previous);
    // Drops the top byte, since this result is compared with decoded PNG frames, whose opaque
    // pixels are plain RRGGBB values such as 0xC0C0C0.
    for (vcl::TPixel& p : frame)
        p &= 0xFFFFFF;
    return frame;
}

TEST_F(RecorderFixture, SequenceAtASizeShowsTheWindowLaidOutAtThatSize) {
    const fs::path log = Dir / "run.tsv", frames = Dir / "frames";
    ASSERT_EQ(Run({"sequence", "--in", (Dir / "pictures").string(), "--size", "420x400", "--rate",
                   "20", "--log", log.string(), "--frames", frames.string()}),
              0);
    // One sequence, started by the window's first showing, at that size.
    const std::vector<std::string> lines = Lines(log);
    ASSERT_EQ(lines.size(), 22u * 2 + 1);
    // The last field of an end line is the number of ticks of its run, as the 7 in "350, end, 1,
    // 7". The piece cut off still begins with its tab, which stoi skips as white space. The sum
    // over the runs must equal the number of PNG files.
    int ticks = 0;
    for (const std::string& line : lines)
        if (line.find("\tend\t") != std::string::npos)
            ticks += std::stoi(line.substr(line.rfind('\t')));
    ASSERT_EQ(Frames(frames), ticks);

    // From the first frame on, the gradient fills the widened picture area and the status
    // panel lies along the bottom edge.
    const vcl::TDecodedImage first = ReadPicture(frames / "frame-000.png");
    ASSERT_EQ(first.Width, 420);
    ASSERT_EQ(first.Height, 400);
    auto at = [](const vcl::TDecodedImage& image, int x, int y) {
        return image.Pixels[static_cast<size_t>(y) * image.Width + x];
    };
    // Column 405 lies beyond the design width of 338 and column 10 within it. The gradient changes
    // only from top to bottom, so equal colours in row 240 show that it reaches the added width.
    EXPECT_EQ(at(first, 405, 240), at(first, 10, 240)) << "gradient";
    EXPECT_EQ(at(first, 410, 378), 0xC0C0C0u) << "status panel";

    // The end of the sequence is what ombrix-demo shows after the user sized its window so.
    char name[32];
    // Frames are numbered from 0 over the whole sequence, so the last one is the number of ticks
    // less one.
    std::snprintf(name, sizeof name, "frame-%03d.png", ticks - 1);
    const vcl::TDecodedImage last = ReadPicture(frames / name);
    // The recorder plays one sequence at this size, the helper a second one after a resize, so
    // equality also shows that the earlier sequence leaves no trace in the final picture.
    EXPECT_TRUE(last.Pixels == LastFrameAfterAUserResize(Dir / "pictures", 420, 400, 20));
}

TEST_F(RecorderFixture, EffectWritesAGifWithTheRealDelays) {
    const fs::path gif = Dir / "explode.gif", frames = Dir / "frames";
    ASSERT_EQ(Run({"effect", "--picture", Picture("earth.bmp"), "--effect", "ViewExplode",
                   "--delay", "5", "--gif", gif.string(), "--frames", frames.string()}),
              0);
    EXPECT_EQ(Frames(frames), 22);
    const std::vector<int> delays = GifDelays(gif);
    // The number of frames in the GIF is left open and only the sum of their delays is fixed: 21
    // ticks of 5 hundredths and 200 for the last frame make 305.
    ASSERT_GE(delays.size(), 2u);
    int total = 0;
    for (int d : delays)
        total += d;
    EXPECT_EQ(total, 21 * 5 + 200);         // 50 ms a tick, the last frame held for 2 s
    EXPECT_EQ(ReadPicture(gif).Width, 200); // earth.bmp's
}

TEST_F(RecorderFixture, EffectAndSequenceTakeAnySupportedPicture) {
    vcl::TBitmap green(50, 30);
    green.Canvas().Brush().Color = vcl::clLime;
    green.Canvas().FillRect(vcl::TRect(0, 0, 50, 30));
    vcl::WritePng(Picture("green.png"), green.View());
    const ombrix::testing::TPictureBytes jpeg =
        ombrix::testing::MakeJpeg({.Width = 64, .Height = 40});
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the recorder opens the file.
    std::ofstream(Picture("grey.jpg"), std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()),
               static_cast<std::streamsize>(jpeg.size()));
    const fs::path frames = Dir / "frames";
    ASSERT_EQ(Run({"effect", "--picture", Picture("green.png"), "--before", Picture("grey.jpg"),
                   "--effect", "WipeUpSlide", "--rate", "25", "--frames", frames.string()}),
              0);
    // 100 / 25 + 2 = 6 ticks, so frame-005 is the last and shows the finished picture, green from
    // its first pixel.
    EXPECT_EQ(Frames(frames), 6);
    EXPECT_EQ(ReadPicture(frames / "frame-005.png").Pixels[0], 0x00FF00u);

    // The two options take the place of earth.bmp and skyline.bmp. The absence of an error line
    // and the end of run 22 together show that the script played through with both formats.
    const fs::path log = Dir / "run.tsv";
    ASSERT_EQ(Run({"sequence", "--in", (Dir / "pictures").string(), "--first", Picture("green.png"),
                   "--second", Picture("grey.jpg"), "--rate", "20", "--log", log.string()}),
              0);
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text.find("error"), std::string::npos) << text;
    EXPECT_NE(text.find("\tend\t22\t"), std::string::npos) << text;
}

TEST_F(RecorderFixture, GalleryShowsEveryEffectAtFivePoints) {
    const fs::path sheet = Dir / "gallery.png";
    ASSERT_EQ(Run({"gallery", "--in", (Dir / "pictures").string(), "--out", sheet.string()}), 0);
    const vcl::TDecodedImage image = ReadPicture(sheet);
    const int cellW = 120, cellH = 90; // skyline.bmp, the larger, halved
    // Each column is a cell and a gap of 4 pixels to the right of the label column; each row is a
    // cell and the same gap below a heading 20 pixels high.
    EXPECT_EQ(image.Width, GalleryLabelWidth + GalleryColumns * (cellW + 4));
    EXPECT_EQ(image.Height, 20 + ombrix::AllEffectCount * (cellH + 4));
    auto at = [&](int row, int column, int x, int y) {
        return image.Pixels[static_cast<size_t>(20 + row * (cellH + 4) + y) * image.Width +
                            GalleryLabelWidth + column * (cellW + 4) + x];
    };
    // ViewExplode (row 4) starts on the background and ends on the whole picture.
    EXPECT_EQ(at(4, 0, cellW / 2, cellH / 2), 0xC0C0C0u);
    // Probed at a quarter of the width, away from the centre, where the picture shows only once
    // the explosion has spread that far.
    EXPECT_NE(at(4, 4, cellW / 4, cellH / 2), 0xC0C0C0u);
    // HideImplode (row 1) the other way round.
    EXPECT_NE(at(1, 1, cellW / 2, cellH / 2), 0xC0C0C0u);
    EXPECT_EQ(at(1, 4, cellW / 2, cellH / 2), 0xC0C0C0u);

    // The README's copy is this sheet: its frames must be today's (the names, drawn with the
    // machine's fonts, are left out of the comparison).
    const fs::path committed = fs::path(OMBRIX_SOURCE_DIR) / "docs" / "gallery.png";
    const vcl::TDecodedImage docs = ReadPicture(committed);
    // Both sizes must agree before the loop, which reads the two images with one index computed
    // from the new sheet's width.
    ASSERT_EQ(docs.Width, image.Width);
    ASSERT_EQ(docs.Height, image.Height);
    // Counted first and checked once, so that an outdated sheet gives a single failure with the
    // command to run instead of one for each pixel.
    int differing = 0;
    for (int y = 20; y < image.Height; ++y)
        for (int x = GalleryLabelWidth; x < image.Width; ++x) {
            const size_t i = static_cast<size_t>(y) * image.Width + x;
            differing += image.Pixels[i] != docs.Pixels[i];
        }
    EXPECT_EQ(differing, 0) << "docs/gallery.png is out of date; write it anew with\n"
                               "  build/demo/ombrix-record gallery --in build/demo --out "
                               "docs/gallery.png";
}

TEST_F(RecorderFixture, BadArgumentsAndFailures) {
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* message;
    };
    // Code 2 stands for arguments that are refused before any work, code 1 for a run that fails on
    // a file or has nothing to write. The message need only occur somewhere in the error text. A
    // delay of 0 is refused for effect but accepted for sequence, which then records no frames and
    // so cannot write its GIF.
    const Case cases[] = {
        {{}, 2, "no mode"},
        {{"paint"}, 2, "unknown mode"},
        {{"effect", "--picture", "x.bmp"},
         2,
         "needs --picture, --effect and --frames, --gif or --raw"},
        {{"effect", "--picture", "x.bmp", "--effect", "None", "--gif"}, 2, "--gif needs a value"},
        {{"effect", "--picture", "", "--effect", "None"}, 2, "--picture needs a value"},
        {{"effect", "--rate", "12a"}, 2, "--rate needs a whole number from 1 to 100"},
        // At rate 0 a transition never ends: refused in every mode with the same text.
        {{"effect", "--rate", "0"}, 2, "--rate needs a whole number from 1 to 100"},
        {{"gallery", "--rate", "0"}, 2, "--rate needs a whole number from 1 to 100"},
        {{"sequence", "--rate", "0"}, 2, "--rate needs a whole number from 1 to 20"},
        {{"sequence", "--rate", "21"}, 2, "--rate needs a whole number from 1 to 20"},
        {{"effect", "--delay", "0"}, 2, "--delay needs a whole number from 1 to 100"},
        {{"effect", "--background", "12345G"}, 2, "RRGGBB"},
        {{"effect", "--log", "x"}, 2, "unknown option '--log' for effect"},
        {{"sequence", "--size", "9000x10"}, 2, "--size"},
        {{"sequence", "--first"}, 2, "--first needs a value"},
        {{"gallery"}, 2, "gallery needs --out"},
        {{"effect", "--picture", "pictures/earth.bmp", "--effect", "None", "--gif",
          "/nonexistent/e.gif"},
         1,
         "Cannot write file /nonexistent/e.gif"},
        {{"gallery", "--in", "pictures", "--out", "/nonexistent/g.png"}, 1, "/nonexistent/g.png"},
        {{"sequence", "--in", "pictures", "--delay", "0", "--gif", "none.gif"},
         1,
         "No frames to write to"},
        {{"effect", "--picture", "huge.png", "--effect", "None", "--frames", "f"},
         1,
         "PNG image huge.png is too large: 40000 x 40000 pixels"},
        {{"effect", "--picture", "pictures/earth.bmp", "--effect", "None", "--frames",
          "/proc/version/f"},
         1,
         "/proc/version/f"},
        {{"sequence", "--delay", "500"}, 2, "--delay"},
        {{"sequence", "--size", "0x10"}, 2, "--size"},
        {{"layout"}, 2, "at least one --size"},
        {{"effect", "--picture", "x.bmp", "--effect", "Sparkle", "--frames", "f"},
         2,
         "unknown effect name 'Sparkle'; the effects are: None, HideImplode, HideZoomIn,"},
        {{"effect", "--picture", "missing.bmp", "--effect", "None", "--frames", "f"},
         1,
         "Cannot open file missing.bmp"},
    };
    // The cases name their files relative to this folder. It is set again at the end of each turn
    // of the loop, because Run goes back to the folder the test started in.
    fs::current_path(Dir);
    {
        ombrix::testing::TPictureBytes huge = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        // Width and height are both 0x9C40, that is 156 * 256 + 64 = 40000. The data chunk is
        // empty, so the size in the header is all the reader has to refuse the picture by.
        ombrix::testing::PutPngChunk(huge, "IHDR",
                                     {0, 0, 0x9C, 0x40, 0, 0, 0x9C, 0x40, 8, 2, 0, 0, 0});
        ombrix::testing::PutPngChunk(huge, "IDAT", {});
        std::ofstream("huge.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(huge.data()),
                   static_cast<std::streamsize>(huge.size()));
    }
    for (const Case& c : cases) {
        std::string err;
        EXPECT_EQ(Run(c.args, nullptr, &err), c.code);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        fs::current_path(Dir);
    }
}

// ---- Pictures from outside ----

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Replaces a file that is already there, and has closed the new one when the function returns.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

TEST_F(RecorderFixture, AnIconPlaysWithItsAlphaInEveryMode) {
    ombrix::testing::TIconImage image;
    image.Bits = 32;
    // An opaque, a half transparent, a fully transparent and another opaque pixel. Over the green
    // background the second keeps 128 of 255 parts of its blue and lets 127 parts of the green
    // through, which gives 0x007F80; the third becomes the background, although its hidden colour
    // is white.
    image.Colours = {{0xFFFF0000, 0x800000FF, 0x00FFFFFF, 0xFFFF0000}};
    image.Mask = {{0, 0, 0, 0}};
    WriteBytes(Picture("logo.ico"), ombrix::testing::BuildIco({{image.Build()}}));
    const fs::path frames = Dir / "frames";
    ASSERT_EQ(Run({"effect", "--picture", Picture("logo.ico"), "--effect", "WipeLeftRoll", "--rate",
                   "50", "--background", "00FF00", "--frames", frames.string()}),
              0);
    // At rate 50 the effect takes 100 / 50 + 2 = 4 ticks, so frame-003 is the last.
    const vcl::TDecodedImage last = ReadPicture(frames / "frame-003.png");
    EXPECT_EQ(last.Pixels, (std::vector<vcl::TPixel>{0xFF0000, 0x007F80, 0x00FF00, 0xFF0000}));

    const fs::path log = Dir / "run.tsv", sheet = Dir / "sheet.png";
    ASSERT_EQ(Run({"sequence", "--in", (Dir / "pictures").string(), "--first", Picture("logo.ico"),
                   "--rate", "20", "--log", log.string()}),
              0);
    EXPECT_EQ(Lines(log).size(), 22u * 2 + 1);
    EXPECT_EQ(Run({"gallery", "--in", (Dir / "pictures").string(), "--second", Picture("logo.ico"),
                   "--out", sheet.string()}),
              0);
}

TEST_F(RecorderFixture, APictureTallerThan8192IsDrawnWhole) {
    ombrix::testing::TPngPlan plan;
    plan.Width = 2, plan.Height = 9000;
    // The first pixel holds the remainder and the quotient of y by 251, so no two rows are alike:
    // row 8192 begins with 160 and 32, as 32 * 251 + 160 = 8192. A row that is missing, repeated
    // or shifted therefore shows in the comparison.
    for (uint32_t y = 0; y < plan.Height; ++y)
        plan.Rows.push_back({uint16_t(y % 251), uint16_t(y / 251), 7, 200, 100, uint16_t(y % 256)});
    WriteBytes(Picture("tall.png"), ombrix::testing::MakePng(plan));
    const fs::path frames = Dir / "frames";
    // None draws the whole picture in its single tick, so frame-000 can be compared with the
    // source pixel by pixel.
    ASSERT_EQ(Run({"effect", "--picture", Picture("tall.png"), "--effect", "None", "--frames",
                   frames.string()}),
              0);
    EXPECT_EQ(ReadPicture(frames / "frame-000.png").Pixels,
              ReadPicture(Picture("tall.png")).Pixels);
}

TEST_F(RecorderFixture, TransparentPixelsShowExactlyTheBackgroundUnderThem) {
    // Clear everywhere but a red corner that shows where the picture lies.
    ombrix::testing::TPngPlan plan;
    plan.Width = 40, plan.Height = 30, plan.ColorType = PNG_COLOR_TYPE_RGB_ALPHA;
    for (uint32_t y = 0; y < plan.Height; ++y) {
        // The transparent pixels carry red as well, so a colour drawn in spite of an alpha of 0
        // would differ from the gradient.
        std::vector<uint16_t> row;
        for (uint32_t x = 0; x < plan.Width; ++x)
            row.insert(row.end(), {255, 0, 0, uint16_t(x == 0 && y == 0 ? 255 : 0)});
        plan.Rows.push_back(row);
    }
    WriteBytes(Picture("clear.png"), ombrix::testing::MakePng(plan));
    const fs::path frames = Dir / "frames";
    // At rate 20 the first run takes 100 / 20 + 2 = 7 ticks, which are frames 000 to 006.
    ASSERT_EQ(Run({"sequence", "--in", (Dir / "pictures").string(), "--first", Picture("clear.png"),
                   "--size", "600x900", "--rate", "20", "--frames", frames.string()}),
              0);
    // The last frame of the first run: the gradient runs from top to bottom, so each row of
    // the picture must match the row just left of it.
    const vcl::TDecodedImage frame = ReadPicture(frames / "frame-006.png");
    auto at = [&](int x, int y) { return frame.Pixels[static_cast<size_t>(y) * frame.Width + x]; };
    // Searches row by row for the first pure red pixel, the picture's top left corner. The inner
    // break leaves only one row; the outer condition ends the search once left is set.
    int left = -1, top = -1;
    for (int y = 0; y < frame.Height && left < 0; ++y)
        for (int x = 0; x < frame.Width; ++x)
            if (at(x, y) == 0xFF0000) {
                left = x, top = y;
                break;
            }
    // Fails when no red was found, as left is then still -1, and also when the picture touches the
    // edge, as the loop below reads the column at left - 1.
    ASSERT_GT(left, 0);
    // Rows 1 to 29 of the 30; x 20 is the middle of the picture's 40 columns, and left - 1 is the
    // last column outside it.
    for (int y = top + 1; y < top + 30; ++y)
        EXPECT_EQ(at(left + 20, y), at(left - 1, y)) << "row " << y - top << " of the picture";
}

TEST_F(RecorderFixture, GalleryShrinksAWidePictureOnceToWhatItShows) {
    ombrix::testing::TPngPlan plan;
    plan.Width = 1200, plan.Height = 600;
    for (uint32_t y = 0; y < plan.Height; ++y)
        plan.Rows.push_back(std::vector<uint16_t>(plan.Width * 3, uint16_t((y / 2) % 256)));
    WriteBytes(Picture("wide.png"), ombrix::testing::MakePng(plan));
    const fs::path sheet = Dir / "gallery.png";
    ASSERT_EQ(Run({"gallery", "--in", (Dir / "pictures").string(), "--first", Picture("wide.png"),
                   "--out", sheet.string()}),
              0);
    const vcl::TDecodedImage image = ReadPicture(sheet);
    // The picture of 1200 x 600 ends up as 120 x 60, a tenth each way with its proportions kept.
    // The cells take this height and not the 90 that skyline.bmp gives in the sheet of the
    // demonstration's own pictures.
    EXPECT_EQ(image.Width, GalleryLabelWidth + GalleryColumns * (120 + 4));
    EXPECT_EQ(image.Height, 20 + ombrix::AllEffectCount * (60 + 4));
}

TEST_F(RecorderFixture, AFailedRunLeavesNoGifAndNamesTheFileAndReason) {
    // Sixteen bytes, fewer than the 54 that the headers of a bitmap file take, so reading stops
    // inside them.
    WriteBytes(Picture("cut.bmp"), {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0});
    const fs::path gif = Dir / "run.gif", log = Dir / "run.tsv";
    std::string err;
    EXPECT_EQ(Run({"sequence", "--in", (Dir / "pictures").string(), "--first", Picture("cut.bmp"),
                   "--gif", gif.string(), "--log", log.string()},
                  nullptr, &err),
              1);
    EXPECT_FALSE(fs::exists(gif));
    // The printed text names the file and the reason, while the log below holds the shorter text
    // of the error box, without either.
    EXPECT_EQ(err, "ombrix-record: Bitmap image " + Picture("cut.bmp") +
                       " is not valid: the file ends early\n");
    // The error box showed the platform's text.
    const std::vector<std::string> lines = Lines(log);
    ASSERT_FALSE(lines.empty());
    // The first picture already fails to load, so the error comes at time 0 and no run has a start
    // line before it.
    EXPECT_EQ(lines[0], "0\terror\tBitmap image is not valid.");

    EXPECT_EQ(
        Run({"effect", "--picture", Picture("cut.bmp"), "--effect", "None", "--gif", gif.string()},
            nullptr, &err),
        1);
    EXPECT_FALSE(fs::exists(gif));
    EXPECT_NE(err.find("Bitmap image " + Picture("cut.bmp") + " is not valid: the file ends"),
              std::string::npos)
        << err;
}

TEST_F(RecorderFixture, TheManPageAndTheListNameEveryEffect) {
    std::ifstream in(fs::path(OMBRIX_SOURCE_DIR) / "packaging" / "ombrix-record.1.in");
    const std::string page((std::istreambuf_iterator<char>(in)), {});
    // The separator stands only between names; the one added here lets the last name also be found
    // with a newline after it.
    const std::string list = EffectNameList("\n") + "\n";
    for (std::string_view name : ombrix::AllEffectNames) {
        // The search begins at the section's heading, so a mention earlier in the page does not
        // count. Without the heading the start is npos, nothing is found and the next check fails.
        const size_t at = page.find(name, page.find(".SH EFFECTS"));
        ASSERT_NE(at, std::string::npos) << name;
        // The comma or full stop shows that the name ends there, so a longer name that merely
        // begins with this one is not accepted for it.
        EXPECT_TRUE(page[at + name.size()] == ',' || page[at + name.size()] == '.') << name;
        EXPECT_NE(list.find(std::string(name).append("\n")), std::string::npos) << name;
    }
    // One newline for each name: with every name found above, the count shows that the list holds
    // no further entries.
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), ombrix::AllEffectCount);
}

} // namespace
