#pragma once
// Asks the X display's XSettings manager (the owner of the _XSETTINGS_S<screen> selection)
// for Gtk/EnableAnimations, within a deadline. No display, no manager or a malformed
// property is no answer.

#include "motion/Deadline.h"

#include <optional>
#include <string>

namespace ombrix::motion {

// Gtk/EnableAnimations on display (0: animations off), if a manager there says.
std::optional<int> ReadEnableAnimations(const std::string& display, const TDeadline& deadline);

} // namespace ombrix::motion
