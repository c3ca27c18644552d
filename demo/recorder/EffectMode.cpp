#include "demo/recorder/EffectMode.h"

#include "demo/recorder/EffectStage.h"
#include "demo/recorder/GifRecording.h"
#include "demo/recorder/RecordCommand.h"
#include "effects/Ombrix.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/writers/PngWriter.h"

#include <filesystem>
#include <ostream>

using namespace vcl;

TEffectMode::TEffectMode()
    : TRecordMode("effect",
                  "--picture FILE --effect NAME [--rate N] [--delay N] [--before FILE]\n"
                  "  [--background RRGGBB] (--frames DIR | --gif FILE | both)",
                  "Plays one transition of TOmbrix and writes the component's area after every "
                  "tick.") {
    AddOption(TextOption("--picture", "FILE", FPicture,
                         "the picture it brings in or takes off (BMP, ICO, PNG, JPEG or GIF)"));
    AddOption(TextOption("--effect", "NAME", FEffect,
                         "the transition, e.g. ViewExplode (the names: --list-effects)"));
    AddOption(RateOption(FRate, 100, "step in percent, 1 to 100 (default 5)"));
    AddOption(NumberOption("--delay", FDelay, 1, 100, "frame period in 10 ms (default 1)"));
    AddOption(
        TextOption("--before", "FILE", FBefore, "shows that picture first (with the effect None)"));
    AddOption(ColourOption("--background", FBackground,
                           "the colour under the component (default C0C0C0)"));
    AddOption(
        TextOption("--frames", "DIR", FFramesDir, "writes DIR/frame-000.png, frame-001.png, ..."));
    AddOption(TextOption("--gif", "FILE", FGifFile,
                         "writes the frames as an animated GIF with their real delays"));
}

bool TEffectMode::Check(std::string& error) const {
    if (!FPicture.empty() && !FEffect.empty() && (!FFramesDir.empty() || !FGifFile.empty()))
        return true;
    error = "effect needs --picture, --effect and --frames or --gif";
    return false;
}

int TEffectMode::Run(std::ostream&, std::ostream& err) {
    auto effect = ombrix::EffectFromName(FEffect);
    if (!effect) {
        err << "ombrix-record: unknown effect name '" << FEffect
            << "'; the effects are: " << EffectNameList(", ") << "\n";
        return 2;
    }
    std::vector<std::string> pictures = {FPicture};
    if (!FBefore.empty()) pictures.push_back(FBefore);
    // The window is as large as the larger picture.
    TEffectStage stage(FBackground, FDelay, FRate, LargestPicture(pictures));
    if (!FFramesDir.empty()) std::filesystem::create_directories(FFramesDir);
    TGifRecording gif;
    int index = 0;
    TBitmap shot;
    stage.Play(FBefore, FPicture, *effect, [&](long long ms) {
        // PNG frames alone are written straight from the surface: a large picture's frames
        // then cost no copy.
        const TPixelView area =
            FGifFile.empty() ? AreaView(*stage.Form, stage.Ombrix->BoundsRect()) : TPixelView{};
        if (!area.Empty()) {
            WritePng(FrameName(FFramesDir, index++), area);
            return;
        }
        CopyArea(*stage.Form, stage.Ombrix->BoundsRect(), shot);
        if (!FFramesDir.empty()) WritePng(FrameName(FFramesDir, index), shot.View());
        if (!FGifFile.empty()) {
            if (!gif.IsOpen()) gif.Open(FGifFile, shot.Width(), shot.Height());
            gif.Add(shot, ms);
        }
        ++index;
    });
    gif.Finish();
    return 0;
}
