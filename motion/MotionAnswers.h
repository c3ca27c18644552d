#pragma once
// What each source said, and the preference that follows from it: the override first, then
// the settings portal, then XSettings.

#include "motion/MotionPreference.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace ombrix::motion {

struct TMotionAnswers {
    std::optional<bool> Override;                     // OMBRIX_REDUCED_MOTION: true for 1
    std::optional<int64_t> PortalReducedMotion;       // org.freedesktop.appearance reduced-motion
    std::optional<int64_t> PortalEnableAnimations;    // org.gnome.desktop.interface
    std::optional<int64_t> XSettingsEnableAnimations; // Gtk/EnableAnimations

    // Takes OMBRIX_REDUCED_MOTION's value: 1 and 0 count, anything else is passed over.
    void SetOverride(const std::optional<std::string_view>& value);
    // Takes a portal setting by its namespace and key; values outside what the setting means
    // (reduced-motion 0 or 1, enable-animations a boolean) are no answer. False for a setting
    // that has nothing to do with motion.
    bool SetPortalSetting(std::string_view nameSpace, std::string_view key,
                          std::optional<int64_t> value);
    // True when the portal has said something about motion.
    bool PortalAnswered() const { return PortalReducedMotion || PortalEnableAnimations; }

    TMotionPreference Decide() const;
};

} // namespace ombrix::motion
