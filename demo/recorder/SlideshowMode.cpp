/*
 * Turns a list of picture files and command-line options into a video, frame by frame. The
 * constructor binds each option to a field, TakeArgument gathers the pictures, and Check refuses
 * combinations that cannot give a video. Run relies on what Check accepted: it sets up the
 * transitions, opens the writer, then asks the timeline what each frame shows and sends either a
 * still picture or a composed mix. A stop signal is looked at between frames, so the writer gets
 * whole frames and can still be finished.
 */
#include "demo/recorder/SlideshowMode.h"

#include "demo/recorder/BrokenPipeReported.h"
#include "demo/recorder/JobProgress.h"
#include "demo/recorder/ShowPictures.h"
#include "demo/recorder/ShowTimeline.h"
#include "demo/recorder/ShowTransitions.h"
#include "demo/recorder/StopSignals.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/video/VideoFormat.h"
#include "vcl/video/VideoWriter.h"

#include <unistd.h>

#include <optional>
#include <ostream>

using namespace vcl;

namespace {

// The handler keeps a reference to the field, so the field has to outlive the option. A refused
// value leaves the field as it was.
TRecordOption FitOption(TFitMode& field) {
    return {"--fit", "contain|cover",
            "contain (the default): the whole picture, centred on the\n"
            "background; cover: the frame filled, the picture cropped",
            [&field](const std::string& v, std::string& error) {
                if (v != "contain" && v != "cover") {
                    error = "--fit needs contain or cover";
                    return false;
                }
                field = v == "cover" ? TFitMode::Cover : TFitMode::Contain;
                return true;
            }};
}

} // namespace

TSlideshowMode::TSlideshowMode()
    : TRecordMode("slideshow",
                  "PICTURE... (--out FILE | --raw) [--size WxH] [--fps N] [--hold S]\n"
                  "  [--duration S] [--effect NAME|cycle|random] [--seed N] [--easing E]\n"
                  "  [--fit contain|cover] [--background RRGGBB] [--quality CRF]\n"
                  "  [--reduced-motion crossfade|cut] [--quiet]",
                  "Makes a video of the pictures (BMP, ICO, PNG, JPEG or GIF), each held, with a\n"
                  "transition to the next: n * hold + (n - 1) * duration seconds. The format\n"
                  "follows --out: .mp4 (H.264), .webm (VP9), .gif, .png (animated PNG), a folder\n"
                  "ending in / (PNG frames) or - (raw RGBA frames on standard output). Ctrl+C\n"
                  "stops it at the next frame and keeps a video of the frames so far.") {
    AddOption(TextOption("--out", "FILE", FOut, "the video: .mp4, .webm, .gif, .png, DIR/ or -"));
    AddOption(FlagOption("--raw", FRaw, "raw RGBA frames on standard output (as --out -)"));
    AddOption(SizeOption("--size", FWidth, FHeight,
                         "the frame size (default 1920x1080; for .mp4 and .webm even\n"
                         "and at most 4096x2160)"));
    AddOption(NumberOption("--fps", FFps, 1, 240, "frames a second (default 30)"));
    // The field holds milliseconds although the option is given in seconds: the limit of 3600 *
    // 1000 is one hour.
    AddOption(
        SecondsOption("--hold", FHoldMs, 0, 3600 * 1000, "seconds each picture stays (default 3)"));
    AddOption(SecondsOption("--duration", FDurationMs, 0, 600 * 1000,
                            "seconds of each transition (default 1)"));
    // Kept as plain text here; the name is judged only when Run hands it to SetEffect, as the
    // easing is by SetEasing.
    AddOption(TextOption("--effect", "NAME", FEffect,
                         "one effect for every transition, cycle (the default: each in\n"
                         "turn) or random"));
    AddOption(
        NumberOption("--seed", FSeed, 0, 999999999, "the seed of --effect random (default 0)"));
    AddOption(TextOption("--easing", "E", FEasing,
                         "the transitions' easing, a CSS easing such as ease-in-out "
                         "or\ncubic-bezier(x1, y1, x2, y2) (default linear)"));
    AddOption(FitOption(FFit));
    AddOption(ColourOption("--background", FBackground,
                           "around and under the pictures (default 000000)"));
    // The range is the wider one of .webm, so it does not by itself hold .mp4 to 51.
    AddOption(NumberOption("--quality", FQuality, 0, 63,
                           "the encoder's CRF, lower is better: .mp4 0-51 (default 20),\n"
                           ".webm 0-63 (default 31)"));
    AddOption(FMotion.Option());
    AddOption(FlagOption("--quiet", FQuiet, "no progress line"));
}

// The order of the arguments is the order of the show, and a name given twice is shown twice. No
// file is touched yet.
bool TSlideshowMode::TakeArgument(const std::string& argument) {
    FPictures.push_back(argument);
    return true;
}

bool TSlideshowMode::Check(std::string& error) const {
    if (FPictures.empty()) {
        error = "slideshow needs at least one picture";
        return false;
    }
    // True when both or neither are given: with no --out and no --raw it compares true with true,
    // with both false with false. Exactly one of them passes.
    if (FOut.empty() == !FRaw) {
        error = FRaw ? "slideshow takes --out or --raw, not both" : "slideshow needs --out FILE";
        return false;
    }
    const std::optional<TVideoFormat> format = VideoFormatOf(FRaw ? "-" : FOut, error);
    if (!format) return false;
    TVideoSettings settings{FWidth, FHeight, FFps, FQuality};
    if (std::string wrong = CheckVideoSettings(*format, settings); !wrong.empty()) {
        error = wrong;
        return false;
    }
    // One picture with --hold 0 lasts 1 * 0 + 0 * duration = 0 seconds, however long the
    // transition is.
    if (TShowTimeline(static_cast<int>(FPictures.size()), FHoldMs, FDurationMs, FFps).Frames() ==
        0) {
        error = "the show would have no frames (--hold and --duration too short)";
        return false;
    }
    return true;
}

// Returns 0 for a complete video, 2 for a setting or output it refuses, and 128 plus the signal's
// number when interrupted.
int TSlideshowMode::Run(std::ostream&, std::ostream& err) {
    TShowTransitions transitions;
    std::string error;
    if (!transitions.SetEffect(FEffect, static_cast<uint32_t>(FSeed), error) ||
        !transitions.SetEasing(FEasing, error)) {
        err << "ombrix-record: " << error << "\n";
        return 2;
    }
    transitions.SetMotionReduction(FMotion.InForce(), FDurationMs, FFps);
    const std::string out = FRaw ? "-" : FOut;
    // Dereferenced without a test because Check has to have accepted this same name first.
    const TVideoFormat format = *VideoFormatOf(out, error);
    // Tests the format rather than FRaw, so that --out - is refused on a terminal as well.
    if (format == TVideoFormat::Raw && isatty(STDOUT_FILENO)) {
        err << "ombrix-record: raw frames are not for a terminal: send standard output to a "
               "program or a file\n";
        return 2;
    }
    // Every name is looked at before anything is written; each picture is read in its turn.
    for (const std::string& picture : FPictures)
        TShowPictures::CheckFile(picture);

    const TShowTimeline timeline(static_cast<int>(FPictures.size()), FHoldMs, FDurationMs, FFps);
    TShowPictures pictures(FPictures, FWidth, FHeight, FFit, static_cast<TPixel>(FBackground));
    TBrokenPipeReported pipe(format == TVideoFormat::Raw);
    // Made before the writer and so destroyed after it: a first Ctrl+C while the output is being
    // opened or closed is only noted, and does not end the program.
    TStopSignals stop;
    std::unique_ptr<TVideoWriter> writer =
        OpenVideoWriter(format, out, TVideoSettings{FWidth, FHeight, FFps, FQuality});
    TBitmap composed(FWidth, FHeight);
    TJobProgress progress(err, timeline.Frames(), !FQuiet && isatty(STDERR_FILENO));
    int held = -1; // the picture the frame before showed still, if it did
    for (int64_t frame = 0; frame < timeline.Frames() && !stop.Received(); ++frame) {
        const TShowTimeline::TFrame at = timeline.At(frame);
        if (!at.Transition) {
            // The still is already the last frame written, so its pixels are not sent again: a
            // hold of 90 frames takes one AddFrame and 89 RepeatFrame calls.
            if (at.From == held)
                writer->RepeatFrame();
            else
                writer->AddFrame(pictures.Fitted(at.From));
            held = at.From;
        } else {
            const TPixelView from = pictures.Fitted(at.From);
            // Both views are read together by Compose, so fetching this one must leave the first
            // valid.
            const TPixelView to = pictures.Fitted(at.To);
            transitions.Compose(at, from, to, composed.View());
            writer->AddFrame(composed.View());
            // The last frame written is now a mix, which RepeatFrame would repeat; -1 matches no
            // picture, so the next still is added in full.
            held = -1;
        }
        progress.Update(frame + 1);
    }
    // Cleared before any message below goes to the same stream.
    progress.Clear();
    if (stop.Received() && writer->Frames() == 0) {
        writer.reset();
        err << "ombrix-record: interrupted before the first frame; nothing written\n";
        return stop.ExitCode();
    }
    // Reached after an interruption too, once at least one frame is in: this is what makes the
    // shortened video complete.
    writer->Finish();
    // Asked again after Finish, so a signal that came during it also counts. SIGINT gives 128 + 2
    // = 130, SIGTERM 128 + 15 = 143.
    if (stop.Received()) {
        err << "ombrix-record: interrupted: " << writer->Frames() << " of " << timeline.Frames()
            << " frames written to " << (FRaw ? "standard output" : FOut) << "\n";
        return stop.ExitCode();
    }
    return 0;
}
