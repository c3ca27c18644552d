/*
 * Turns a fractional frame position into a percentage by interpolating between the whole frames on
 * either side.
 */
#include "transitions/StepTimeline.h"

#include <cmath>

namespace ombrix::transitions {

int TStepTimeline::FrameAt(double position) {
    return static_cast<int>(std::floor(position));
}

double TStepTimeline::GrowingPercent(double position) const {
    const int k = FrameAt(position);
    const double f = position - k;
    const int at = k * FRate;
    if (f == 0) return at;
    // At rate 30 with 5 frames, position 3.5 runs from 90 to 100 and gives 95.
    const int next = k + 1 < FFrameCount - 1 ? (k + 1) * FRate : 100;
    return at + f * (next - at);
}

double TStepTimeline::ShrinkingPercent(double position) const {
    const int k = FrameAt(position);
    const double f = position - k;
    const int at = ShrinkingPercent(k);
    if (f == 0) return at;
    // With the same 5 frames, position 3.5 runs from 40 to 0 and gives 20.
    const int next = k + 1 < FFrameCount - 1 ? ShrinkingPercent(k + 1) : 0;
    return at - f * (at - next);
}

} // namespace ombrix::transitions
