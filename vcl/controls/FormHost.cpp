/*
 * Narrows a form's paint clip for a scope: construction pushes the intersection, destruction pops
 * it.
 */
#include "vcl/controls/FormHost.h"

namespace vcl {

TFormHost::TPaintClip::TPaintClip(TFormHost& form, const TRect& clip) : FForm(form) {
    form.PushPaintClip(Intersect(form.PaintClip(), clip));
}

TFormHost::TPaintClip::~TPaintClip() {
    FForm.PopPaintClip();
}

} // namespace vcl
