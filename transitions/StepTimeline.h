#pragma once
// TStepTimeline: where a position among a step model's frames falls, in the percentages of the
// step routines. A growing effect's frame k is at k × rate percent and its last frame is the
// final one; a shrinking (Hide) effect's frame 0 uses the previous transition's rectangle,
// frame k ≥ 1 is at 100 − (k − 1) × rate percent and its last frame shows the to picture.
// Between two frames the percentage runs evenly from one frame's to the next (to 100 before a
// growing effect's final frame, to 0 before a shrinking one's).

namespace ombrix::transitions {

class TStepTimeline {
public:
    TStepTimeline(int rate, int frameCount) : FRate(rate), FFrameCount(frameCount) {}

    // At or past the last frame.
    bool Final(double position) const { return position >= FFrameCount - 1; }
    // The whole frame at or before a position.
    static int FrameAt(double position);

    double GrowingPercent(double position) const;
    // Frame k's percentage (k ≥ 1) of a shrinking effect.
    int ShrinkingPercent(int frame) const { return 100 - (frame - 1) * FRate; }
    // A shrinking effect's percentage at a position of 1 or more, before the last frame.
    double ShrinkingPercent(double position) const;

private:
    int FRate;
    int FFrameCount;
};

} // namespace ombrix::transitions
