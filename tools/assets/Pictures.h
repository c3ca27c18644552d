#pragma once
// The demonstration's pictures, button glyphs (normal | disabled, side by side) and program
// icon, drawn procedurally.

#include "assets/Drawing.h"

namespace assets {

// earth.bmp: a globe on a starfield.
Canvas drawEarth();
// skyline.bmp: a city at dusk.
Canvas drawSkyline();
// redraw-glyph: a strip of film whose middle frame shows a little red runner.
IndexGrid drawRedrawGlyph();
// moreinfo-glyph: a shaded teal question mark, anti-aliased against the button face.
Canvas drawMoreInfoGlyph();
// program-icon: a gilt picture frame whose picture bursts out of its centre.
IndexGrid drawProgramIcon();

} // namespace assets
