#include "transitions/ChangedRects.h"

namespace ombrix::transitions {

void TChangedRects::Clear() {
    FCount = 0;
    FBounds = TRect{};
}

void TChangedRects::Add(const TRect& rect) {
    if (rect.IsEmpty()) return;
    FBounds = Union(FBounds, rect);
    if (FCount > 0) {
        // A rectangle that continues the last one along a side becomes part of it.
        TRect& last = FRects[FCount - 1];
        const bool besideX = last.Top == rect.Top && last.Bottom == rect.Bottom &&
                             (last.Right == rect.Left || rect.Right == last.Left);
        const bool besideY = last.Left == rect.Left && last.Right == rect.Right &&
                             (last.Bottom == rect.Top || rect.Bottom == last.Top);
        if (besideX || besideY) {
            last = Union(last, rect);
            return;
        }
    }
    if (FCount < Capacity) {
        FRects[FCount++] = rect;
        return;
    }
    FRects[0] = FBounds;
    FCount = 1;
}

} // namespace ombrix::transitions
