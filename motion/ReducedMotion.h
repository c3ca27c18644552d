#pragma once
// The desktop's reduced-motion preference, read once: OMBRIX_REDUCED_MOTION (1 forces it on,
// 0 off), else the settings portal on the session bus (org.freedesktop.appearance
// reduced-motion = 1, or org.gnome.desktop.interface enable-animations = false), else the X
// display's XSettings manager (Gtk/EnableAnimations = 0). Sources that are missing, or do not
// answer within the budget (60 ms by default, for all of them together), say nothing; no
// preference is never an error. Safe to call from any thread; it keeps nothing.
//
// To follow the preference while a program runs, see TMotionWatcher.

#include "motion/Deadline.h"
#include "motion/MotionAnswers.h"
#include "motion/MotionSources.h"

namespace ombrix::motion {

class TPortalSettings;

// From the program's environment (TMotionSources::FromEnvironment()).
TMotionPreference ReadReducedMotion();
TMotionPreference ReadReducedMotion(const TMotionSources& sources);

// The steps of a reading, for TMotionWatcher: the portal's share of the whole budget (the
// rest is left for XSettings), and the portal's two settings asked by then.
TDeadline PortalDeadline(const TDeadline& whole, const TMotionSources& sources);
void AskPortal(TPortalSettings& portal, TMotionAnswers& answers, const TDeadline& deadline);

} // namespace ombrix::motion
