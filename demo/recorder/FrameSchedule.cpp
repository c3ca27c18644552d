/*
 * Answers for frame i how far the transition is and when the frame is shown. A factory function
 * fixes the kind and fills the fields that kind reads; Progress and TimeMs then choose their
 * formula by FKind.
 */
#include "demo/recorder/FrameSchedule.h"

#include "transitions/Player.h"

#include <algorithm>
#include <cmath>

namespace tr = ombrix::transitions;

TFrameSchedule TFrameSchedule::Steps(int frameCount, int tickMs) {
    return TFrameSchedule(TKind::Steps, frameCount, tickMs);
}

TFrameSchedule TFrameSchedule::Evenly(int count, const tr::TEasing& easing, int tickMs) {
    TFrameSchedule s(TKind::Evenly, count, tickMs);
    s.FEasing = easing;
    return s;
}

TFrameSchedule TFrameSchedule::At(double progress) {
    TFrameSchedule s(TKind::At, 1, 0);
    s.FProgress = progress;
    return s;
}

TFrameSchedule TFrameSchedule::Played(int durationMs, const tr::TEasing& easing, int fps,
                                      tr::TEffect effect, tr::TMotionReduction reduction) {
    TFrameSchedule s(TKind::Played, 1, 0);
    s.FPlayer = tr::TPlayer(durationMs, easing);
    s.FPlayer.ReduceMotion(effect, reduction);
    s.FFps = fps;
    // Counted after ReduceMotion, which can leave the player fewer frames.
    s.FCount = s.FPlayer.FrameCount(fps);
    return s;
}

double TFrameSchedule::Progress(int i) const {
    switch (FKind) {
    case TKind::At:
        return FProgress;
    case TKind::Played:
        return FPlayer.FrameProgress(i, FFps);
    case TKind::Evenly:
    case TKind::Steps:
        break;
    }
    // As a player's frames: the first at 0, the last at 1, a single one at the end.
    const double t = FCount == 1 ? 1.0 : static_cast<double>(i) / (FCount - 1);
    // Of five frames, i = 1 gives t = 1/4 = 0.25, which Evenly then eases.
    return std::clamp(FKind == TKind::Evenly ? FEasing(t) : t, 0.0, 1.0);
}

long long TFrameSchedule::TimeMs(int i) const {
    // Rounded from the start, not summed per frame, so errors do not build up: at 30 fps frames 1,
    // 2 and 3 come at 33, 67 and 100 ms.
    if (FKind == TKind::Played) return std::llround(i * 1000.0 / FFps);
    return static_cast<long long>(i) * FTickMs;
}
