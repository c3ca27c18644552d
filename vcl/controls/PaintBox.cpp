/*
 * Leaves its drawing to the OnPaint handler, adding a dashed outline beforehand only while
 * designing.
 */
#include "vcl/controls/PaintBox.h"

#include <algorithm>

namespace vcl {

TPaintBox::TPaintBox(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, 105, 105);
}

void TPaintBox::Paint() {
    TCanvas& canvas = Canvas();
    if (IsDesigning()) {
        // A dashed outline marks the otherwise invisible box.
        canvas.Pen().Style = psDash;
        canvas.Pen().Color = clBlack;
        // Each dash covers two pixels of every four, and the min cuts the last one at the edge: at
        // width 105 the dash starting at 104 ends at 105 instead of 106.
        for (int x = 0; x < Width(); x += 4) {
            canvas.MoveTo(x, 0);
            canvas.LineTo(std::min(x + 2, Width()), 0);
            canvas.MoveTo(x, Height() - 1);
            canvas.LineTo(std::min(x + 2, Width()), Height() - 1);
        }
        for (int y = 0; y < Height(); y += 4) {
            canvas.MoveTo(0, y);
            canvas.LineTo(0, std::min(y + 2, Height()));
            canvas.MoveTo(Width() - 1, y);
            canvas.LineTo(Width() - 1, std::min(y + 2, Height()));
        }
        canvas.Pen().Style = psSolid;
    }
    if (OnPaint) OnPaint(this);
}

} // namespace vcl
