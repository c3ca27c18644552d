/*
 * Aims a canvas at a control's place on its form's surface. Prepare looks up the form, surface,
 * origin and clip afresh, so a moved or reparented control draws in its new place, and Changed
 * reports the drawn area as damage for the next present.
 */
#include "vcl/controls/ControlCanvas.h"

#include "vcl/controls/FormHost.h"
#include "vcl/controls/WinControl.h"
#include "vcl/core/Exceptions.h"

namespace vcl {

void TControlCanvas::Prepare() {
    TFormHost* form = FControl.ParentForm();
    if (!form) throw EInvalidOperation::NoParent(FControl.Name());
    FTarget = form->SurfaceView();
    TRect visible;
    TPoint origin;
    auto* win = dynamic_cast<TWinControl*>(&FControl);
    if (win && !FWholeWindow) {
        origin = win->ClientFormOrigin();
        visible = win->VisibleClientFormRect();
    } else {
        origin = FControl.FormOrigin();
        visible = FControl.VisibleFormRect();
    }
    FOriginX = origin.X;
    FOriginY = origin.Y;
    // The surface bounds keep drawing inside the pixel buffer, and the form's paint clip confines
    // a partial repaint.
    FClip = Intersect(Intersect(visible, TRect(0, 0, FTarget.Width, FTarget.Height)),
                      form->PaintClip());
}

void TControlCanvas::Changed(const TRect& area) {
    if (TFormHost* form = FControl.ParentForm()) form->AddDamage(area);
}

} // namespace vcl
