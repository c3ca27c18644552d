#pragma once
// Frame3D: the bevelled frame of panels, buttons, scroll bars and memos.

#include "vcl/graphics/Canvas.h"

namespace vcl {

// Draws a 3-D frame of the given width inside rect and shrinks rect by it.
void Frame3D(TCanvas& canvas, TRect& rect, TColor topLeft, TColor bottomRight, int width);

} // namespace vcl
