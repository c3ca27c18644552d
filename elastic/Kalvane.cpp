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
    const int W = Width(), H = Height();
    const long long m = FMinDimension;
    const double heightFactor = FHeightChange + 1.0, widthFactor = FWidthChange + 1.0;
    // The count is read on every turn: a child's own resize handling may change the list.
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* child = Controls(i);
        const int L = child->Left(), T = child->Top();
        const int Wc = child->Width(), Hc = child->Height();

        FBottomGap = FOldHeight - (T + Hc);
        FRightGap = FOldWidth - (L + Wc);

        double NewTop = T * heightFactor;
        double NewHeight = Hc * heightFactor;
        if (FAnchors.Contains(AnchorTop)) {
            NewTop = T;
            if (FAnchors.Contains(AnchorBottom)) {
                NewHeight = (H - NewTop) - FBottomGap;
                // Not positive: the child's own height, or the panel's less m when the child
                // is taller than the panel; either way the top stays where it was.
                if (!(NewHeight > 0.0)) NewHeight = H < Hc ? static_cast<double>(H - m) : Hc;
            }
        } else if (FAnchors.Contains(AnchorBottom)) {
            NewTop = (H - NewHeight) - FBottomGap;
        }

        double NewWidth = Wc * widthFactor;
        double NewLeft = L * widthFactor;
        if (FAnchors.Contains(AnchorLeft)) {
            NewLeft = L;
            if (FAnchors.Contains(AnchorRight)) {
                NewWidth = (W - NewLeft) - FRightGap;
                if (!(NewWidth > 0.0)) NewWidth = W < Wc ? static_cast<double>(W - m) : Wc;
            }
        } else if (FAnchors.Contains(AnchorRight)) {
            NewLeft = (W - NewWidth) - FRightGap;
        }

        // A child with no height (width) to take the ratio from keeps the anchored size.
        if (FKeepAspect == HeightBased && Hc != 0) NewWidth = (NewHeight / Hc) * Wc;
        if (FKeepAspect == WidthBased && Wc != 0) NewHeight = (NewWidth / Wc) * Hc;

        if (H <= NewTop + NewHeight && NewHeight > m) NewHeight -= m;
        if (W <= NewLeft + NewWidth && NewWidth > m) NewWidth -= m;

        if (RoundHalfEven(NewHeight) <= m || RoundHalfEven(NewWidth) <= m) return false;
        if (Apply)
            child->SetBounds(Round16(NewLeft), Round16(NewTop), Round16(NewWidth),
                             Round16(NewHeight));
    }
    return true;
}

} // namespace ombrix
