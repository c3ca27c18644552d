#pragma once
// The VCL's scaling of a form read on a screen of another resolution than it was designed
// on: the form's font follows the screen's pixels per inch, and every control follows the
// height of text in that font.

namespace vcl {

class TControl;
class TCustomForm;
class TFont;
class TWinControl;

// Left, Top, Width and Height times m / d (MulDiv), and the control's own font (not one it
// takes from its parent) by the same ratio; then the controls on it.
void ScaleBy(TControl& control, int m, int d);
// ScaleBy on every control on parent, not on parent itself.
void ScaleControls(TWinControl& parent, int m, int d);

// The height of "0" in the font on this screen.
int FontTextHeight(const TFont& font);

// When designPixelsPerInch differs from the screen's: scales the form's font to the screen,
// then, if the text height in it differs from designTextHeight, the controls on the form and
// its client size by the ratio; the form then records the screen's pixels per inch and the
// new text height. Nothing happens without a screen or for metrics that are not positive.
void ScaleForm(TCustomForm& form, int designPixelsPerInch, int designTextHeight);

} // namespace vcl
