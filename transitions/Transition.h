#pragma once
// TTransition: one effect between two pictures of one size, at a rate, rendered frame by frame
// or at any progress into a caller's buffer. It holds no pixels: from, to and the output are
// the caller's views at every call. What it keeps between calls is only the plan of the frame
// it rendered last, so that a caller that keeps its buffer has only the changes written. It
// allocates when it is made and never while it renders; distinct transitions may render on
// distinct threads at once.

#include "transitions/ChangedRects.h"
#include "transitions/Composer.h"
#include "transitions/Effect.h"
#include "transitions/EffectModel.h"
#include "transitions/FramePlan.h"
#include "transitions/PixelView.h"

#include <cstdint>

namespace ombrix::transitions {

// What a render may assume of the output buffer.
enum class TBuffer : std::uint8_t {
    Fresh, // anything: every pixel is written
    Kept,  // the frame this transition rendered into it last, untouched since: only the
           // changes are written (if the pictures, the buffer or a setting has changed since,
           // every pixel is written all the same)
};

// How the picture an effect moves treats its alpha byte.
enum class TAlpha : std::uint8_t {
    Copy,      // copied with the other three bytes (opaque pictures, or alpha kept as data)
    Composite, // straight alpha: composited over the other picture, whose alpha byte it keeps
};

class TTransition {
public:
    // rate: percentage points a frame, 1..100, as TOmbrix's EffectRate; the size as CheckSize
    // takes it. A caller's own effect must outlive the transition.
    TTransition(TEffect effect, int width, int height, int rate = 5);
    TTransition(const TEffectModel& effect, int width, int height, int rate = 5);
    // A copy would take the original's last frame for its own.
    TTransition(const TTransition&) = delete;
    TTransition& operator=(const TTransition&) = delete;
    TTransition(TTransition&&) = default;
    TTransition& operator=(TTransition&&) = default;

    const TEffectModel& Effect() const { return *FEffect; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Rate() const { return FRate; }

    // The effect's frames at the rate: frame 0 the from picture (for None, whose one frame is
    // the cut, the to picture), the last the to picture. With TAlpha::Composite the picture an
    // effect moves shows composited over the other: the last frame of a View or Wipe is to over
    // from, the first of a Hide from over to.
    int FrameCount() const { return FFrameCount; }
    // Frame k's progress: k / (FrameCount - 1); 1 for a single frame.
    double FrameProgress(int frame) const;

    TAlpha Alpha() const { return FAlpha; }
    void SetAlpha(TAlpha alpha) { FAlpha = alpha; }
    // The frame rectangle a previous transition left, where a Hide effect's first frame
    // starts (TOmbrix's FrameRect); the whole area unless set.
    TRect PreviousFrame() const { return FPreviousFrame; }
    void SetPreviousFrame(const TRect& frame) { FPreviousFrame = frame; }

    // The geometry of a frame without pixels: its tiles, into plan (room for MaxTiles()).
    int MaxTiles() const { return FMaxTiles; }
    void PlanFrame(int frame, TFramePlan& plan) const;
    void PlanAt(double progress, TFramePlan& plan) const;

    // Renders frame k (0 .. FrameCount - 1), or the frame at a progress from 0 (the from
    // picture) to 1 (the to picture), exactly frame k's at frame k's progress, into out.
    // Returns the rectangles written. Every argument is checked before anything is written:
    // ETransitionError for pictures without pixels, of another size, with a short stride, an
    // output sharing pixels with an input, a frame or progress out of range.
    const TChangedRects& RenderFrame(int frame, const TConstPixelView& from,
                                     const TConstPixelView& to, const TPixelView& out,
                                     TBuffer buffer = TBuffer::Fresh);
    const TChangedRects& Render(double progress, const TConstPixelView& from,
                                const TConstPixelView& to, const TPixelView& out,
                                TBuffer buffer = TBuffer::Fresh);

private:
    // Where and with what the last render wrote, so that a kept buffer can be recognised.
    struct TRendered {
        bool Valid = false;
        TPixelView Out;
        TConstPixelView From, To;
        TAlpha Alpha = TAlpha::Copy;
        TRect PreviousFrame;
    };

    TPlanRequest Request(double progress, double position) const;
    void CheckViews(const TConstPixelView& from, const TConstPixelView& to,
                    const TPixelView& out) const;
    const TChangedRects& Compose(const TPlanRequest& request, const TConstPixelView& from,
                                 const TConstPixelView& to, const TPixelView& out, TBuffer buffer);

    const TEffectModel* FEffect;
    int FWidth;
    int FHeight;
    int FRate;
    int FFrameCount = 0;
    int FMaxTiles = 0;
    TAlpha FAlpha = TAlpha::Copy;
    TRect FPreviousFrame;
    TFramePlan FPlan;
    TFramePlan FKept; // the plan of the frame last rendered
    TRendered FRendered;
    TComposer FComposer;
    TChangedRects FChanges;
};

} // namespace ombrix::transitions
