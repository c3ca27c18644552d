#pragma once
// ombrix-record effect: one transition rendered by the engine as TOmbrix shows it on the
// recorder's form, its frames written as PNG files, an animated GIF, raw RGBA frames, or more
// than one of them: the transition's own frames, one a tick; exactly N frames; the one frame
// at a progress; or a player's frames for a duration at a frame rate, with an easing. With
// --reduced-motion, where the desktop asks for it, a moving effect plays as a short crossfade
// (at most ten frames) or a cut.

#include "demo/recorder/RecordMode.h"
#include "demo/recorder/RecordedMotion.h"
#include "effects/Effect.h"
#include "transitions/Easing.h"

#include <string>

class TFrameSchedule;

class TEffectMode : public TRecordMode {
public:
    TEffectMode();
    int Run(std::ostream& out, std::ostream& err) override;

protected:
    bool Check(std::string& error) const override;

private:
    TFrameSchedule Schedule(int stepFrames, ombrix::TEffect effect,
                            ombrix::transitions::TMotionReduction reduction) const;

    std::string FPicture, FEffect, FBefore;
    int FRate = 5;
    int FDelay = 1;
    unsigned FBackground = 0xC0C0C0; // RRGGBB
    // How many frames and where: 0, -1 and -1 when not given.
    int FCount = 0;
    double FProgress = -1;
    int FDurationMs = -1;
    int FFps = 0; // 30 when not given
    std::string FEasingText;
    ombrix::transitions::TEasing FEasing;
    std::string FFramesDir, FGifFile, FRawFile;
    int FCompression = 1; // zlib's fastest level, with one filter: see PngWriter.h
    bool FCompressionGiven = false;
    TRecordedMotion FMotion;
};
