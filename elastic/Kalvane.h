#pragma once
// TKalvane: a panel that moves and resizes its children in proportion to its own size
// changes, under panel-wide anchors, aspect and minimum-size rules, and can scale its font
// with its height.

#include "elastic/KalvaneTypes.h"
#include "vcl/controls/Panel.h"

#include <cstdint>

namespace ombrix {

class TKalvane : public vcl::TPanel {
public:
    using vcl::TPanel::TPanel;
    const char* ClassName() const override { return "TKalvane"; }

    // Writes take effect at the next size change.
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors anchors) { FAnchors = anchors; }
    TKeepAspect KeepAspect() const { return FKeepAspect; }
    void SetKeepAspect(TKeepAspect aspect) { FKeepAspect = aspect; }
    int MinDimension() const { return FMinDimension; }
    // Values below 1 become 1.
    void SetMinDimension(int value);
    bool StretchControls() const { return FStretchControls; }
    void SetStretchControls(bool value) { FStretchControls = value; }
    bool StretchFonts() const { return FStretchFonts; }
    void SetStretchFonts(bool value) { FStretchFonts = value; }

    // Records the size the children belong to and the height and font size fonts scale from;
    // MinDimension becomes 1.
    void Loaded() override;

protected:
    // Lays the children out for the new size (unless refused), then fires OnResize.
    void Resize() override;

private:
    // One pass over the children; false as soon as one would be no larger than MinDimension.
    bool LayoutControls(bool Apply);

    double FOldWidth = 0.0;
    double FOldHeight = 0.0;
    double FBaseHeight = 0.0;
    int16_t FBaseFontSize = 0;
    double FWidthChange = 0.0;
    double FHeightChange = 0.0;
    double FRightGap = 0.0;
    double FBottomGap = 0.0;
    int32_t FMinDimension = 0;
    TAnchors FAnchors;
    TKeepAspect FKeepAspect = NoAspect;
    bool FStretchControls = false;
    bool FStretchFonts = false;
};

} // namespace ombrix
