#pragma once
// Laying out a block of text in a box, as Windows' DrawText does: line breaks, word wrap,
// alignment, '&' accelerator prefixes, tab expansion and measuring.

#include "vcl/graphics/FontFace.h"

#include <string_view>

namespace vcl {

// DrawText flags, with their Windows values.
enum : unsigned {
    DT_LEFT = 0,
    DT_CENTER = 1,
    DT_RIGHT = 2,
    DT_VCENTER = 4, // with DT_SINGLELINE only, as on Windows
    DT_BOTTOM = 8,  // with DT_SINGLELINE only, as on Windows
    DT_WORDBREAK = 16,
    DT_SINGLELINE = 32,
    DT_EXPANDTABS = 64, // tab stops every 8 average character widths
    DT_NOCLIP = 256,
    DT_CALCRECT = 1024,
    DT_NOPREFIX = 2048,
};

// Draws text in box (clipped to box unless DT_NOCLIP, and always to clip) and returns the
// rectangle the lines occupy. Lines break at "\n", "\r\n" and "\r"; with DT_WORDBREAK also
// at spaces to fit the box width, and a word wider than the box stands alone on its line
// (it is not split). DT_SINGLELINE keeps everything on one line. "&x" draws x underlined,
// "&&" draws '&' (unless DT_NOPREFIX). DT_CALCRECT draws nothing and returns box.Left/Top
// extended to the widest line and lines x TextHeight(); empty text has no lines.
TRect DrawTextBlock(const TFontFace& face, const TPixelView& target, const TRect& clip,
                    const TRect& box, std::string_view text, unsigned flags, TPixel color);

// The upper-cased character after the first single '&' ("E&xit" gives 'X'); 0 when there is
// none or it is not ASCII. Controls use it for Alt+letter.
char AcceleratorOf(std::string_view caption);

} // namespace vcl
