/*
 * Writes GIF files with TGifWriter, reads them back with giflib and compares frame rectangles,
 * delays and pixels with what went in. The writer lives in an inner scope so that its file is
 * complete before Slurped opens it; the second test relies on the end of that scope alone, without
 * calling Finish.
 */
#include "vcl/writers/GifWriter.h"
#include "support/TempFolder.h"
#include "vcl/core/Exceptions.h"
#include "vcl/graphics/Bitmap.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

using namespace vcl;

namespace {

// Each test writes its GIF in a folder of its own.
struct GifWriter : ::testing::Test {
    ombrix::testing::TempFolder temp{"gif-writer-test"};
    // Must stay below temp: members are initialised in order of declaration, and this one calls
    // temp.File.
    const std::string path = temp.File("out.gif");
};

struct Slurped {
    GifFileType* gif = nullptr;
    explicit Slurped(const std::string& path) {
        int error = 0;
        gif = DGifOpenFileName(path.c_str(), &error);
        // A file that opens but cannot be read in full is closed here and gif set to null, so
        // callers have one failure to test for and the destructor does not close it again.
        if (gif && DGifSlurp(gif) != GIF_OK) {
            DGifCloseFile(gif, &error);
            gif = nullptr;
        }
    }
    ~Slurped() {
        int error = 0;
        if (gif) DGifCloseFile(gif, &error);
    }
    int Delay(int frame) const {
        GraphicsControlBlock gcb;
        DGifSavedExtensionToGCB(gif, frame, &gcb);
        return gcb.DelayTime;
    }
    // x and y count on the whole canvas and must lie inside the rectangle the frame stores; the
    // frame needs a colour table of its own. Pixel 7, 7 of a frame 10 wide at 5, 6 has index (7 -
    // 6) * 10 + (7 - 5) = 12.
    TPixel Pixel(int frame, int x, int y) const {
        const SavedImage& image = gif->SavedImages[frame];
        const GifImageDesc& d = image.ImageDesc;
        int index = image.RasterBits[(y - d.Top) * d.Width + (x - d.Left)];
        const GifColorType& c = d.ColorMap->Colors[index];
        return (c.Red << 16) | (c.Green << 8) | c.Blue;
    }
};

TEST_F(GifWriter, StoresChangedRectanglesAndMergesUnchangedFrames) {
    TBitmap frame(40, 30);
    {
        TGifWriter gif(path, 40, 30);
        frame.Canvas().Brush().Color = clTeal;
        frame.Canvas().FillRect(TRect(0, 0, 40, 30));
        gif.AddFrame(frame.View(), 50);
        frame.Canvas().Brush().Color = clRed;
        frame.Canvas().FillRect(TRect(5, 6, 15, 10));
        // These 55 ms and the 45 ms of the unchanged frame make the 10 hundredths expected of the
        // second stored frame.
        gif.AddFrame(frame.View(), 55);
        gif.AddFrame(frame.View(), 45); // unchanged: lengthens the previous frame
        frame.Canvas().Brush().Color = clYellow;
        frame.Canvas().FillRect(TRect(39, 29, 40, 30));
        gif.AddFrame(frame.View(), 33);
        gif.Finish();
        EXPECT_EQ(gif.FramesWritten(), 3);
    }
    Slurped read(path);
    ASSERT_NE(read.gif, nullptr);
    ASSERT_EQ(read.gif->ImageCount, 3);
    const GifImageDesc& second = read.gif->SavedImages[1].ImageDesc;
    EXPECT_EQ(second.Left, 5);
    EXPECT_EQ(second.Top, 6);
    EXPECT_EQ(second.Width, 10);
    EXPECT_EQ(second.Height, 4);
    EXPECT_EQ(read.Delay(0), 5);
    EXPECT_EQ(read.Delay(1), 10);
    EXPECT_EQ(read.Delay(2), 3); // 183 ms in all: 18 cs, with the rounding carried
    EXPECT_EQ(read.Pixel(0, 0, 0), ColorToPixel(clTeal));
    EXPECT_EQ(read.Pixel(1, 7, 7), ColorToPixel(clRed));
    EXPECT_EQ(read.Pixel(2, 39, 29), ColorToPixel(clYellow));
}

TEST_F(GifWriter, ManyColoursStayClose) {
    TBitmap frame(256, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x)
            frame.ScanLine(y)[x] = (x << 16) | ((y * 4) << 8) | (255 - x);
    {
        TGifWriter gif(path, 256, 64);
        gif.AddFrame(frame.View(), 100);
    }
    Slurped read(path);
    ASSERT_NE(read.gif, nullptr);
    // The picture has 256 * 64 = 16384 colours and a GIF colour table holds at most 256, hence the
    // tolerance per channel.
    for (int y = 0; y < 64; y += 9)
        for (int x = 0; x < 256; x += 17) {
            TPixel want = frame.ScanLine(y)[x], got = read.Pixel(0, x, y);
            for (int shift : {0, 8, 16})
                EXPECT_NEAR(int((want >> shift) & 255), int((got >> shift) & 255), 24);
        }
}

TEST_F(GifWriter, Errors) {
    EXPECT_THROW(TGifWriter("/nonexistent-dir/x.gif", 10, 10), Exception);
    TGifWriter gif(path, 10, 10);
    TBitmap wrong(11, 10);
    EXPECT_THROW(gif.AddFrame(wrong.View(), 10), Exception);
    // Finish must still work after a refused frame and with none written.
    gif.Finish();
}

} // namespace
