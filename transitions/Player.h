#pragma once
// TPlayer: plays a transition's progress on the caller's clock, as GTK's frame clock or Qt's
// animations drive a value: a duration, an easing, and the times the caller tells it. It has
// no timer and no thread: each control takes effect at the time it was last told (Start or
// AdvanceTo). Reverse plays back from where it stands, at the same speed, as a user who
// cancels a transition half way expects. For recording, FrameCount and FrameProgress give an
// exact number of frames at a frame rate, the first at progress 0 and the last at 1. Under
// reduced motion (ReduceMotion) a moving effect plays short, as a crossfade or a cut.

#include "transitions/Easing.h"
#include "transitions/MotionReduction.h"

#include <cstdint>

namespace ombrix::transitions {

class TPlayer {
public:
    enum class TState : std::uint8_t { Idle, Playing, Paused, Finished };

    // A finite duration of 0 ms or more (0: every start is at once the end).
    explicit TPlayer(double durationMs, TEasing easing = TEasing());

    // The duration that plays: the one asked for, or less under reduced motion.
    double Duration() const { return FDuration; }
    double AskedDuration() const { return FAskedDuration; }
    const TEasing& Easing() const { return FEasing; }

    // Reduced motion, as the program decides (the desktop's wish read by ombrix::motion, or a
    // setting of its own): the effect it means to play, and what to make of it. A moving
    // effect (Moves) under Crossfade plays as a Crossfade lasting at most ShortCrossfadeMs, of
    // at most ShortCrossfadeFrames frames in FrameCount; under Cut as a cut, over at Start.
    // Off, or an effect that does not move, plays as asked. Returns the effect to render
    // (ReducedEffect). Meant for before Start; a player under way goes on from its position.
    TEffect ReduceMotion(TEffect effect, TMotionReduction reduction);
    // True while the duration is cut short by ReduceMotion.
    bool MotionReduced() const { return FFrameLimit > 0; }

    // Plays from the start, forwards, from nowMs on.
    void Start(double nowMs);
    // The caller's clock; returns Progress(). A time before the last one told moves nothing.
    double AdvanceTo(double nowMs);
    void Pause();
    void Resume();
    // Goes to a time within the duration (held within it): a finished or idle player waits
    // there, paused; a playing one plays on from it.
    void Seek(double timeMs);
    // Turns the direction round where the player stands; a finished or idle one plays again.
    void Reverse();
    // Goes to the end of the direction it plays in, and stops there.
    void Finish();

    TState State() const { return FState; }
    bool Reversed() const { return FReversed; }
    // The time into the duration and the same as a fraction, 0..1, before the easing.
    double Time() const { return FPosition * FDuration; }
    double Position() const { return FPosition; }
    // What to render: the easing at Position, held within 0..1.
    double Progress() const;

    // Frames at fps frames a second: duration × fps / 1000, rounded to the nearest, at least
    // one (and at most ShortCrossfadeFrames under reduced motion); frame i's progress is the
    // easing at i / (count - 1) (a single frame: the end).
    int FrameCount(double fps) const;
    double FrameProgress(int frame, double fps) const;

private:
    void Anchor();
    void Require(double value, const char* what) const;

    double FAskedDuration;
    double FDuration;
    int FFrameLimit = 0; // the most frames under reduced motion; 0 for no limit
    TEasing FEasing;
    TState FState = TState::Idle;
    bool FReversed = false;
    double FPosition = 0; // at FAnchorTime
    double FAnchorPosition = 0;
    double FAnchorTime = 0;
    double FNow = 0;
};

} // namespace ombrix::transitions
