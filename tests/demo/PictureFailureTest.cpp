// Picture files that go wrong while the demonstration runs: each failed load ends that
// sequence through the error box, the program goes on, and once the file is good again the next
// sequence plays the whole script.

#include "DemoFixture.h"

#include "vcl/controls/Image.h"
#include "vcl/core/SysUtils.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/BmpReader.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include <sys/stat.h>

namespace ombrix::testing {
namespace {

using TBytes = std::vector<uint8_t>;

TBytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const TBytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Rewrites the file with a little-endian field of its header changed.
void Patch(const fs::path& file, size_t at, uint32_t value, size_t width) {
    TBytes bytes = ReadBytes(file);
    for (size_t k = 0; k < width; ++k)
        bytes.at(at + k) = static_cast<uint8_t>(value >> (8 * k));
    WriteBytes(file, bytes);
}

// A one-pixel 32-bit icon: what an .ico file holds, under a name that says bitmap.
TBytes IconFile() {
    TBytes b = {0,  0, 1,  0, 1,  0,                    // icon directory, one entry
                1,  1, 0,  0, 1,  0, 32, 0,             // 1 x 1, 1 plane, 32 bits
                48, 0, 0,  0, 22, 0, 0,  0,             // 48 bytes at offset 22
                40, 0, 0,  0, 1,  0, 0,  0, 2, 0, 0, 0, // info header: 1 x (1 + mask)
                1,  0, 32, 0};
    b.resize(b.size() + 24, 0);                  // the rest of the info header
    b.insert(b.end(), {0x20, 0x40, 0x60, 0xFF}); // the pixel
    b.insert(b.end(), {0, 0, 0, 0});             // the AND mask row
    return b;
}

struct TSpoiling {
    const char* Name;
    void (*Spoil)(const fs::path& file);
    bool CannotOpen; // "Cannot open file %s", else "Bitmap image is not valid"
};

const TSpoiling Spoilings[] = {
    {"missing", [](const fs::path& f) { fs::remove(f); }, true},
    {"empty", [](const fs::path& f) { WriteBytes(f, {}); }, false},
    {"truncated to half",
     [](const fs::path& f) {
         TBytes b = ReadBytes(f);
         b.resize(b.size() / 2);
         WriteBytes(f, b);
     },
     false},
    {"headers only",
     [](const fs::path& f) {
         TBytes b = ReadBytes(f);
         b.resize(54);
         WriteBytes(f, b);
     },
     false},
    {"width 2^30", [](const fs::path& f) { Patch(f, 18, 0x40000000, 4); }, false},
    {"height -2^31", [](const fs::path& f) { Patch(f, 22, 0x80000000, 4); }, false},
    {"30000 bits per pixel", [](const fs::path& f) { Patch(f, 28, 30000, 2); }, false},
    {"header size 2^31", [](const fs::path& f) { Patch(f, 14, 0x80000000, 4); }, false},
    {"RLE8 at 24 bits", [](const fs::path& f) { Patch(f, 30, 1, 4); }, false},
    {"an icon's bytes", [](const fs::path& f) { WriteBytes(f, IconFile()); }, false},
    {"a folder",
     [](const fs::path& f) {
         fs::remove(f);
         fs::create_directory(f);
     },
     true},
    {"a FIFO",
     [](const fs::path& f) {
         fs::remove(f);
         ::mkfifo(f.c_str(), 0600);
     },
     true},
};

std::string ErrorText(const TSpoiling& s, const std::string& name) {
    return s.CannotOpen ? "Cannot open file " + name + "." : "Bitmap image is not valid.";
}

class PictureFailureFixture : public DemoFixture {
protected:
    void Restore(const std::string& name) {
        fs::remove_all(Folder / name);
        fs::copy_file(fs::path(OMBRIX_DEMO_ASSETS) / name, Folder / name);
    }

    void Redraw() {
        Runs.clear();
        Env.App->PostMessage([this] { Form->BitBtn1->Click(); });
        PlayOut();
    }

    // The picture the component holds is the named file's.
    void ExpectPicture(const std::string& name) {
        auto* image = dynamic_cast<vcl::TImage*>(Form->Ombrix1->Parent()->FindComponent("Image"));
        ASSERT_NE(image, nullptr);
        vcl::TBitmap* bitmap = image->Picture().Bitmap();
        ASSERT_NE(bitmap, nullptr);
        const TBytes bytes = ReadBytes(fs::path(OMBRIX_DEMO_ASSETS) / name);
        const vcl::TDecodedImage want = vcl::DecodeBmp(bytes.data(), bytes.size());
        ASSERT_EQ(bitmap->Width(), want.Width) << name;
        ASSERT_EQ(bitmap->Height(), want.Height) << name;
        EXPECT_EQ(std::memcmp(bitmap->ScanLine(0), want.Pixels.data(), want.Pixels.size() * 4), 0)
            << name;
    }

    // What the design asks after a failed load: the error box once, the status text of the
    // last run that played, the value labels, Redraw enabled, the component idle.
    void ExpectEndedByTheError(const std::string& error, size_t runs, const std::string& status,
                               int sequences) {
        EXPECT_EQ(Runs.size(), runs);
        EXPECT_EQ(Errors, std::vector<std::string>{error});
        EXPECT_EQ(Sequences, sequences);
        EXPECT_EQ(Form->Panel3->Caption(), status);
        EXPECT_EQ(Form->Label3->Caption(), vcl::IntToStr(Form->DelayScroller->Position()));
        EXPECT_EQ(Form->Label4->Caption(), vcl::IntToStr(Form->RateScroller->Position()));
        EXPECT_TRUE(Form->BitBtn1->Enabled());
        EXPECT_FALSE(Form->Ombrix1->Busy());
        EXPECT_FALSE(Form->Playing());
        EXPECT_EQ(Env.App->ModalForm(), nullptr);
    }

    void ExpectWholeScript() {
        EXPECT_EQ(Runs.size(), 22u);
        EXPECT_TRUE(Errors.empty());
        EXPECT_EQ(Form->Panel3->Caption(), " Effect: None");
    }
};

TEST_F(PictureFailureFixture, EachSpoiledPictureEndsItsSequenceAndTheRestoredOnePlaysAgain) {
    struct Target {
        const char* Name;
        size_t RunsBefore;  // runs that play before its first load fails
        const char* Status; // the status text then
        const char* KeptPicture;
    };
    const Target targets[] = {
        {"earth.bmp", 0, " Effect: None", "skyline.bmp"},
        {"skyline.bmp", 3, " Effect: ViewZoomOut", "earth.bmp"},
    };
    Form->DelayScroller->SetPosition(2); // faster, and labels that differ from the defaults
    Form->RateScroller->SetPosition(10);
    ShowAndPlay();
    ASSERT_EQ(Runs.size(), 22u);
    for (const Target& t : targets)
        for (const TSpoiling& s : Spoilings) {
            SCOPED_TRACE(std::string(t.Name) + " " + s.Name);
            s.Spoil(Folder / t.Name);
            const int sequences = Sequences;
            Errors.clear();
            Redraw();
            ExpectEndedByTheError(ErrorText(s, t.Name), t.RunsBefore, t.Status, sequences + 1);
            ExpectPicture(t.KeptPicture);
            // Still broken: the next sequence stops at the same load.
            Errors.clear();
            Redraw();
            ExpectEndedByTheError(ErrorText(s, t.Name), t.RunsBefore, t.Status, sequences + 2);
            Restore(t.Name);
            Errors.clear();
            Redraw();
            ExpectWholeScript();
            ExpectPicture("skyline.bmp");
        }
}

TEST_F(PictureFailureFixture, PictureSpoiledBetweenTwoRunsEndsTheSequenceAtItsNextLoad) {
    // Run 7 loads earth.bmp again; it goes bad when run 6 has ended.
    const TSpoiling* spoiling = nullptr;
    Form->OnRunEnded = [this, &spoiling](int run) {
        Runs.back().End = Env.Screen->Now();
        if (run == 6 && spoiling) spoiling->Spoil(Folder / "earth.bmp");
    };
    for (const TSpoiling& s : Spoilings) {
        SCOPED_TRACE(s.Name);
        spoiling = &s;
        const int sequences = Sequences;
        Errors.clear();
        Runs.clear();
        if (sequences == 0)
            ShowAndPlay();
        else
            Redraw();
        ExpectEndedByTheError(ErrorText(s, "earth.bmp"), 6, " Effect: HideZoomOut", sequences + 1);
        ExpectPicture("skyline.bmp");
        spoiling = nullptr;
        Restore("earth.bmp");
        Errors.clear();
        Redraw();
        ExpectWholeScript();
    }
}

} // namespace
} // namespace ombrix::testing
