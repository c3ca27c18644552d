#include "elastic/Kalvane.h"

#include "vcl/core/SysUtils.h"

#include <algorithm>
#include <string>

using namespace vcl;

namespace ombrix {

namespace {

// A real as a 16-bit bound or font size: rounded half to even, saturated.
int16_t Round16(double value) {
    return Saturate16(RoundHalfEven(value));
}

// One axis of the panel as the child layout sees it: across (left to right) or down.
struct TAxis {
    int PanelSize;   // the new width or height
    double Factor;   // the stored relative change plus 1.0
    bool NearAnchor; // AnchorLeft or AnchorTop
    bool FarAnchor;  // AnchorRight or AnchorBottom
};

// Where a child starts along an axis and how far it extends, as reals.
struct TSpan {
    double Position, Size;
};

// A child's span scaled by the axis's factor, then anchored: to the near edge it keeps its
// position; to the far edge it keeps its gap there (farGap, measured at the old size); to
// both it keeps both and takes the size between.
TSpan Anchored(const TAxis& axis, int position, int size, double farGap, long long m) {
    TSpan span{position * axis.Factor, size * axis.Factor};
    if (axis.NearAnchor) {
        span.Position = position;
        if (axis.FarAnchor) {
            span.Size = (axis.PanelSize - span.Position) - farGap;
            // Not positive: the child's own size, or the panel's less m when the child is
            // larger than the panel; either way the position stays where it was.
            if (!(span.Size > 0.0))
                span.Size = axis.PanelSize < size ? static_cast<double>(axis.PanelSize - m) : size;
        }
    } else if (axis.FarAnchor) {
        span.Position = (axis.PanelSize - span.Size) - farGap;
    }
    return span;
}

// A child that reaches or passes the panel's far edge gives up m pixels, once.
void KeepOffTheFarEdge(const TAxis& axis, TSpan& span, long long m) {
    if (axis.PanelSize <= span.Position + span.Size && span.Size > m) span.Size -= m;
}

} // namespace

void TKalvane::SetMinDimension(int value) {
    FMinDimension = value > 1 ? value : 1;
}

void TKalvane::Loaded() {
    TPanel::Loaded();
    FOldWidth = Width();
    FOldHeight = Height();
    FBaseHeight = Height();
    FBaseFontSize = Saturate16(Font().Size());
    // Directly, not through SetMinDimension: a stored value does not survive loading.
    FMinDimension = 1;
}

void TKalvane::Resize() {
    if (!FStretchControls) {
        FOldWidth = Width();
        FOldHeight = Height();
        TPanel::Resize();
        return;
    }
    if (!(FOldWidth > 0.0) || !(FOldHeight > 0.0)) return;
    if (Width() <= 10) return;
    FWidthChange = (Width() - FOldWidth) / FOldWidth;
    if (Height() <= 10) return;
    FHeightChange = (Height() - FOldHeight) / FOldHeight;
    if (!LayoutControls(false)) return;
    LayoutControls(true);
    // A panel that was never loaded has no base height to scale from and keeps its font.
    if (FStretchFonts && FBaseHeight > 0.0) {
        SetParentFont(false);
        Font().SetSize(
            Round16(((Height() - FBaseHeight) / FBaseHeight) * FBaseFontSize + FBaseFontSize));
    }
    FOldWidth = Width();
    FOldHeight = Height();
    TPanel::Resize();
}

bool TKalvane::LayoutControls(bool Apply) {
    const long long m = FMinDimension;
    const TAxis across{Width(), FWidthChange + 1.0, FAnchors.Contains(AnchorLeft),
                       FAnchors.Contains(AnchorRight)};
    const TAxis down{Height(), FHeightChange + 1.0, FAnchors.Contains(AnchorTop),
                     FAnchors.Contains(AnchorBottom)};
    // The count is read on every turn: a child's own resize handling may change the list.
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* child = Controls(i);
        const int L = child->Left(), T = child->Top();
        const int Wc = child->Width(), Hc = child->Height();

        FBottomGap = FOldHeight - (T + Hc);
        FRightGap = FOldWidth - (L + Wc);
        TSpan vertical = Anchored(down, T, Hc, FBottomGap, m);
        TSpan horizontal = Anchored(across, L, Wc, FRightGap, m);

        // A child with no height (width) to take the ratio from keeps the anchored size.
        if (FKeepAspect == HeightBased && Hc != 0) horizontal.Size = (vertical.Size / Hc) * Wc;
        if (FKeepAspect == WidthBased && Wc != 0) vertical.Size = (horizontal.Size / Wc) * Hc;

        KeepOffTheFarEdge(down, vertical, m);
        KeepOffTheFarEdge(across, horizontal, m);

        if (RoundHalfEven(vertical.Size) <= m || RoundHalfEven(horizontal.Size) <= m) return false;
        if (Apply)
            child->SetBounds(Round16(horizontal.Position), Round16(vertical.Position),
                             Round16(horizontal.Size), Round16(vertical.Size));
    }
    return true;
}

} // namespace ombrix
