/*
 * Rescales a form in two steps with different ratios: its font by pixels per inch, then its
 * contents by how tall text in the new font turns out to be. ScaleForm measures and decides, while
 * ScaleBy and ScaleControls call each other down the tree of controls.
 */
#include "vcl/descriptions/FormScaling.h"

#include "vcl/app/Screen.h"
#include "vcl/core/SysUtils.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Bitmap.h"

namespace vcl {

void ScaleBy(TControl& control, int m, int d) {
    // MulDiv rounds to nearest: a Width of 75 scaled by 16/13 becomes 92.
    control.SetBounds(MulDiv(control.Left(), m, d), MulDiv(control.Top(), m, d),
                      MulDiv(control.Width(), m, d), MulDiv(control.Height(), m, d));
    if (!control.ParentFont()) control.Font().SetHeight(MulDiv(control.Font().Height(), m, d));
    if (auto* win = dynamic_cast<TWinControl*>(&control)) ScaleControls(*win, m, d);
}

void ScaleControls(TWinControl& parent, int m, int d) {
    for (int i = 0; i < parent.ControlCount(); ++i)
        ScaleBy(*parent.Controls(i), m, d);
}

int FontTextHeight(const TFont& font) {
    TBitmap bitmap(1, 1);
    bitmap.Canvas().Font().Assign(font);
    return bitmap.Canvas().TextHeight("0");
}

void ScaleForm(TCustomForm& form, int designPixelsPerInch, int designTextHeight) {
    if (!Screen || designPixelsPerInch <= 0 || designTextHeight <= 0) return;
    const int screenPpi = Screen->PixelsPerInch();
    if (screenPpi == designPixelsPerInch || screenPpi <= 0) return;
    // From 96 to 120 pixels per inch, a Height of -11 becomes -14 (-13.75 rounded).
    form.Font().SetHeight(MulDiv(form.Font().Height(), screenPpi, designPixelsPerInch));
    form.SetPixelsPerInch(screenPpi);
    const int textHeight = FontTextHeight(form.Font());
    if (textHeight <= 0) return;
    if (textHeight != designTextHeight) {
        // Taken before the controls are scaled, so that the ratio applies to the client size as it
        // was read.
        const int width = form.ClientWidth(), height = form.ClientHeight();
        ScaleControls(form, textHeight, designTextHeight);
        form.SetClientSize(MulDiv(width, textHeight, designTextHeight),
                           MulDiv(height, textHeight, designTextHeight));
    }
    form.SetDesignTextHeight(textHeight);
}

} // namespace vcl
