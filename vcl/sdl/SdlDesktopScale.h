#pragma once
// Where the SDL screen finds the desktop's scale: the X server's resource database on X11,
// the scale variables, the output's scale on Wayland. Needs SDL's video to be running.

#include "vcl/screen/DesktopScale.h"

namespace vcl {

TDesktopScaleSources SdlDesktopScaleSources();

// The whole scale of the first Wayland output: the factor by which its windows' buffers are
// larger than their size on the desktop (2 at 200 %, also at 150 %, which the compositor makes
// by shrinking a 2-times buffer); 1 when it is not scaled or unknown.
int SdlWaylandOutputScale();

} // namespace vcl
