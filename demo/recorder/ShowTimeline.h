#pragma once
// TShowTimeline: the frames of a slideshow. Each picture is held, and a transition leads from
// each to the next: n holds and n - 1 transitions, n * hold + (n - 1) * duration seconds in
// all. Every part starts at the frame nearest its start time, so the whole is exact however
// the parts round (4 pictures, hold 1 s, transition 1 s: 210 frames at 30 fps).

#include <cstdint>

class TShowTimeline {
public:
    struct TFrame {
        int From = 0;            // the picture held, or the one a transition leaves
        int To = 0;              // From in a hold; the next picture in a transition
        bool Transition = false; // a transition's frame (its number is From)
        int64_t Step = 0;        // the frame's place in its part, from 0
        int64_t Steps = 1;       // the frames of its part
        // In a transition, evenly from 0 (the first frame shows From) to 1 (the last shows
        // To), before any easing; 0 in a hold.
        double Progress = 0;
    };

    TShowTimeline(int pictures, int holdMs, int durationMs, int fps);

    int64_t Frames() const { return FFrames; }
    int64_t DurationMs() const;
    // Frame 0 to Frames() - 1.
    TFrame At(int64_t frame) const;

private:
    // The first frame of picture p's hold, and of the transition after it.
    int64_t HoldStart(int64_t p) const;
    int64_t TransitionStart(int64_t p) const;
    int64_t FrameAt(int64_t ms) const;

    int FPictures;
    int FHoldMs, FDurationMs, FFps;
    int64_t FFrames;
};
