/*
 * Renders one transition between two still pictures and hands its frames to up to three outputs:
 * PNG files, a GIF and raw video. The constructor ties the options to the fields, Check refuses
 * combinations that contradict each other, and Run does the work, so it relies on both having gone
 * before. Run takes the end pictures from a TEffectScene and the frame times from the schedule,
 * then renders into a single bitmap that is passed to the outputs in turn. Files are completed
 * after the last frame, so an exception on the way leaves the raw file without its final name.
 */
#include "demo/recorder/EffectMode.h"

#include "demo/recorder/BrokenPipeReported.h"
#include "demo/recorder/EffectScene.h"
#include "demo/recorder/FrameSchedule.h"
#include "demo/recorder/GifRecording.h"
#include "demo/recorder/RecordCommand.h"
#include "demo/recorder/RecordedFrames.h"
#include "transitions/Transition.h"
#include "transitions/TransitionError.h"
#include "vcl/core/Exceptions.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/video/OutputFile.h"
#include "vcl/video/RawVideoWriter.h"
#include "vcl/writers/PngWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <utility>

using namespace vcl;
namespace tr = ombrix::transitions;

namespace {

// The parser keeps a reference to field, which must outlive the option, and writes it only on
// success, so a refused value leaves the field as it was.
TRecordOption ProgressOption(double& field) {
    return {"--progress", "P", "the one frame at progress P, from 0 to 1 (e.g. 0.25)",
            [&field](const std::string& v, std::string& error) {
                double value = -1;
                const auto [end, problem] = std::from_chars(v.data(), v.data() + v.size(), value);
                // The number has to reach the end of the text, so "0.5x" is refused, and so is
                // "+0.5", since from_chars takes no leading plus. A "nan" parses but fails both
                // comparisons.
                if (problem == std::errc() && end == v.data() + v.size() && value >= 0 &&
                    value <= 1) {
                    field = value;
                    return true;
                }
                error = "--progress needs a number from 0 to 1";
                return false;
            }};
}

// Sets text only after Parse has succeeded. Check later reads a non-empty text as "an easing was
// given", which the easing itself could not tell, as linear is also the default.
TRecordOption EasingOption(std::string& text, tr::TEasing& easing) {
    return {"--easing", "E",
            "a CSS easing of --count's or --duration's frames: linear (the\n"
            "default), ease, ease-in, ease-out, ease-in-out,\n"
            "cubic-bezier(x1, y1, x2, y2), steps(n)",
            [&text, &easing](const std::string& v, std::string& error) {
                try {
                    easing = tr::TEasing::Parse(v);
                    text = v;
                    return true;
                } catch (const tr::ETransitionError& e) {
                    error = std::string("--easing: ") + e.what();
                    return false;
                }
            }};
}

// Shares the bitmap's pixels without copying, so rendering into the view changes the bitmap. The
// stride is turned from pixels into bytes: at 4 bytes a pixel, 120 becomes 480.
tr::TPixelView ViewOf(TBitmap& bitmap) {
    const TPixelView v = bitmap.View();
    return tr::TPixelView{reinterpret_cast<uint8_t*>(v.Pixels), v.Width, v.Height,
                          v.Stride * static_cast<int>(sizeof(TPixel))};
}

// Raw RGBA frames on standard output ("-"), into a pipe or a device (/dev/null) as they are,
// or in a file that takes its name only when the recording is whole.
class TRawFrames {
public:
    TRawFrames(const std::string& path, int width, int height) {
        TVideoSettings settings;
        settings.Width = width;
        settings.Height = height;
        FPath = path;
        // FFd stays -1 here, which keeps both Finish and the destructor from closing standard
        // output.
        if (path == "-") {
            FWriter = std::make_unique<TRawVideoWriter>(STDOUT_FILENO, settings);
            return;
        }
        struct stat existing {};
        // A path that does not exist yet or names a regular file goes through a temporary file.
        // Anything else, such as a pipe or a device, is opened directly, since replacing it by a
        // renamed file would defeat its purpose.
        if (::stat(path.c_str(), &existing) != 0 || S_ISREG(existing.st_mode)) FFile.emplace(path);
        // There is no O_CREAT, so the temporary file has to exist by the time TemporaryPath is
        // opened.
        FFd = ::open(FFile ? FFile->TemporaryPath().c_str() : path.c_str(),
                     O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (FFd < 0) throw Exception("Cannot write file " + path + ": " + std::strerror(errno));
        FWriter = std::make_unique<TRawVideoWriter>(FFd, settings, "file " + path);
    }
    // Closes without committing: this is the way out when an exception cut the recording short
    // before Finish.
    ~TRawFrames() {
        if (FFd >= 0) ::close(FFd);
    }
    TRawFrames(const TRawFrames&) = delete;
    TRawFrames& operator=(const TRawFrames&) = delete;

    void Add(TBitmap& frame) { FWriter->AddFrame(frame.View()); }
    void Finish() {
        if (FFd < 0) return;
        // FFd is cleared before the close, so that the destructor does not close the same number
        // again if the next line throws.
        const int fd = std::exchange(FFd, -1);
        // Some write errors show up only at close. Checking it before Commit keeps a damaged file
        // from taking the final name.
        if (::close(fd) != 0)
            throw Exception("Cannot write file " + FPath + ": " + std::strerror(errno));
        if (FFile) FFile->Commit();
    }

private:
    std::string FPath;
    std::optional<TOutputFile> FFile; // for a regular file
    int FFd = -1;
    std::unique_ptr<TRawVideoWriter> FWriter;
};

} // namespace

// The options hold references to this object's fields, and one holds this itself, so the mode must
// stay at its address once built.
TEffectMode::TEffectMode()
    : TRecordMode(
          "effect",
          "--picture FILE --effect NAME [--rate N] [--delay N] [--before FILE]\n"
          "  [--background RRGGBB] [--count N | --progress P | --duration MS [--fps N]]\n"
          "  [--easing E] [--reduced-motion crossfade|cut]\n"
          "  (--frames DIR [--compression N] | --gif FILE | --raw FILE|-)...",
          "Plays one transition as TOmbrix shows it and writes the component's area at each\n"
          "frame: its own frames, one a tick (the default), exactly --count frames, the one\n"
          "frame at --progress, or a player's frames for --duration at --fps.") {
    AddOption(TextOption("--picture", "FILE", FPicture,
                         "the picture it brings in or takes off (BMP, ICO, PNG, JPEG or GIF)"));
    AddOption(TextOption("--effect", "NAME", FEffect,
                         "the transition, e.g. ViewExplode (the names: --list-effects)"));
    AddOption(RateOption(FRate, 100, "step in percent, 1 to 100 (default 5)"));
    AddOption(NumberOption("--delay", FDelay, 1, 100, "frame period in 10 ms (default 1)"));
    AddOption(TextOption("--before", "FILE", FBefore,
                         "shows that picture first (with the effect None); a Hide effect\n"
                         "ends on it"));
    AddOption(ColourOption("--background", FBackground,
                           "the colour under the component (default C0C0C0)"));
    AddOption(NumberOption("--count", FCount, 1, 10000,
                           "exactly N frames, progress 0 to 1 evenly, a period apart"));
    AddOption(ProgressOption(FProgress));
    // Kept in a variable so that its value can be shown as MS in the help before it is added.
    TRecordOption duration = NumberOption("--duration", FDurationMs, 0, 600000,
                                          "a player's frames over MS milliseconds, 0 to 600000");
    duration.Value = "MS";
    AddOption(duration);
    AddOption(NumberOption("--fps", FFps, 1, 240, "--duration's frames a second (default 30)"));
    AddOption(EasingOption(FEasingText, FEasing));
    AddOption(FMotion.Option());
    AddOption(
        TextOption("--frames", "DIR", FFramesDir, "writes DIR/frame-000.png, frame-001.png, ..."));
    AddOption({"--compression", "N",
               "the PNG frames' zlib level, 0 (stored) to 9 (smallest); default 1,\n"
               "the fastest that compresses",
               [this](const std::string& v, std::string& error) {
                   // The flag is needed because a given 1 looks the same as the default 1. It
                   // turns true only for a number from 0 to 9.
                   FCompressionGiven = ParseInt(v, 0, 9, FCompression);
                   if (!FCompressionGiven) error = "--compression needs a whole number from 0 to 9";
                   return FCompressionGiven;
               }});
    AddOption(TextOption("--gif", "FILE", FGifFile,
                         "writes the frames as an animated GIF with their real delays"));
    AddOption(TextOption("--raw", "FILE", FRawFile,
                         "writes the frames as raw RGBA bytes, one after the other, to FILE\n"
                         "or, for -, to standard output"));
}

// Looks at the options together, after each was parsed alone. The effect's name is not looked up
// here but in Run.
bool TEffectMode::Check(std::string& error) const {
    if (FPicture.empty() || FEffect.empty() ||
        (FFramesDir.empty() && FGifFile.empty() && FRawFile.empty())) {
        error = "effect needs --picture, --effect and --frames, --gif or --raw";
        return false;
    }
    // Each comparison counts as 0 or 1: --count 10 with --progress 0.5 makes 2 and is refused.
    // Progress and duration are tested with >= 0 because 0 is a valid value for them, while a
    // count starts at 1.
    if ((FCount > 0) + (FProgress >= 0) + (FDurationMs >= 0) > 1) {
        error = "--count, --progress and --duration exclude each other";
        return false;
    }
    // An easing spreads several frames over time, so neither a single --progress frame nor the
    // transition's own steps can use it.
    if (!FEasingText.empty() && FCount == 0 && FDurationMs < 0) {
        error = "--easing needs --count or --duration";
        return false;
    }
    if (FFps > 0 && FDurationMs < 0) {
        error = "--fps needs --duration";
        return false;
    }
    if (FCompressionGiven && FFramesDir.empty()) {
        error = "--compression needs --frames";
        return false;
    }
    return true;
}

// Expects the effect as asked for, not the reduced one, because it compares the two itself. Check
// has made sure that at most one of the three options is set, so the order of the tests below does
// not matter.
TFrameSchedule TEffectMode::Schedule(int stepFrames, ombrix::TEffect effect,
                                     tr::TMotionReduction reduction) const {
    // --delay counts in units of 10 ms: 5 gives a period of 50 ms.
    const int tickMs = FDelay * 10;
    // A reduced effect has at most the short crossfade's frames, a cut one.
    int most = FCount;
    // Lowers the limit, which starts as FCount and so changes nothing for an effect that is not
    // reduced. With --count 30, a cut gives min(30, 1) = 1 frame.
    if (tr::ReducedEffect(effect, reduction) != effect)
        most = reduction == tr::TMotionReduction::Cut ? 1 : tr::ShortCrossfadeFrames;
    if (FCount > 0) return TFrameSchedule::Evenly(std::min(FCount, most), FEasing, tickMs);
    if (FProgress >= 0) return TFrameSchedule::At(FProgress);
    // Duration 0 is a given value and comes here too. An FFps of 0 means not given and becomes 30.
    if (FDurationMs >= 0)
        return TFrameSchedule::Played(FDurationMs, FEasing, FFps ? FFps : 30, effect, reduction);
    return TFrameSchedule::Steps(stepFrames, tickMs);
}

// Returns 2 for an unknown effect name, before a picture is loaded or an output opened. Failures
// to load or write are not caught here but leave as exceptions.
int TEffectMode::Run(std::ostream&, std::ostream& err) {
    const auto effect = ombrix::EffectFromName(FEffect);
    if (!effect) {
        err << "ombrix-record: unknown effect name '" << FEffect
            << "'; the effects are: " << EffectNameList(", ") << "\n";
        return 2;
    }
    // Comes before the outputs because the picture sets the size of the frames.
    TEffectScene scene(FPicture, FBefore, FBackground);
    const int w = scene.Width(), h = scene.Height();
    // Where the desktop asks for reduced motion and the option follows it, a moving effect
    // plays as TOmbrix then plays it: the crossfade at the short rate, or a cut. A Hide
    // effect's crossfade runs backwards, from the picture over what was shown to that, so that
    // a picture with alpha shows composited throughout.
    const tr::TMotionReduction reduction = FMotion.InForce();
    const ombrix::TEffect played = tr::ReducedEffect(*effect, reduction);
    // True only for a crossfade that replaced another effect. A Crossfade asked for by name equals
    // played, so it keeps the rate given with --rate instead of the short one.
    const bool crossfade = played != *effect && played == ombrix::TEffect::Crossfade;
    const bool backwards = tr::CrossfadesBackwards(*effect, reduction);
    // The first frame of a Hide effect is the whole picture, as after any effect that brought
    // it on (the transition's default).
    tr::TTransition transition(played, w, h, crossfade ? tr::ShortCrossfadeRate(FRate) : FRate);
    if (scene.PictureHasAlpha()) transition.SetAlpha(tr::TAlpha::Composite);
    // The frame count is that of the transition really played, while the effect passed on is the
    // one asked for.
    const TFrameSchedule schedule = Schedule(transition.FrameCount(), *effect, reduction);

    if (!FFramesDir.empty()) std::filesystem::create_directories(FFramesDir);
    std::optional<TRawFrames> raw;
    if (!FRawFile.empty()) raw.emplace(FRawFile, w, h);
    // Stands before the first frame is written and lasts until Run returns, so that it covers
    // every write to standard output.
    const TBrokenPipeReported pipe(FRawFile == "-");
    TGifRecording gif;
    // One bitmap serves all frames. From the second on, the engine builds on what it holds, so
    // nothing else may draw into it between two rounds.
    TBitmap frame(w, h);
    // A backwards crossfade swaps the ends here and also counts down in the loop. The two belong
    // together: swapping alone would start the recording on the wrong picture.
    const tr::TConstPixelView from = backwards ? scene.To(*effect) : scene.From(*effect);
    const tr::TConstPixelView to = backwards ? scene.From(*effect) : scene.To(*effect);
    const int lastFrame = transition.FrameCount() - 1;
    for (int i = 0; i < schedule.Count(); ++i) {
        // Into the frame before: only what changed is written.
        const tr::TBuffer buffer = i == 0 ? tr::TBuffer::Fresh : tr::TBuffer::Kept;
        const int step = schedule.StepFrame(i);
        // A step of 0 or more names one of the transition's own frames; a negative one means that
        // the schedule gives a progress instead. Backwards, with 10 frames, step 0 renders frame 9
        // and step 9 renders frame 0, just as progress 0.25 becomes 0.75.
        if (step >= 0)
            transition.RenderFrame(backwards ? lastFrame - step : step, from, to, ViewOf(frame),
                                   buffer);
        else
            transition.Render(backwards ? 1 - schedule.Progress(i) : schedule.Progress(i), from, to,
                              ViewOf(frame), buffer);
        if (!FFramesDir.empty()) WritePng(FrameName(FFramesDir, i), frame.View(), FCompression);
        if (!FGifFile.empty()) {
            if (!gif.IsOpen()) gif.Open(FGifFile, w, h);
            // The time comes from the schedule and not from a clock, so slow rendering does not
            // stretch the animation.
            gif.Add(frame, schedule.TimeMs(i));
        }
        if (raw) raw->Add(frame);
    }
    // Reached only when all frames were written; Finish on the raw output then gives a regular
    // file its name.
    gif.Finish();
    if (raw) raw->Finish();
    return 0;
}
