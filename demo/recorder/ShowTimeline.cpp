/*
 * Maps a frame number to the hold or transition it belongs to. Starts are computed in milliseconds
 * from the beginning of the show and rounded to frames once, so rounding errors do not add up from
 * part to part. At finds the part, then measures the frame's place between two such starts.
 */
#include "demo/recorder/ShowTimeline.h"

#include <algorithm>

// FFrames is computed from the other members, so it must stay declared after them.
TShowTimeline::TShowTimeline(int pictures, int holdMs, int durationMs, int fps)
    : FPictures(std::max(pictures, 0)), FHoldMs(std::max(holdMs, 0)),
      FDurationMs(std::max(durationMs, 0)), FFps(std::max(fps, 1)),
      FFrames(FPictures > 0 ? FrameAt(DurationMs()) : 0) {}

int64_t TShowTimeline::DurationMs() const {
    if (FPictures == 0) return 0;
    return int64_t(FPictures) * FHoldMs + int64_t(FPictures - 1) * FDurationMs;
}

int64_t TShowTimeline::FrameAt(int64_t ms) const {
    return (ms * FFps + 500) / 1000; // the nearest frame, halves up
}

int64_t TShowTimeline::HoldStart(int64_t p) const {
    return FrameAt(p * (int64_t(FHoldMs) + FDurationMs));
}

int64_t TShowTimeline::TransitionStart(int64_t p) const {
    return FrameAt(p * (int64_t(FHoldMs) + FDurationMs) + FHoldMs);
}

TShowTimeline::TFrame TShowTimeline::At(int64_t frame) const {
    TFrame at;
    if (FPictures == 0) return at;
    frame = std::clamp<int64_t>(frame, 0, std::max<int64_t>(FFrames - 1, 0));
    // The picture whose hold or following transition holds the frame: the last one whose
    // hold starts at or before it.
    const int64_t cycle = int64_t(FHoldMs) + FDurationMs;
    // A first guess from the frame's time, which rounding can leave one off. With a cycle of 1010
    // ms at 25 fps, picture 1 starts at frame 25, yet 25 * 1000 / 25 / 1010 gives 0; the loops
    // below correct it.
    int64_t p = cycle > 0 ? frame * 1000 / FFps / cycle : 0;
    p = std::clamp<int64_t>(p, 0, FPictures - 1);
    while (p + 1 < FPictures && HoldStart(p + 1) <= frame)
        ++p;
    while (p > 0 && HoldStart(p) > frame)
        --p;
    at.From = at.To = static_cast<int>(p);
    const int64_t transition = TransitionStart(p);
    if (p + 1 < FPictures && frame >= transition) {
        at.Transition = true;
        at.To = static_cast<int>(p + 1);
        at.Step = frame - transition;
        at.Steps = HoldStart(p + 1) - transition;
        // Dividing by Steps - 1 lets the last frame reach 1: six frames give 0, 0.2 and so on up
        // to 1. A single frame shows the midpoint.
        at.Progress = at.Steps > 1 ? double(at.Step) / double(at.Steps - 1) : 0.5;
        return at;
    }
    at.Step = frame - HoldStart(p);
    // The last picture has no transition to end its hold, so it runs to the end of the show.
    at.Steps = (p + 1 < FPictures ? transition : FFrames) - HoldStart(p);
    return at;
}
