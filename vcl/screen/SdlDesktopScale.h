#pragma once
// Where the SDL screen finds the desktop's scale: the X server's resource database on X11,
// the scale variables, the output's scale on Wayland. Needs SDL's video to be running.

#include "vcl/screen/DesktopScale.h"

namespace vcl {

TDesktopScaleSources SdlDesktopScaleSources();

} // namespace vcl
