#pragma once
// TEffectModel: what an effect is to the engine, and the place where effects are added. An
// effect plans each frame as tiles (FramePlan.h) from which composition writes the pixels:
// copies of the two pictures, unscaled or scaled, composited or not, and fills of the effect's
// own, which it paints itself (a crossfade's mix, a caller's function of position and
// progress). TOmbrix's effects are four families of them (TViewEffect, THideEffect,
// TWipeEffect, TCurtainEffect, and TNoneEffect); an effect of the caller's is one more
// implementation, given to a transition directly. Effects hold no state: one object serves
// every transition on every thread at once.

#include "transitions/FramePlan.h"
#include "transitions/PixelView.h"

#include <string_view>

namespace ombrix::transitions {

// What a plan is asked for.
struct TPlanRequest {
    int Width = 0; // the area
    int Height = 0;
    int Rate = 5;       // percentage points a frame, 1..100
    int FrameCount = 2; // the effect's frames at the rate
    // The progress, 0 (the from picture) to 1 (the to picture), and the same as a position
    // among the frames: Progress × (FrameCount − 1), a whole number k exactly at frame k.
    double Progress = 0;
    double Position = 0;
    // The frame rectangle the previous transition left: where a Hide effect's first frame
    // starts (the whole area after an effect that brought its picture on).
    TRect PreviousFrame;
    // Whether the picture an effect brings on or takes off is composited over the other by its
    // alpha (TAlpha::Composite), or copied with it.
    bool Composite = false;

    TRect Whole() const { return TRect{0, 0, Width, Height}; }
};

class TEffectModel {
public:
    virtual ~TEffectModel() = default;

    virtual std::string_view Name() const = 0;
    // The frames at a rate of 1..100 percentage points a frame, the first at progress 0 and
    // the last at 1: the step model's 100 div rate + 2 unless an effect says otherwise.
    virtual int FrameCount(int rate) const { return 100 / rate + 2; }
    // The most tiles a plan holds at a frame count, so that a transition makes room once.
    virtual int MaxTiles(int frameCount) const {
        (void)frameCount;
        return 16;
    }
    // The frame at request's position as tiles covering the area once. Equal fills in two
    // frames must give equal pixels: a frame's tiles may be written only where they differ.
    virtual void Plan(const TPlanRequest& request, TFramePlan& plan) const = 0;
    // Writes every pixel of area in out for a tile whose fill is the effect's own
    // (TFillKind::Custom), from the pictures and the fill alone. Effects without fills of
    // their own never receive this call.
    virtual void Paint(const TFill& fill, const TRect& area, const TConstPixelView& from,
                       const TConstPixelView& to, const TPixelView& out) const {
        (void)fill, (void)area, (void)from, (void)to, (void)out;
    }
};

} // namespace ombrix::transitions
