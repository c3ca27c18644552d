/*
 * Runs the demonstration unattended and records it to a log, PNG frames and a GIF, as the options
 * ask. Run resolves the paths, changes to the picture folder, sets up the demonstration, then
 * shows its form and plays it out. The order matters: paths must be resolved before the folder
 * changes, and the form must exist before its size or motion setting is used. A folder, log or
 * playback failure reported here returns 1.
 */
#include "demo/recorder/SequenceMode.h"

#include "demo/Ombrixfrm.h"
#include "demo/recorder/PictureFolder.h"
#include "effects/Ombrix.h"
#include "vcl/screen/HeadlessScreen.h"

#include <filesystem>
#include <ostream>

namespace fs = std::filesystem;

// The options hold references to this object's members, so their Apply functions fill the very
// fields Run reads later. The object must therefore stay where it was built.
TSequenceMode::TSequenceMode()
    : TRecordMode("sequence",
                  "[--in DIR] [--first FILE] [--second FILE] [--size WxH] [--delay N]\n"
                  "  [--rate N] [--reduced-motion crossfade|cut] [--log FILE] [--frames DIR]\n"
                  "  [--gif FILE]",
                  "Plays the demonstration's first sequence, the scroll bars set to the given "
                  "delay\nand rate first.") {
    AddOption(TextOption("--in", "DIR", FInDir,
                         "the folder of earth.bmp and skyline.bmp (default the current one,\n"
                         "or the installed pictures when it has none)"));
    AddOption(TextOption("--first", "FILE", FFirst, "a picture in place of earth.bmp"));
    AddOption(TextOption("--second", "FILE", FSecond, "a picture in place of skyline.bmp"));
    AddOption(SizeOption("--size", FSettings.Width, FSettings.Height,
                         "the main window's client area (default its design size)"));
    AddOption(NumberOption("--delay", FSettings.Delay, 0, 100, "the delay scroll bar"));
    AddOption(RateOption(FSettings.Rate, 20, "the rate scroll bar, 1 to 20"));
    AddOption(FMotion.Option());
    AddOption(
        TextOption("--log", "FILE", FLogFile,
                   "a tab-separated line per event (TIME_MS start RUN EFFECT STATUS, TIME_MS end\n"
                   "RUN TICKS, TIME_MS error TEXT, TIME_MS done)"));
    AddOption(
        TextOption("--frames", "DIR", FFramesDir, "the client area after every tick as PNG files"));
    AddOption(TextOption("--gif", "FILE", FGifFile,
                         "the same frames as an animated GIF with their real delays"));
}

int TSequenceMode::Run(std::ostream&, std::ostream& err) {
    // Made absolute while the starting folder is still current; after current_path below, a
    // relative out.gif would land in the picture folder. An empty path stands for an output that
    // was not asked for.
    const fs::path logPath = FLogFile.empty() ? fs::path() : fs::absolute(FLogFile);
    const fs::path framesPath = FFramesDir.empty() ? fs::path() : fs::absolute(FFramesDir);
    const fs::path gifPath = FGifFile.empty() ? fs::path() : fs::absolute(FGifFile);
    // Pictures named on the command line are found from where it was given.
    TDemoPictures pictures;
    if (!FFirst.empty()) pictures.First = fs::absolute(FFirst).string();
    if (!FSecond.empty()) pictures.Second = fs::absolute(FSecond).string();
    std::error_code ec;
    const std::string folder = DemoPictureFolder(FInDir);
    fs::current_path(folder, ec);
    if (ec) {
        err << "ombrix-record: cannot open folder " << folder << "\n";
        return 1;
    }
    TDemoRun run;
    if (!logPath.empty()) {
        run.Log.open(logPath);
        // A log that cannot be opened ends the run before the demonstration is set up.
        if (!run.Log) {
            err << "ombrix-record: Cannot write file " << logPath.string() << "\n";
            return 1;
        }
    }
    if (!framesPath.empty()) {
        fs::create_directories(framesPath);
        run.FramesDir = framesPath.string();
    }
    run.Setup(FSettings, pictures);
    TForm1& form = *run.Forms.Form1;
    if (FMotion.Asked()) {
        // The desktop's wish as the screen would tell it, which the component follows (a
        // crossfade) and the About box describes; a cut is the component's own setting.
        const ombrix::transitions::TMotionReduction reduction = FMotion.InForce();
        // InForce has to be called first, because it fills in the text that Description returns.
        run.Screen->SetMotionSetting(
            {reduction != ombrix::transitions::TMotionReduction::Off, FMotion.Description()});
        if (reduction == ombrix::transitions::TMotionReduction::Cut)
            form.Ombrix1->SetReducedMotion(ombrix::rmCut);
    }
    // The GIF takes its size from the form, so it can be opened only after Setup.
    if (!gifPath.empty()) run.Gif.Open(gifPath.string(), form.ClientWidth(), form.ClientHeight());
    form.Show();
    run.PlayOut();
    run.Line("done");
    if (!run.FirstError.empty()) {
        // The sequence ended early through the error box: a failure for the recording.
        const std::string& detail = run.FirstErrorDetail;
        // The detail is preferred, but when it is empty or differs from the message only by a
        // final full stop, the message is printed: detail "Disk full" with message "Disk full."
        // prints the latter.
        err << "ombrix-record: "
            << (detail.empty() || detail + "." == run.FirstError ? run.FirstError : detail) << "\n";
        return 1;
    }
    run.Gif.Finish();
    return 0;
}
