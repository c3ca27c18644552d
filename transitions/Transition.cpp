/*
 * Plans the frames of one effect between two pictures and renders them. The constructor checks its
 * arguments, fixes the frame count and reserves room for the largest plan. RenderFrame and Render
 * differ in how they find the progress and position; both then pack these with the settings into a
 * request for Compose, which has the effect plan the tiles and the composer write them. Compose
 * keeps that plan with a record of the views and settings used, and the next call compares against
 * the record to decide whether the changes alone will do.
 */
#include "transitions/Transition.h"

#include "transitions/NumberText.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ombrix::transitions {

namespace {

// Called from the initializer of FEffect, the first member declared, so a bad size or rate throws
// before any other member is built and before the effect is asked for its frame count.
const TEffectModel& CheckedEffect(const TEffectModel& effect, int width, int height, int rate) {
    if (auto problem = CheckSize(width, height)) throw *problem;
    if (rate < 1 || rate > 100)
        throw ETransitionError(TErrorKind::OutOfRange,
                               "the rate " + std::to_string(rate) + " is outside 1..100");
    return effect;
}

// Compares where the pixels lie and how they are laid out, not the pixels themselves.
bool Same(const TConstPixelView& a, const TConstPixelView& b) {
    return a.Pixels == b.Pixels && a.Width == b.Width && a.Height == b.Height &&
           a.Stride == b.Stride;
}

} // namespace

TTransition::TTransition(TEffect effect, int width, int height, int rate)
    : TTransition(EffectModel(effect), width, height, rate) {}

TTransition::TTransition(const TEffectModel& effect, int width, int height, int rate)
    : FEffect(&CheckedEffect(effect, width, height, rate)), FWidth(width), FHeight(height),
      FRate(rate), FPreviousFrame{0, 0, width, height} {
    FFrameCount = FEffect->FrameCount(rate);
    if (FFrameCount < 1)
        throw ETransitionError(TErrorKind::OutOfRange, std::string(FEffect->Name()) +
                                                           " has no frames at the rate " +
                                                           std::to_string(rate));
    // Both plans get the full room because Compose swaps them after each render, so each in turn
    // is the one being filled.
    FMaxTiles = FEffect->MaxTiles(FFrameCount);
    FPlan.Reserve(FMaxTiles);
    FKept.Reserve(FMaxTiles);
    FComposer.Reserve(width, FMaxTiles);
}

double TTransition::FrameProgress(int frame) const {
    // A single frame would divide by zero, so it counts as finished. With 22 frames, frame 21
    // gives 21 / 21 = 1.
    return FFrameCount == 1 ? 1.0 : static_cast<double>(frame) / (FFrameCount - 1);
}

TPlanRequest TTransition::Request(double progress, double position) const {
    TPlanRequest request;
    request.Width = FWidth;
    request.Height = FHeight;
    request.Rate = FRate;
    request.FrameCount = FFrameCount;
    request.Progress = progress;
    request.Position = position;
    request.PreviousFrame = FPreviousFrame;
    request.Composite = FAlpha == TAlpha::Composite;
    return request;
}

namespace {

void CheckFrame(int frame, int count) {
    if (frame < 0 || frame >= count)
        throw ETransitionError(TErrorKind::OutOfRange, "the frame " + std::to_string(frame) +
                                                           " is outside 0.." +
                                                           std::to_string(count - 1));
}

// The position among count frames of a progress, a frame's own number when the progress lies
// within rounding of that frame's.
double PositionOf(double progress, int count) {
    // NaN needs its own test: it compares false with everything and would pass the range check
    // below.
    if (std::isnan(progress))
        throw ETransitionError(TErrorKind::OutOfRange, "the progress is not a number");
    if (progress < 0 || progress > 1)
        throw ETransitionError(TErrorKind::OutOfRange,
                               "the progress " + NumberText(progress) + " is outside 0..1");
    // With 22 frames, progress 0.5 gives 10.5, which is 0.5 from the nearest frame and stays as it
    // is; 3.0 / 21 lands on 3 or a rounding error beside it and becomes exactly 3.
    const double position = progress * (count - 1);
    const double frame = std::round(position);
    return std::abs(position - frame) <= 1e-9 * count ? frame : position;
}

} // namespace

void TTransition::PlanFrame(int frame, TFramePlan& plan) const {
    CheckFrame(frame, FFrameCount);
    FEffect->Plan(Request(FrameProgress(frame), frame), plan);
}

void TTransition::PlanAt(double progress, TFramePlan& plan) const {
    FEffect->Plan(Request(progress, PositionOf(progress, FFrameCount)), plan);
}

void TTransition::CheckViews(const TConstPixelView& from, const TConstPixelView& to,
                             const TPixelView& out) const {
    if (auto problem = CheckView(from, FWidth, FHeight, "the from picture")) throw *problem;
    if (auto problem = CheckView(to, FWidth, FHeight, "the to picture")) throw *problem;
    if (auto problem = CheckView(out, FWidth, FHeight, "the output")) throw *problem;
    if (Overlap(out, from))
        throw ETransitionError(TErrorKind::Overlap,
                               "the output shares pixels with the from picture");
    if (Overlap(out, to))
        throw ETransitionError(TErrorKind::Overlap, "the output shares pixels with the to picture");
}

const TChangedRects& TTransition::RenderFrame(int frame, const TConstPixelView& from,
                                              const TConstPixelView& to, const TPixelView& out,
                                              TBuffer buffer) {
    CheckFrame(frame, FFrameCount);
    // Checked before Compose, so a refused call leaves the output, the kept plan and its record as
    // they were.
    CheckViews(from, to, out);
    return Compose(Request(FrameProgress(frame), frame), from, to, out, buffer);
}

const TChangedRects& TTransition::Render(double progress, const TConstPixelView& from,
                                         const TConstPixelView& to, const TPixelView& out,
                                         TBuffer buffer) {
    const double position = PositionOf(progress, FFrameCount);
    CheckViews(from, to, out);
    return Compose(Request(progress, position), from, to, out, buffer);
}

const TChangedRects& TTransition::Compose(const TPlanRequest& request, const TConstPixelView& from,
                                          const TConstPixelView& to, const TPixelView& out,
                                          TBuffer buffer) {
    FEffect->Plan(request, FPlan);
    // The alpha mode and the previous frame can be set between renders and both go into the
    // request, so a change in either rules out the kept plan. Size, rate and effect have no
    // setters and need no comparison.
    const bool kept = buffer == TBuffer::Kept && FRendered.Valid && Same(FRendered.Out, out) &&
                      Same(FRendered.From, from) && Same(FRendered.To, to) &&
                      FRendered.Alpha == FAlpha && FRendered.PreviousFrame == FPreviousFrame;
    // Until the new frame is whole, the buffer holds neither.
    FRendered.Valid = false;
    FComposer.Compose(FPlan, kept ? &FKept : nullptr, *FEffect, from, to, out, FChanges);
    // Must follow the composing, which still reads the old plan from FKept. The swap makes the new
    // plan the kept one and leaves the older plan's storage for the next call to fill.
    std::swap(FPlan, FKept);
    FRendered = TRendered{true, out, from, to, FAlpha, FPreviousFrame};
    return FChanges;
}

} // namespace ombrix::transitions
