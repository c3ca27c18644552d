/*
 * Plays every effect on a stage of its own and pastes five of its frames into a row of one tall
 * sheet, written as a PNG at the end. The two pictures are loaded first and shrunk when wide;
 * their common size fixes the window, the cells and so the sheet. Each row collects a bitmap per
 * frame through the stage's callback and picks its five by index once the number of frames is
 * known. The demonstration's script decides which picture a row plays.
 */
#include "demo/recorder/GalleryMode.h"

#include "demo/DemoPicture.h"
#include "demo/Ombrixfrm.h"
#include "demo/recorder/EffectStage.h"
#include "demo/recorder/PictureFolder.h"
#include "vcl/core/Exceptions.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Picture.h"
#include "vcl/graphics/PixelResampling.h"
#include "vcl/writers/PngWriter.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

using namespace vcl;
namespace fs = std::filesystem;

TGalleryMode::TGalleryMode()
    : TRecordMode("gallery", "--out FILE [--in DIR] [--first FILE] [--second FILE] [--rate N]",
                  "Draws one PNG contact sheet: a row for each of the 43 effects, named, with "
                  "its\nframes at 0, 25, 50, 75 and 100 % of its ticks, on the picture that "
                  "the\ndemonstration's script first plays it with.") {
    AddOption(TextOption("--out", "FILE", FOutFile, "the PNG file to write"));
    AddOption(TextOption("--in", "DIR", FInDir,
                         "the folder of earth.bmp and skyline.bmp (default the current one,\n"
                         "or the installed pictures when it has none)"));
    AddOption(TextOption("--first", "FILE", FFirst, "a picture in place of earth.bmp"));
    AddOption(TextOption("--second", "FILE", FSecond, "a picture in place of skyline.bmp"));
    AddOption(RateOption(FRate, 100, "step in percent, 1 to 100 (default 5)"));
}

bool TGalleryMode::Check(std::string& error) const {
    if (!FOutFile.empty()) return true;
    error = "gallery needs --out";
    return false;
}

int TGalleryMode::Run(std::ostream&, std::ostream&) {
    const std::string folder = DemoPictureFolder(FInDir);
    const auto in = [&](const std::string& file, const char* fallback) {
        return file.empty() ? (fs::path(folder) / fallback).string() : file;
    };
    // A picture wider than the transitions need for a thumbnail is shrunk once, the pair
    // keeping their relative sizes, and played at that size; each frame is then shown at most
    // GalleryCellWidth wide, in proportion.
    TBitmap played[2];
    TPictureArea window;
    {
        // The full-size pictures last as long as this block; what is played is copied or resampled
        // into `played` before they go.
        TPicture pictures[2];
        TBitmap* full[2] = {&LoadDemoBitmap(in(FFirst, TForm1::FirstPicture), pictures[0]),
                            &LoadDemoBitmap(in(FSecond, TForm1::SecondPicture), pictures[1])};
        for (const TBitmap* b : full) {
            // The window takes the larger width and the larger height, which may come from
            // different pictures, so that both fit.
            window.Width = std::max(window.Width, b->Width());
            window.Height = std::max(window.Height, b->Height());
        }
        const double shrink = std::min(1.0, double(GalleryPlayWidth) / window.Width);
        // Rounds to the nearest pixel and never below 1. Pictures of 640 x 480 and 320 x 240 give
        // shrink = 240 / 640 = 0.375, so they are played at 240 x 180 and 120 x 90.
        auto shrunk = [shrink](int side) { return std::max(1, int(side * shrink + 0.5)); };
        for (int i = 0; i < 2; ++i) {
            if (shrink < 1)
                ResampleBitmap(*full[i], shrunk(full[i]->Width()), shrunk(full[i]->Height()),
                               played[i]);
            else
                played[i].Assign(*full[i]);
        }
        // Rounded by the same function as the pictures, so the window still matches the larger
        // side exactly.
        if (shrink < 1) window = {shrunk(window.Width), shrunk(window.Height)};
    }
    // A window of 240 x 180 gives a scale of 0.5 and cells of 120 x 90; one at most 120 wide keeps
    // its size.
    const double scale = std::min(1.0, double(GalleryCellWidth) / window.Width);
    const int cellW = std::max(1, int(window.Width * scale + 0.5));
    const int cellH = std::max(1, int(window.Height * scale + 0.5));
    constexpr int Gap = 4, Header = 20;
    constexpr int Percents[GalleryColumns] = {0, 25, 50, 75, 100};
    const int sheetW = GalleryLabelWidth + GalleryColumns * (cellW + Gap);
    // Computed in 64 bits so that tall cells cannot overflow before the check below. With cells of
    // 120 x 90 and 43 effects the sheet is 140 + 5 * 124 = 760 wide and 20 + 43 * 94 = 4062 high.
    const long long sheetH =
        Header + static_cast<long long>(ombrix::AllEffectCount) * (cellH + Gap);
    // Must come before the bitmap is made, where the height is narrowed to int.
    if (static_cast<long long>(sheetW) * sheetH > TBitmap::MaxPixels || sheetH > 32767)
        throw Exception("The gallery of pictures this large would be too large");

    TBitmap sheet(sheetW, static_cast<int>(sheetH));
    TCanvas& canvas = sheet.Canvas();
    canvas.Brush().Color = clWhite; // behind the text; a new bitmap is white
    canvas.Font().SetColor(clBlack);
    // The picture a run loads stays for the runs after it.
    std::map<ombrix::TEffect, bool> showsFirst;
    const char* current = nullptr;
    for (const TForm1::TRun& run : TForm1::Script) {
        // A run without a picture goes on with the one before it, so the script's first run has to
        // name one.
        if (run.Picture) current = run.Picture;
        // emplace leaves an existing entry alone, so the first run of an effect decides, however
        // often the effect comes back later.
        showsFirst.emplace(run.Effect, std::string_view(current) == TForm1::FirstPicture);
    }
    std::vector<std::unique_ptr<TBitmap>> frames;
    TBitmap shot;
    for (int e = 0; e < ombrix::AllEffectCount; ++e) {
        const auto effect = static_cast<ombrix::TEffect>(e);
        // An effect the script does not play gets a new entry of false here, and so the second
        // picture.
        const bool firstShown = showsFirst[effect];
        frames.clear();
        // A stage of its own, so that every row starts on the bare background.
        TEffectStage stage(FBackground, 1, FRate, window);
        stage.Play(played[firstShown ? 0 : 1], effect, [&](long long) {
            // `shot` is filled anew at each frame, so each frame is kept as a bitmap of its own.
            CopyArea(*stage.Form, stage.Form->ClientRect(), shot);
            frames.push_back(std::make_unique<TBitmap>());
            frames.back()->Assign(shot);
        });
        const int top = Header + e * (cellH + Gap);
        // Text is drawn while an application (this row's) runs.
        if (e == 0)
            for (int c = 0; c < GalleryColumns; ++c)
                canvas.TextOut(GalleryLabelWidth + c * (cellW + Gap), 2,
                               std::to_string(Percents[c]) + " %");
        canvas.TextOut(4, top + cellH / 2 - 8, std::string(ombrix::EffectName(effect)));
        // A play that gave no frames leaves its row with the name alone.
        for (int c = 0; c < GalleryColumns && !frames.empty(); ++c) {
            const size_t last = frames.size() - 1;
            // The nearest frame, halves rounded up: of 11 frames `last` is 10, and 25 % gives (250
            // + 50) / 100 = 3. A single frame fills all five columns.
            const size_t index = (last * Percents[c] + 50) / 100;
            const int left = GalleryLabelWidth + c * (cellW + Gap);
            canvas.CopyRect(TRect(left, top, left + cellW, top + cellH), frames[index]->Canvas(),
                            TRect(0, 0, window.Width, window.Height));
        }
    }
    WritePng(FOutFile, sheet.View());
    return 0;
}
