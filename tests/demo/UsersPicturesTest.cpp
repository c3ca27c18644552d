// The user's own pictures: smoothly scaled down to the room the layout gives them (240 x 181
// pixels at the design size) when larger, as they are when they fit; the demo's own pictures
// stay as they are. Files dropped on the window take the
// pictures' places and play the script.

#include "DemoFixture.h"

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Picture.h"

#include <fstream>

namespace ombrix::testing {
namespace {

// A BMP file of width x height pixels, its left half one colour and its right half another.
fs::path WritePicture(const fs::path& folder, int width, int height) {
    vcl::TBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.ScanLine(y)[x] = x < width / 2 ? 0x00204080 : 0x00C0A060;
    const fs::path file =
        folder / ("mine-" + std::to_string(width) + "x" + std::to_string(height) + ".bmp");
    const std::vector<uint8_t> bytes = bitmap.SaveToBytes();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return file;
}

class UsersPictures : public DemoFixture {
protected:
    // The component's size when each picture-loading run started, by run.
    std::vector<vcl::TPoint> Sizes;
    void SetUp() override {
        DemoFixture::SetUp();
        auto started = Form->OnRunStarted;
        Form->OnRunStarted = [this, started](int run, TEffect effect) {
            started(run, effect);
            if (run == 1 || run == 4)
                Sizes.push_back({Form->Ombrix1->Width(), Form->Ombrix1->Height()});
        };
    }
};

TEST_F(UsersPictures, AreFittedToTheRoomTheLayoutGivesThem) {
    const struct {
        int Width, Height, FittedWidth, FittedHeight;
    } cases[] = {
        {4000, 3000, 240, 180}, // scaled down, its aspect kept
        {300, 100, 240, 80},    // wider than the room
        {100, 400, 45, 181},    // taller than the room
        {240, 181, 240, 181},   // just fits: as it is
        {241, 20, 240, 20},     // a pixel too wide
        {100, 50, 100, 50},     // fits: as it is
        {1, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height));
        Sizes.clear();
        Form->SetPictureFiles(WritePicture(Folder, c.Width, c.Height).string(),
                              TForm1::SecondPicture);
        if (!Form->Visible())
            ShowAndPlay();
        else
            Form->BitBtn1->Click(); // "Redraw" plays the script before it returns
        ASSERT_EQ(Sizes.size(), 2u);
        EXPECT_EQ(Sizes[0].X, c.FittedWidth);
        EXPECT_EQ(Sizes[0].Y, c.FittedHeight);
        // The demo's own skyline.bmp is left as it is.
        EXPECT_EQ(Sizes[1].X, 240);
        EXPECT_EQ(Sizes[1].Y, 180);
    }
    EXPECT_TRUE(Errors.empty());
}

TEST_F(UsersPictures, ScaledDownSmoothlyWithTheirColoursKept) {
    Form->SetPictureFiles(WritePicture(Folder, 2400, 1800).string(), TForm1::SecondPicture);
    vcl::TPixel left = 0, right = 0, middle = 0;
    Form->OnRunEnded = [&](int run) {
        if (run != 1) return;
        vcl::TBitmap* shown = Form->Ombrix1->Picture().Bitmap();
        ASSERT_NE(shown, nullptr);
        left = shown->ScanLine(90)[10], right = shown->ScanLine(90)[230];
        middle = shown->ScanLine(90)[120];
    };
    ShowAndPlay();
    EXPECT_EQ(left & 0xFFFFFF, 0x204080u);
    EXPECT_EQ(right & 0xFFFFFF, 0xC0A060u);
    // 10 source pixels a target pixel: the edge falls on a pixel boundary, so none blends; a
    // blend would be neither colour.
    EXPECT_TRUE((middle & 0xFFFFFF) == 0x204080u || (middle & 0xFFFFFF) == 0xC0A060u);
}

TEST_F(UsersPictures, DroppedFilesTakeThePicturesPlacesAndPlay) {
    ShowAndPlay();
    const int before = Sequences;
    auto drop = [&](std::vector<std::string> files) {
        vcl::TInputEvent e;
        e.Kind = vcl::TInputKind::FilesDropped;
        e.Window = Window();
        e.Files = std::move(files);
        Env.Screen->Send(e);
        PlayOut();
    };
    Sizes.clear();
    drop({WritePicture(Folder, 100, 50).string()});
    EXPECT_EQ(Sequences, before + 1);
    ASSERT_EQ(Sizes.size(), 2u);
    EXPECT_EQ(Sizes[0].X, 100); // the dropped one
    EXPECT_EQ(Sizes[1].X, 240); // skyline.bmp still
    Sizes.clear();
    drop({WritePicture(Folder, 60, 60).string(), WritePicture(Folder, 480, 362).string()});
    ASSERT_EQ(Sizes.size(), 2u);
    EXPECT_EQ(Sizes[0].X, 60);
    EXPECT_EQ(Sizes[1].X, 240);
    EXPECT_EQ(Sizes[1].Y, 181);
    EXPECT_TRUE(Errors.empty());
}

} // namespace
} // namespace ombrix::testing
