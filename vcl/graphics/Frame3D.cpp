/*
 * Draws a bevel as nested one-pixel rings, working inwards and shrinking the caller's rect after
 * each, so the rect ends as the interior. The canvas brush keeps the last colour set.
 */
#include "vcl/graphics/Frame3D.h"

namespace vcl {

void Frame3D(TCanvas& canvas, TRect& rect, TColor topLeft, TColor bottomRight, int width) {
    for (int i = 0; i < width && !rect.IsEmpty(); ++i) {
        canvas.Brush().Color = topLeft;
        // Stopping one pixel short leaves the top-right and bottom-left corners to the bottomRight
        // colour.
        canvas.FillRect(TRect(rect.Left, rect.Top, rect.Right - 1, rect.Top + 1));
        canvas.FillRect(TRect(rect.Left, rect.Top, rect.Left + 1, rect.Bottom - 1));
        canvas.Brush().Color = bottomRight;
        canvas.FillRect(TRect(rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom));
        canvas.FillRect(TRect(rect.Right - 1, rect.Top, rect.Right, rect.Bottom));
        rect = TRect(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
    }
}

} // namespace vcl
