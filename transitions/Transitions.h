#pragma once
// The transition engine: TOmbrix's effects (and any other) as frames of pixels in a caller's
// own buffer, with no platform, no timer and no global state.
//
// A transition goes from picture A ("from") to picture B ("to"), both of its area's size. The
// View, Wipe and Curtain effects bring B in over A; the Hide effects take A off and reveal B;
// None cuts; the mixing effects after TOmbrix's twenty-one (MixEffect.h) fade, dissolve, push
// or uncover B inside a shape, each frame a pure function of (A, B, progress). An effect at a
// rate (percentage points a frame, TOmbrix's EffectRate) has FrameCount frames: frame 0 is A
// (None's single frame is B), the last is B, and for TOmbrix's effects frame k is byte for
// byte what TOmbrix shows after its (k+1)-th tick, with A the snapshot of the screen beneath
// it and B its picture (Hide: A its picture, B what its parent paints). Any progress p
// in 0..1 has a frame too: frame k's at p = k / (FrameCount - 1), and in between the step
// model's rectangles at the percentage in between, so that a player on any clock, or exactly
// N frames from 0 to 1, can be rendered.
//
// A frame is planned as tiles (FramePlan.h): disjoint rectangles covering the area, each
// copied from A or B (unscaled, or scaled by nearest neighbour as the platform's CopyRect
// scales; composited by B's alpha over A when asked, as TOmbrix composites a picture with
// alpha over its snapshot) or painted by the effect itself. Rendering writes each pixel of the
// output once and returns the rectangles it wrote. Rendered with TBuffer::Fresh, a frame is
// written whole, from scratch; with TBuffer::Kept, where the output still holds the frame that
// the same transition rendered last into it (same pictures, same settings), only the tiles
// whose fill changed are written, which for a wipe is a strip a frame. Both give the same
// bytes.
//
//   using namespace ombrix::transitions;
//   TTransition t(TEffect::WipeLeftRoll, 1920, 1080);   // rate 5: 22 frames
//   TPlayer player(1000, TEasing::Parse("ease-in-out"));
//   player.Start(now);
//   ... each display frame:
//   player.AdvanceTo(now);
//   for (const TRect& r : t.Render(player.Progress(), from, to, out, TBuffer::Kept).Rects())
//       upload(r);
//
// The step model itself, for a program that plays the effects tick by tick as TOmbrix does,
// is TStepModel (a fixed rate) and TStepper (a rate read afresh at every tick), whose steps
// TStepPainter applies. New effects are implementations of TEffectModel (EffectModel.h); the
// mixing effects after TOmbrix's in TEffect are (MixEffect.h), and a caller's own function of
// position and progress, mask or row writer makes one (TCustomEffect, CustomEffect.h).
// Under reduced motion a moving effect plays as a short Crossfade or a cut
// (MotionReduction.h; TPlayer::ReduceMotion).

#include "transitions/ChangedRects.h"
#include "transitions/CustomEffect.h"
#include "transitions/Easing.h"
#include "transitions/Effect.h"
#include "transitions/EffectModel.h"
#include "transitions/FramePlan.h"
#include "transitions/MotionReduction.h"
#include "transitions/PixelView.h"
#include "transitions/Player.h"
#include "transitions/Rect.h"
#include "transitions/Step.h"
#include "transitions/StepModel.h"
#include "transitions/StepPainter.h"
#include "transitions/Stepper.h"
#include "transitions/Transition.h"
#include "transitions/TransitionError.h"
