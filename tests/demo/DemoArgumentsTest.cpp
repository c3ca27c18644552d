// ombrix-demo's command line, and the script playing the pictures it names.

#include "DemoFixture.h"

#include "support/PictureBuilder.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/writers/PngWriter.h"

#include <fstream>

namespace ombrix::testing {

TEST(DemoArguments, PicturesHelpVersionAndMistakes) {
    struct Case {
        std::vector<std::string> Args;
        bool Ok;
        // The pictures expected after parsing, and for a refused line a part of the message.
        std::string First, Second, Error;
        bool Help = false, Version = false;
    };
    // A picture that is not named keeps its default, so one name replaces only the first. After
    // "--" a leading dash no longer makes an option.
    const Case cases[] = {
        {{}, true, "earth.bmp", "skyline.bmp", ""},
        {{"photo.jpg"}, true, "photo.jpg", "skyline.bmp", ""},
        {{"a.png", "dir/b.gif"}, true, "a.png", "dir/b.gif", ""},
        {{"--", "-odd.png"}, true, "-odd.png", "skyline.bmp", ""},
        {{"--help"}, true, "earth.bmp", "skyline.bmp", "", true},
        {{"-h"}, true, "earth.bmp", "skyline.bmp", "", true},
        {{"--version"}, true, "earth.bmp", "skyline.bmp", "", false, true},
        {{"a", "b", "c", "d"}, true, "a", "b", ""}, // from a file manager: two more left out
        {{"--fullscreen"}, false, "", "", "unknown option '--fullscreen'"},
        {{""}, false, "", "", "file name is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Args));
        // Made anew for each case, so nothing carries over from the line before.
        TDemoArguments arguments;
        std::string error;
        ASSERT_EQ(ParseDemoArguments(c.Args, arguments, error), c.Ok) << error;
        if (!c.Ok) {
            EXPECT_NE(error.find(c.Error), std::string::npos) << error;
            // After a refusal only the message counts; the arguments are not looked at.
            continue;
        }
        EXPECT_EQ(arguments.Pictures.First, c.First);
        EXPECT_EQ(arguments.Pictures.Second, c.Second);
        EXPECT_EQ(arguments.Help, c.Help);
        EXPECT_EQ(arguments.Version, c.Version);
        // Two names are used, so the case of four leaves out 4 - 2 = 2; no other case has more
        // than two arguments.
        EXPECT_EQ(arguments.LeftOut, c.Args.size() == 4 ? 2 : 0);
    }
    EXPECT_NE(std::string(DemoUsage()).find("ombrix-demo [FIRST [SECOND]]"), std::string::npos);
}

class DemoWithPictures : public DemoFixture {
protected:
    std::vector<int> Widths; // the component's width at each run
    void SetUp() override {
        // Must come first: it enters the test's own folder, where the relative names below are
        // written, and makes Form.
        DemoFixture::SetUp();
        // The two pictures differ in width, 30 against 40, so that the component's width tells
        // which one is showing.
        vcl::TBitmap first(30, 20);
        vcl::WritePng("first.png", first.View());
        const ombrix::testing::TPictureBytes jpeg =
            ombrix::testing::MakeJpeg({.Width = 40, .Height = 24});
        std::ofstream("second.jpg", std::ios::binary)
            .write(reinterpret_cast<const char*>(jpeg.data()),
                   static_cast<std::streamsize>(jpeg.size()));
        // The fixture's handler is kept and called first, so Runs still fills. It is captured by
        // value because the member it came from is replaced on the next line.
        auto started = Form->OnRunStarted;
        Form->OnRunStarted = [this, started](int run, ombrix::TEffect effect) {
            started(run, effect);
            Widths.push_back(Form->Ombrix1->Width());
        };
    }
};

TEST_F(DemoWithPictures, TheScriptShowsFirstForEarthAndSecondForSkyline) {
    Form->SetPictureFiles("first.png", "second.jpg");
    ShowAndPlay();
    ASSERT_EQ(Widths.size(), 22u);
    // Carried from run to run: a script entry without a picture goes on with the one loaded
    // before, so it expects the same width.
    int width = 0;
    for (size_t i = 0; i < 22; ++i) {
        if (const char* picture = TForm1::Script[i].Picture)
            width = std::string(picture) == "earth.bmp" ? 30 : 40;
        EXPECT_EQ(Widths[i], width) << "run " << i + 1;
    }
    EXPECT_TRUE(Errors.empty());
}

TEST_F(DemoWithPictures, APictureThatCannotBeReadIsNamedInTheErrorBox) {
    // The signature alone, enough to be taken for a GIF and too short to be one.
    std::ofstream("broken.gif") << "GIF89a";
    Form->SetPictureFiles("first.png", "broken.gif");
    ShowAndPlay();
    EXPECT_EQ(Runs.size(), 3u); // the first load of the second picture fails
    // The fixture answers the error box with Enter and stores its text here; otherwise the
    // sequence would wait for a user.
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0], "GIF image broken.gif is not valid: the file ends early.");
    Form->SetPictureFiles("missing.png", "second.jpg");
    Env.Screen->Resize(Window(), 400, 420); // plays again
    PlayOut();
    ASSERT_EQ(Errors.size(), 2u);
    EXPECT_EQ(Errors[1], "Cannot open file missing.png.");
    // Now the first picture is the one missing, so the second sequence fails before any run starts
    // and the count stays at 3.
    EXPECT_EQ(Runs.size(), 3u);
}

} // namespace ombrix::testing
