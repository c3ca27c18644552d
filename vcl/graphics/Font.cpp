/*
 * Stores the attributes of a font and tells its owner about real changes: these setters return
 * early on an equal value and call OnChange only after storing a new one. The point size is not
 * stored but derived from height and resolution.
 */
#include "vcl/graphics/Font.h"

#include "vcl/core/SysUtils.h"

namespace vcl {

TFont::TFont() = default;

void TFont::SetName(const std::string& name) {
    if (name == FName) return;
    FName = name;
    Changed();
}

void TFont::SetHeight(int height) {
    if (height == FHeight) return;
    FHeight = height;
    Changed();
}

int TFont::Size() const {
    // A height of -11 at 96 pixels per inch is 8.25, so 8 points; a positive cell height gives a
    // negative size.
    return -MulDiv(FHeight, 72, FPixelsPerInch);
}

void TFont::SetSize(int points) {
    SetHeight(-MulDiv(points, FPixelsPerInch, 72));
}

void TFont::SetStyle(TFontStyles style) {
    if (style == FStyle) return;
    FStyle = style;
    Changed();
}

void TFont::SetColor(TColor color) {
    if (color == FColor) return;
    FColor = color;
    Changed();
}

void TFont::Assign(const TFont& other) {
    // Also covers self-assignment. Otherwise one notification follows all five fields, and
    // OnChange itself is not copied.
    if (SameAs(other)) return;
    FName = other.FName;
    FHeight = other.FHeight;
    FStyle = other.FStyle;
    FColor = other.FColor;
    FPixelsPerInch = other.FPixelsPerInch;
    Changed();
}

bool TFont::SameAs(const TFont& other) const {
    return FName == other.FName && FHeight == other.FHeight && FStyle == other.FStyle &&
           FColor == other.FColor && FPixelsPerInch == other.FPixelsPerInch;
}

void TFont::Changed() {
    if (OnChange) OnChange(this);
}

} // namespace vcl
