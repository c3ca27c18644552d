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
    // Full: the rectangle joins the one whose union with it covers the least besides the two.
    auto waste = [&](const TRect& r) { return Union(r, rect).Area() - r.Area() - rect.Area(); };
    TRect* best = &FRects[0];
    for (TRect& r : FRects)
        if (waste(r) < waste(*best)) best = &r;
    *best = Union(*best, rect);
}

} // namespace ombrix::transitions
