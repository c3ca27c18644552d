#pragma once
// TComposer: writes a frame plan's pixels into a caller's buffer, each pixel once: the whole
// frame, or, given the plan of the frame the buffer holds, only the parts whose fill differs
// (equal fills give equal pixels), row by row (TRowPainter). It keeps the pixel kernels'
// tables, sized once.

#include "transitions/ChangedRects.h"
#include "transitions/EffectModel.h"
#include "transitions/FramePlan.h"
#include "transitions/PixelView.h"
#include "transitions/RowPainter.h"

namespace ombrix::transitions {

class TComposer {
public:
    // Room for frames this many columns wide, of up to this many tiles.
    void Reserve(int columns, int tiles) { FRows.Reserve(columns, tiles); }

    // Writes plan into out, which holds the frame of kept when that is given. The views have
    // been checked: all three of the plan's size, out apart from the others.
    void Compose(const TFramePlan& plan, const TFramePlan* kept, const TEffectModel& effect,
                 const TConstPixelView& from, const TConstPixelView& to, const TPixelView& out,
                 TChangedRects& changes);

private:
    TRowPainter FRows;
};

} // namespace ombrix::transitions
