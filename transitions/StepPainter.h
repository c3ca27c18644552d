#pragma once
// TStepPainter: applies a step's copies (TStepper, TStepModel) in their order to a buffer that
// shows the area as the step found it, as TOmbrix draws a tick on its parent's surface: the
// picture is the component's picture, the snapshot what was beneath it when the transition
// started. A Repaint step's last act, the parent's repaint, is the caller's.

#include "pixels/RectCopy.h"
#include "transitions/ChangedRects.h"
#include "transitions/PixelView.h"
#include "transitions/Step.h"
#include "transitions/Transition.h"

namespace ombrix::transitions {

class TStepPainter {
public:
    // Room for copies up to this many columns wide.
    explicit TStepPainter(int columns) { FCopy.Reserve(columns); }

    // The three views of one size (checked); out apart from the others. With TAlpha::Composite
    // the picture's copies are composited over the snapshot.
    const TChangedRects& Paint(const TStep& step, const TConstPixelView& picture,
                               const TConstPixelView& snapshot, const TPixelView& out,
                               TAlpha alpha);

private:
    pixels::TRectCopy FCopy;
    TChangedRects FChanges;
};

} // namespace ombrix::transitions
