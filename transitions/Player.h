#pragma once
// TPlayer: plays a transition's progress on the caller's clock, as GTK's frame clock or Qt's
// animations drive a value: a duration, an easing, and the times the caller tells it. It has
// no timer and no thread: each control takes effect at the time it was last told (Start or
// AdvanceTo). Reverse plays back from where it stands, at the same speed, as a user who
// cancels a transition half way expects. For recording, FrameCount and FrameProgress give an
// exact number of frames at a frame rate, the first at progress 0 and the last at 1.

#include "transitions/Easing.h"

#include <cstdint>

namespace ombrix::transitions {

class TPlayer {
public:
    enum class TState : std::uint8_t { Idle, Playing, Paused, Finished };

    // A finite duration of 0 ms or more (0: every start is at once the end).
    explicit TPlayer(double durationMs, TEasing easing = TEasing());

    double Duration() const { return FDuration; }
    const TEasing& Easing() const { return FEasing; }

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
    // one; frame i's progress is the easing at i / (count - 1) (a single frame: the end).
    int FrameCount(double fps) const;
    double FrameProgress(int frame, double fps) const;

private:
    void Anchor();
    void Require(double value, const char* what) const;

    double FDuration;
    TEasing FEasing;
    TState FState = TState::Idle;
    bool FReversed = false;
    double FPosition = 0; // at FAnchorTime
    double FAnchorPosition = 0;
    double FAnchorTime = 0;
    double FNow = 0;
};

} // namespace ombrix::transitions
