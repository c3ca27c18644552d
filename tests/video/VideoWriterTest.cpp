/*
 * Runs the video writers against real files in a temporary folder and reads the results back,
 * through FFmpeg or as plain bytes. A writer is opened, given frames with AddFrame and
 * RepeatFrame, and completed with Finish; one destroyed before Finish must remove what it made.
 * TOutputFile is also tested directly for the rule that a name appears only on Commit.
 */
#include "support/TempFolder.h"
#include "video/DecodedVideo.h"

#include "vcl/core/Exceptions.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/video/FrameFolderWriter.h"
#include "vcl/video/OutputFile.h"
#include "vcl/video/RawVideoWriter.h"
#include "vcl/video/VideoFormat.h"
#include "vcl/video/VideoWriter.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

using namespace vcl;
using ombrix::testing::DecodeVideo;
using ombrix::testing::TDecodedVideo;

namespace {

namespace fs = std::filesystem;

struct VideoWriterFixture : ::testing::Test {
    ombrix::testing::TempFolder Temp{"video-test"};
    fs::path Dir = Temp.Path();
    std::string In(const std::string& name) const { return (Dir / name).string(); }
    // Files in the folder, temporary ones included.
    size_t FilesLeft() const {
        // Counts entries at the top level only, so a subfolder is one entry whatever it holds.
        return static_cast<size_t>(std::distance(fs::directory_iterator(Dir), {}));
    }
};

// Smooth gradients, as photos have them, moved along by shade from frame to frame.
void Paint(TBitmap& bitmap, int shade) {
    // Shade moves only red, which wraps at 256. Blue stays within its byte up to a width of 128
    // and green up to a height of 64; larger bitmaps would spill into other channels.
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            bitmap.ScanLine(y)[x] =
                TPixel((2 * x + shade) & 0xFF) << 16 | TPixel(4 * y) << 8 | TPixel(255 - 2 * x);
}

// Peak signal-to-noise ratio in dB over the three colour channels. The first picture must be
// packed row by row at the size of the second, since one running index walks it.
double Psnr(const std::vector<uint32_t>& a, TBitmap& b) {
    double sum = 0;
    size_t n = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x, ++n)
            for (int shift : {0, 8, 16}) {
                const double d =
                    double((a[n] >> shift) & 0xFF) - double((b.ScanLine(y)[x] >> shift) & 0xFF);
                sum += d * d;
            }
    const double mse = sum / (3.0 * n);
    // Identical pictures would divide by zero, so they score 99. The 30 dB asked for below allows
    // a mean squared error of about 65, or some 8 levels per channel.
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

struct FormatCase {
    const char* File;
    TVideoFormat Format;
    const char* Codec;
};

// 64x48 at 30 fps: 10 frames, each but the first two shown twice (repeated): 18 in all.
TEST_F(VideoWriterFixture, EachFormatHoldsEveryFrameForItsTime) {
    const FormatCase cases[] = {
        {"show.mp4", TVideoFormat::Mp4, "h264"},
        {"show.webm", TVideoFormat::WebM, "vp9"},
        {"show.png", TVideoFormat::Apng, "apng"},
        {"show.gif", TVideoFormat::Gif, "gif"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.File);
        auto writer = OpenVideoWriter(c.Format, In(c.File), TVideoSettings{64, 48, 30, -1});
        TBitmap last(64, 48);
        for (int i = 0; i < 10; ++i) {
            Paint(last, 40 + 20 * i);
            writer->AddFrame(last.View());
            // The last call of the loop is a repeat, so the final picture must still be written
            // out when the writer finishes.
            if (i >= 2) writer->RepeatFrame();
        }
        EXPECT_FALSE(fs::exists(In(c.File))) << "named before it is complete";
        writer->Finish();
        EXPECT_EQ(writer->Frames(), 18);
        // The last frame: a GIF shows a repeated frame as one that lasts longer.
        const bool gif = c.Format == TVideoFormat::Gif;
        // Frames are numbered from 0: the last of 18 is 17, and the last of the GIF's 10 is 9.
        const TDecodedVideo video = DecodeVideo(In(c.File), gif ? 9 : 17);
        ASSERT_TRUE(video.Opened);
        EXPECT_EQ(video.Codec, c.Codec);
        EXPECT_EQ(video.Width, 64);
        EXPECT_EQ(video.Height, 48);
        // GIF delays are whole hundredths of a second, so 1/30 s cannot be stored exactly. The
        // tolerance allows just over one hundredth on the total of 0.6 s.
        EXPECT_NEAR(video.Seconds, 18 / 30.0, 0.011);
        EXPECT_EQ(video.Frames, gif ? 10 : 18);
        ASSERT_FALSE(video.Kept.empty());
        EXPECT_GE(Psnr(video.Kept, last), 30);
        if (c.Format == TVideoFormat::Mp4 || c.Format == TVideoFormat::WebM) {
            EXPECT_EQ(video.Primaries, AVCOL_PRI_BT709);
            EXPECT_EQ(video.Matrix, AVCOL_SPC_BT709);
            // MPEG range is the limited one, with luma from 16 to 235.
            EXPECT_EQ(video.Range, AVCOL_RANGE_MPEG);
        }
        EXPECT_EQ(FilesLeft(), 1u);
        // Each case must start with an empty folder for the count above to hold.
        fs::remove(In(c.File));
    }
}

TEST_F(VideoWriterFixture, Mp4PutsItsIndexFirst) {
    auto writer =
        OpenVideoWriter(TVideoFormat::Mp4, In("show.mp4"), TVideoSettings{64, 48, 25, 30});
    TBitmap frame(64, 48);
    Paint(frame, 200);
    writer->AddFrame(frame.View());
    writer->Finish();
    std::ifstream in(In("show.mp4"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_NE(bytes.find("moov"), std::string::npos);
    // The moov box holds the index and mdat the coded frames, so the smaller offset means a player
    // meets the index first.
    EXPECT_LT(bytes.find("moov"), bytes.find("mdat"));    // plays while it loads
    // The box type colr is followed directly by its colour type nclx, so the two read as one run
    // of eight characters.
    EXPECT_NE(bytes.find("colrnclx"), std::string::npos); // BT.709 in the container too
}

TEST_F(VideoWriterFixture, AnAbandonedWriterLeavesNothing) {
    for (TVideoFormat format : {TVideoFormat::Mp4, TVideoFormat::WebM, TVideoFormat::Apng,
                                TVideoFormat::Gif, TVideoFormat::Folder}) {
        SCOPED_TRACE(VideoFormatName(format));
        // The format is passed explicitly, so the meaningless extension does not matter.
        const std::string path = format == TVideoFormat::Folder ? In("frames/") : In("show.out");
        {
            auto writer = OpenVideoWriter(format, path, TVideoSettings{64, 48, 30, -1});
            TBitmap frame(64, 48);
            Paint(frame, 100);
            writer->AddFrame(frame.View());
            writer->RepeatFrame();
        }
        // The writer is destroyed at the end of the block without Finish. For Folder, zero entries
        // means the directory it created is gone as well.
        EXPECT_EQ(FilesLeft(), 0u);
    }
}

TEST_F(VideoWriterFixture, AFolderThatWasThereStaysWithOnlyItsOwnFiles) {
    fs::create_directories(In("frames"));
    // The temporary stream is closed at the end of the statement, so the note is on disk before
    // the writer opens the folder.
    std::ofstream(In("frames/notes.txt")) << "mine";
    {
        auto writer =
            OpenVideoWriter(TVideoFormat::Folder, In("frames"), TVideoSettings{8, 8, 30, -1});
        TBitmap frame(8, 8);
        Paint(frame, 100);
        writer->AddFrame(frame.View());
    }
    EXPECT_TRUE(fs::exists(In("frames/notes.txt")));
    // Frame 0 was added but never finished, so it must go while the foreign file stays.
    EXPECT_FALSE(fs::exists(TFrameFolderWriter::FrameFile(In("frames"), 0)));

    auto writer = OpenVideoWriter(TVideoFormat::Folder, In("frames"), TVideoSettings{8, 8, 30, -1});
    TBitmap frame(8, 8);
    Paint(frame, 100);
    writer->AddFrame(frame.View());
    // A folder has no frame durations, so a repeat becomes a further numbered file, and its size
    // must equal the first one's.
    writer->RepeatFrame();
    writer->Finish();
    EXPECT_TRUE(fs::exists(In("frames/frame-00001.png")));
    EXPECT_EQ(fs::file_size(In("frames/frame-00000.png")),
              fs::file_size(In("frames/frame-00001.png")));
}

TEST_F(VideoWriterFixture, RawFramesAreRgbaBytes) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    // The writer is given the pipe's descriptor. Two frames of 2x1 pixels take 16 bytes, which fit
    // in the pipe's buffer, so nobody has to read while it writes.
    TRawVideoWriter writer(pipeEnds[1], TVideoSettings{2, 1, 30, -1});
    TBitmap frame(2, 1);
    frame.ScanLine(0)[0] = 0x00112233;
    frame.ScanLine(0)[1] = 0xFFA0B0C0; // the top byte is not alpha in a frame
    writer.AddFrame(frame.View());
    writer.RepeatFrame();
    // Finish has not been called, so both frames must already have reached the pipe when AddFrame
    // and RepeatFrame return.
    close(pipeEnds[1]);
    // Twice the expected size, so surplus bytes would show up in the count.
    uint8_t bytes[32];
    const ssize_t n = read(pipeEnds[0], bytes, sizeof bytes);
    close(pipeEnds[0]);
    // Red, green, blue, then alpha fixed at 0xFF: 0x00112233 becomes 11 22 33 FF although its top
    // byte is 0.
    const uint8_t want[] = {0x11, 0x22, 0x33, 0xFF, 0xA0, 0xB0, 0xC0, 0xFF};
    ASSERT_EQ(n, 16);
    EXPECT_EQ(std::memcmp(bytes, want, 8), 0);
    EXPECT_EQ(std::memcmp(bytes + 8, want, 8), 0);
}

TEST_F(VideoWriterFixture, FailuresNameTheOutput) {
    // An output that cannot be made fails before any frame, and leaves nothing.
    for (TVideoFormat format : {TVideoFormat::Mp4, TVideoFormat::Gif, TVideoFormat::Folder}) {
        const std::string path = In("missing/folder/show.mp4");
        try {
            // Directories cannot be created under /proc, even by root, so the folder writer has to
            // fail there.
            OpenVideoWriter(format, format == TVideoFormat::Folder ? "/proc/frames" : path,
                            TVideoSettings{64, 48, 30, -1});
            ADD_FAILURE() << VideoFormatName(format);
        } catch (const Exception& e) {
            EXPECT_NE(std::string(e.what()).find("Cannot write file"), std::string::npos);
        }
    }
    auto writer =
        OpenVideoWriter(TVideoFormat::Mp4, In("show.mp4"), TVideoSettings{64, 48, 30, -1});
    TBitmap wrong(32, 32);
    EXPECT_THROW(writer->AddFrame(wrong.View()), Exception);
    // The refused 32x32 frame must not be remembered as the last one, or this repeat would
    // succeed.
    EXPECT_THROW(writer->RepeatFrame(), Exception); // nothing to repeat yet is not a frame
    // An odd width is refused on opening, before any frame is given.
    EXPECT_THROW(OpenVideoWriter(TVideoFormat::Mp4, In("odd.mp4"), TVideoSettings{63, 48, 30, -1}),
                 Exception);
}

TEST_F(VideoWriterFixture, AnOutputFileIsNamedOnlyWhenCommitted) {
    {
        TOutputFile file(In("video.mp4"));
        EXPECT_TRUE(fs::exists(file.TemporaryPath()));
        // The temporary file lies beside its target because a rename cannot cross file systems.
        EXPECT_EQ(fs::path(file.TemporaryPath()).parent_path(), Dir);
        EXPECT_FALSE(fs::exists(In("video.mp4")));
    }
    // Leaving the block without Commit deletes the temporary file.
    EXPECT_EQ(FilesLeft(), 0u);
    std::ofstream(In("video.mp4")) << "an older video";
    TOutputFile file(In("video.mp4"));
    // Written and closed within this statement, so the text is complete before Commit renames the
    // file over the older video.
    std::ofstream(file.TemporaryPath()) << "new";
    file.Commit();
    std::ifstream in(In("video.mp4"));
    std::string text;
    in >> text;
    EXPECT_EQ(text, "new");
    EXPECT_EQ(FilesLeft(), 1u);
}

// The rename would put a plain file where a pipe or a device (/dev/null) stands.
TEST_F(VideoWriterFixture, AnOutputFileNeverTakesThePlaceOfWhatIsNotAFile) {
    ASSERT_EQ(::mkfifo(In("pipe.mp4").c_str(), 0600), 0);
    fs::create_directory(In("folder.mp4"));
    for (const char* name : {"pipe.mp4", "folder.mp4"}) {
        try {
            // The constructor must refuse by looking at the file type. Opening the pipe for
            // writing would block, as it has no reader.
            TOutputFile file(In(name));
            ADD_FAILURE() << name;
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Cannot write file " + In(name) + ": not a regular file");
        }
    }
    EXPECT_TRUE(fs::is_fifo(In("pipe.mp4")));
    // The pipe and the folder themselves; no temporary file was left beside them.
    EXPECT_EQ(FilesLeft(), 2u);
}

} // namespace
