#pragma once
// TStepper: TOmbrix's step model as a state machine, for a caller that plays it tick by tick
// as the component does: the effect and the rate are read afresh at every tick (a scroll bar
// may move them while a transition plays), rate 0 holds the progress where it is, so that the
// transition never ends, and the frame rectangle outlives the transition, so that a Hide
// effect's first tick starts from what the previous transition left. Each Tick returns the
// copies of that tick; applied in order onto what the area showed before (TStepPainter), they
// give what the component shows after it.

#include "transitions/Effect.h"
#include "transitions/Step.h"
#include "transitions/StepGeometry.h"

namespace ombrix::transitions {

class TStepper {
public:
    // The picture's size, which is also the area's; sides from 0 to MaxSide.
    TStepper(int width, int height);

    // The picture's size, read by every step as the component reads its picture's.
    void SetPictureSize(int width, int height);
    // The area's own size (the component's), where the second curtain starts.
    void SetAreaSize(int width, int height);

    // One tick of effect at rate (percentage points, held within 0..100). A value outside the
    // effect list plays as None.
    TStep Tick(TEffect effect, int rate);
    // The step that ends the transition now with its last frame, as its last tick would draw
    // it, begun or not: a growing effect's final frame (the whole picture), a Hide effect's
    // repaint by the parent, None's cut.
    TStep Last(TEffect effect);
    // Ends the transition where it stands, as the component does when it stops early; the
    // next tick begins a new one.
    void Finish() { FFirstFrame = true; }
    // Between a transition's first tick and its last.
    bool Running() const { return !FFirstFrame; }

    // The frame rectangle as the last tick left it, which the next Hide effect starts from;
    // a new stepper's is empty, as a component's before its first transition.
    TRect FrameRect() const { return FFrameRect; }
    void SetFrameRect(const TRect& rect) { FFrameRect = rect; }
    TRect CurtainRect() const { return FCurtainRect; }
    // The progress in percent as the last tick left it.
    int Progress() const { return FProgress; }

private:
    TRect Whole() const { return TRect{0, 0, FPictureWidth, FPictureHeight}; }
    void CopyPicture(TStep& step, const TRect& dest, const TRect& source) const;
    void DrawHide(TEffect effect, int rate, TStep& step);
    void DrawView(TEffect effect, int rate, TStep& step);
    void DrawWipe(TEffect effect, int rate, TStep& step);
    void DrawCurtains(TEffect effect, int rate, TStep& step);
    bool GrowFrame(int rate, TStep& step);
    void ShrinkFrame(int rate, TStep& step);
    bool MoveEdge(TEdge edge, int rate, TStep& step);
    bool MoveCurtains(bool vertical, int rate, TStep& step);
    void FinalFrame(TStep& step);
    bool Begin(int start);

    int FPictureWidth;
    int FPictureHeight;
    int FAreaWidth;
    int FAreaHeight;
    bool FFirstFrame = true;
    int FProgress = 0;
    TRect FFrameRect;
    TRect FCurtainRect;
};

} // namespace ombrix::transitions
