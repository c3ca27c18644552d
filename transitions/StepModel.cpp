/*
 * Numbers an effect's frames and finds a frame's step by replaying a new TStepper from the start.
 * The constructor checks the rate and the size and fixes the frame count that Progress and Step
 * rely on. Step keeps nothing between calls, so frames can be asked for in any order.
 */
#include "transitions/StepModel.h"

#include "transitions/PixelView.h"
#include "transitions/Stepper.h"

#include <string>

namespace ombrix::transitions {

namespace {

void RequireRate(int rate) {
    if (rate < 1 || rate > 100)
        throw ETransitionError(TErrorKind::OutOfRange,
                               "the rate " + std::to_string(rate) + " is outside 1..100");
}

} // namespace

int TStepModel::FrameCount(TEffect effect, int rate) {
    RequireRate(rate);
    // The rate has to be checked before this division, which 0 would break. Rate 30 gives 100 / 30
    // + 2 = 5 frames.
    return FamilyOf(effect) == TFamily::None ? 1 : 100 / rate + 2;
}

TStepModel::TStepModel(TEffect effect, int width, int height, int rate,
                       std::optional<TRect> previousFrame)
    : FEffect(effect), FWidth(width), FHeight(height), FRate(rate),
      FPreviousFrame(previousFrame.value_or(TRect{0, 0, width, height})),
      FFrameCount(FrameCount(effect, rate)) {
    if (auto problem = CheckSize(width, height)) throw *problem;
}

double TStepModel::Progress(int frame) const {
    // A single frame would make the divisor 0; of 5 frames, frame 2 is at 2 / 4 = 0.5.
    return FFrameCount == 1 ? 1.0 : static_cast<double>(frame) / (FFrameCount - 1);
}

TStep TStepModel::Step(int frame) const {
    if (frame < 0 || frame >= FFrameCount)
        throw ETransitionError(TErrorKind::OutOfRange, "the frame " + std::to_string(frame) +
                                                           " is outside 0.." +
                                                           std::to_string(FFrameCount - 1));
    // The component's own steps, played from the start: at most 102 of them, each a few
    // integer operations.
    TStepper stepper(FWidth, FHeight);
    stepper.SetFrameRect(FPreviousFrame);
    TStep step = stepper.Tick(FEffect, FRate);
    // Frame 0 is the tick already made. Earlier steps are overwritten, but the stepper's state
    // carries on from each to the next.
    for (int k = 1; k <= frame; ++k)
        step = stepper.Tick(FEffect, FRate);
    return step;
}

} // namespace ombrix::transitions
