#pragma once
// TControlCanvas: draws at once on the form's surface at a control's place, clipped to the
// control (and, during a paint, to the area being painted).

#include "vcl/graphics/Canvas.h"

namespace vcl {

class TControl;

class TControlCanvas : public TCanvas {
public:
    // With wholeWindow the canvas covers a windowed control's border too, not just its client
    // area.
    explicit TControlCanvas(TControl& control, bool wholeWindow = false)
        : FControl(control), FWholeWindow(wholeWindow) {}
    // Raises "Control '%s' has no parent window" when the control is not on a form.
    void Prepare() override;

protected:
    void Changed(const TRect& area) override;

private:
    TControl& FControl;
    bool FWholeWindow;
};

} // namespace vcl
