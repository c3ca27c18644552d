#pragma once
// Button glyphs the platform draws itself, each a normal and a disabled image side by side
// on olive, the colour that buttons leave transparent.

namespace vcl {

class TBitmap;

// The OK button's check mark: 36 x 18, a green check, then the same embossed in grey.
void MakeOkGlyph(TBitmap& glyph);

} // namespace vcl
