/*
 * Draws a container as nested rings: the window frame outside the client area, then the outer
 * bevel, a flat band and the inner bevel, with the caption in what is left. AdjustClientRect takes
 * off the same widths that Paint draws, so the two must change together or aligned children would
 * cover the bevels. Setters that can alter those widths go through Changed, which realigns the
 * children and then repaints.
 */
#include "vcl/controls/Panel.h"

#include "vcl/graphics/Frame3D.h"

#include <algorithm>

namespace vcl {

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
}

void TPanel::SetBevelInner(TBevelCut v) {
    if (v == FBevelInner) return;
    FBevelInner = v;
    Changed();
}

void TPanel::SetBevelOuter(TBevelCut v) {
    if (v == FBevelOuter) return;
    FBevelOuter = v;
    Changed();
}

void TPanel::SetBevelWidth(int v) {
    v = std::max(v, 1);
    if (v == FBevelWidth) return;
    FBevelWidth = v;
    Changed();
}

void TPanel::SetBorderWidth(int v) {
    v = std::max(v, 0);
    if (v == FBorderWidth) return;
    FBorderWidth = v;
    Changed();
}

void TPanel::SetBorderStyle(TBorderStyle v) {
    if (v == FBorderStyle) return;
    FBorderStyle = v;
    Changed();
}

void TPanel::SetAlignment(TAlignment v) {
    if (v == FAlignment) return;
    FAlignment = v;
    // Only the caption moves, so the children need no new layout.
    Invalidate();
}

void TPanel::Changed() {
    Realign();
    Invalidate();
}

// With both bevels on, a bevel width of 2 and a border width of 3, each side loses 3 + 2 + 2 = 7
// pixels. A box too small for that ends up empty rather than inverted.
void TPanel::AdjustClientRect(TRect& rect) const {
    int inset = FBorderWidth;
    if (FBevelOuter != bvNone) inset += FBevelWidth;
    if (FBevelInner != bvNone) inset += FBevelWidth;
    rect = TRect(rect.Left + inset, rect.Top + inset, rect.Right - inset, rect.Bottom - inset);
    if (rect.Right < rect.Left) rect.Right = rect.Left;
    if (rect.Bottom < rect.Top) rect.Bottom = rect.Top;
}

void TPanel::PaintNonClient(TCanvas& canvas) {
    canvas.Brush().Color = clWindowFrame;
    canvas.FrameRect(TRect(0, 0, Width(), Height()));
}

void TPanel::Paint() {
    TCanvas& canvas = Canvas();
    TRect rect = ClientRect();
    // Frame3D shrinks rect, captured here by reference, so the order of the calls below sets the
    // nesting.
    auto bevel = [&](TBevelCut cut) {
        if (cut == bvNone) return;
        TColor light = cut == bvRaised ? clBtnHighlight : clBtnShadow;
        TColor dark = cut == bvRaised ? clBtnShadow : clBtnHighlight;
        Frame3D(canvas, rect, light, dark, FBevelWidth);
    };
    bevel(FBevelOuter);
    canvas.Brush().Color = Color();
    for (int i = 0; i < FBorderWidth && !rect.IsEmpty(); ++i) {
        canvas.FrameRect(rect);
        rect = TRect(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
    }
    bevel(FBevelInner);
    canvas.Brush().Color = Color();
    canvas.Brush().Style = bsSolid;
    canvas.FillRect(rect);
    if (Caption().empty()) return;
    canvas.Font().Assign(Font());
    canvas.Brush().Style = bsClear;
    unsigned align = FAlignment == taLeftJustify    ? DT_LEFT
                     : FAlignment == taRightJustify ? DT_RIGHT
                                                    : DT_CENTER;
    canvas.DrawText(Caption(), rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | align);
    canvas.Brush().Style = bsSolid;
}

} // namespace vcl
