#pragma once
// TStepModel: the frames of one of TOmbrix's effects at a fixed rate on a fixed area, as the
// component plays them: FrameCount ticks (100 div rate + 2, or one for None), frame k the
// (k+1)-th tick. Step(k) gives that tick's rectangles and copies; frame k is the picture the
// area shows after applying the copies of frames 0 to k in order to the snapshot. For a Hide
// effect the first frame copies with the rectangle the previous transition left: by default
// the whole area, as after any effect that brings a picture on.

#include "transitions/Effect.h"
#include "transitions/Step.h"

#include <optional>

namespace ombrix::transitions {

class TStepModel {
public:
    // rate: percentage points a frame, 1..100; the size as a transition's (CheckSize).
    TStepModel(TEffect effect, int width, int height, int rate,
               std::optional<TRect> previousFrame = std::nullopt);

    int FrameCount() const { return FFrameCount; }
    // The progress at which a player shows frame k: k / (FrameCount - 1), and 1 for a single
    // frame (None cuts to its picture at once).
    double Progress(int frame) const;
    // Frame k's step; k from 0 to FrameCount - 1.
    TStep Step(int frame) const;

    // The number of frames of an effect at a rate of 1..100.
    static int FrameCount(TEffect effect, int rate);

private:
    TEffect FEffect;
    int FWidth;
    int FHeight;
    int FRate;
    TRect FPreviousFrame;
    int FFrameCount;
};

} // namespace ombrix::transitions
