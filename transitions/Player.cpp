/*
 * Turns the times a caller tells it into a position from 0 to 1, and eases that into progress.
 * AdvanceTo measures from an anchor, the position and time of the last change of course, rather
 * than adding up steps, so rounding does not build up. Controls that change the speed, direction
 * or position of a running player must therefore set the anchor again, or the time already played
 * would be counted anew. The frame functions use neither the clock nor the state.
 */
#include "transitions/Player.h"

#include "transitions/NumberText.h"
#include "transitions/TransitionError.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ombrix::transitions {

namespace {

// More frames than a day at 1000 frames a second is a mistake, not a recording.
constexpr double MaxFrames = 86400.0 * 1000;

} // namespace

TPlayer::TPlayer(double durationMs, TEasing easing)
    : FAskedDuration(durationMs), FDuration(durationMs), FEasing(easing) {
    if (!std::isfinite(durationMs) || durationMs < 0)
        throw ETransitionError(TErrorKind::OutOfRange, "the duration " + NumberText(durationMs) +
                                                           " ms is not a finite time of 0 or more");
}

void TPlayer::Require(double value, const char* what) const {
    if (!std::isfinite(value))
        throw ETransitionError(TErrorKind::OutOfRange, std::string(what) + " is not finite");
}

void TPlayer::Anchor() {
    FAnchorPosition = FPosition;
    FAnchorTime = FNow;
}

TEffect TPlayer::ReduceMotion(TEffect effect, TMotionReduction reduction) {
    const TEffect played = ReducedEffect(effect, reduction);
    // Starting from the asked duration keeps repeated calls from shortening it further, and
    // restores it when nothing is reduced.
    FDuration = FAskedDuration;
    FFrameLimit = 0;
    if (played != effect) {
        const bool cut = played == TEffect::None;
        FDuration = cut ? 0 : std::min(FAskedDuration, ShortCrossfadeMs);
        FFrameLimit = cut ? 1 : ShortCrossfadeFrames;
    }
    // The rest of the way at the new speed.
    if (FState == TState::Playing || FState == TState::Paused) Anchor();
    return played;
}

void TPlayer::Start(double nowMs) {
    Require(nowMs, "the start time");
    FNow = nowMs;
    FReversed = false;
    FPosition = 0;
    FState = TState::Playing;
    Anchor();
    // Without this a zero duration would show its first picture until a later time was told.
    if (FDuration == 0) {
        FPosition = 1;
        FState = TState::Finished;
    }
}

double TPlayer::AdvanceTo(double nowMs) {
    Require(nowMs, "the time");
    if (nowMs <= FNow) return Progress();
    // The clock runs on while paused, so Resume anchors at the present: paused at 400 and told
    // 900, it goes on from 900.
    FNow = nowMs;
    if (FState != TState::Playing) return Progress();
    const double moved = FDuration > 0 ? (FNow - FAnchorTime) / FDuration : 1;
    // With 1000 ms, anchored at 0.25 at time 500, time 700 gives 0.45 forwards and 0.05 reversed.
    FPosition = std::clamp(FAnchorPosition + (FReversed ? -moved : moved), 0.0, 1.0);
    // The exact comparison works because clamp returns the bound itself once it is reached or
    // passed.
    if (FPosition == (FReversed ? 0.0 : 1.0)) FState = TState::Finished;
    return Progress();
}

void TPlayer::Pause() {
    if (FState == TState::Playing) FState = TState::Paused;
}

void TPlayer::Resume() {
    if (FState != TState::Paused) return;
    FState = TState::Playing;
    Anchor();
}

void TPlayer::Seek(double timeMs) {
    Require(timeMs, "the seek time");
    FPosition = FDuration > 0 ? std::clamp(timeMs / FDuration, 0.0, 1.0) : 1.0;
    if (FState != TState::Playing) FState = TState::Paused;
    Anchor();
}

void TPlayer::Reverse() {
    FReversed = !FReversed;
    // A paused player stays paused; only its direction turns.
    if (FState == TState::Finished || FState == TState::Idle) FState = TState::Playing;
    Anchor();
}

void TPlayer::Finish() {
    FPosition = FReversed ? 0.0 : 1.0;
    FState = TState::Finished;
    Anchor();
}

double TPlayer::Progress() const {
    // An easing may overshoot its ends; the position itself stays uneased for Time and Seek.
    return std::clamp(FEasing(FPosition), 0.0, 1.0);
}

int TPlayer::FrameCount(double fps) const {
    if (!std::isfinite(fps) || fps <= 0)
        throw ETransitionError(TErrorKind::OutOfRange,
                               "the frame rate " + NumberText(fps) + " is not above 0");
    const double frames = std::round(FDuration * fps / 1000);
    // Tested before the cast, since converting a double too large for int is undefined.
    if (frames > MaxFrames)
        throw ETransitionError(TErrorKind::OutOfRange, "a duration of " + NumberText(FDuration) +
                                                           " ms at " + NumberText(fps) +
                                                           " frames a second is too many frames");
    const int count = std::max(1, static_cast<int>(frames));
    return FFrameLimit > 0 ? std::min(count, FFrameLimit) : count;
}

double TPlayer::FrameProgress(int frame, double fps) const {
    const int count = FrameCount(fps);
    if (frame < 0 || frame >= count)
        throw ETransitionError(TErrorKind::OutOfRange, "the frame " + std::to_string(frame) +
                                                           " is outside 0.." +
                                                           std::to_string(count - 1));
    // Five frames stand at 0, 0.25, 0.5, 0.75 and 1; the single frame is set apart because count -
    // 1 would divide by 0.
    const double position = count == 1 ? 1.0 : static_cast<double>(frame) / (count - 1);
    return std::clamp(FEasing(position), 0.0, 1.0);
}

} // namespace ombrix::transitions
