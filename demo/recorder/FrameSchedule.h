#pragma once
// Which frames of a transition a recording takes, and when each is shown: the transition's own
// frames at its rate, a tick apart (what the component shows tick by tick); exactly N frames
// from progress 0 to 1, evenly in time and eased, a tick apart; the one frame at a progress;
// or a player's frames for a duration at a frame rate, eased.

#include "transitions/Easing.h"
#include "transitions/Player.h"

class TFrameSchedule {
public:
    static TFrameSchedule Steps(int frameCount, int tickMs);
    static TFrameSchedule Evenly(int count, const ombrix::transitions::TEasing& easing, int tickMs);
    static TFrameSchedule At(double progress);
    // Under reduced motion the player's frames of the effect that plays in place of a moving
    // one (TPlayer::ReduceMotion): at most ShortCrossfadeFrames, or one for a cut.
    static TFrameSchedule
    Played(int durationMs, const ombrix::transitions::TEasing& easing, int fps,
           ombrix::transitions::TEffect effect = ombrix::transitions::TEffect::None,
           ombrix::transitions::TMotionReduction reduction =
               ombrix::transitions::TMotionReduction::Off);

    int Count() const { return FCount; }
    // Frame i as one of the transition's own frames, or -1 when it lies at Progress(i).
    int StepFrame(int i) const { return FKind == TKind::Steps ? i : -1; }
    // Within 0..1 (an easing that overshoots is held at the ends).
    double Progress(int i) const;
    // When frame i is shown, from the first frame on.
    long long TimeMs(int i) const;

private:
    enum class TKind { Steps, Evenly, At, Played };
    TFrameSchedule(TKind kind, int count, int tickMs)
        : FKind(kind), FCount(count), FTickMs(tickMs) {}
    TKind FKind = TKind::Steps;
    int FCount = 1;
    ombrix::transitions::TEasing FEasing;
    double FProgress = 0;
    int FTickMs = 0;
    ombrix::transitions::TPlayer FPlayer{0};
    int FFps = 30;
};
