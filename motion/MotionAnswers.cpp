/*
 * Portal and override values are filtered as they are stored, so Decide ranks the sources by
 * whether a value is present.
 */
#include "motion/MotionAnswers.h"

namespace ombrix::motion {

namespace {

std::optional<int64_t> Flag(std::optional<int64_t> value) {
    if (value && (*value == 0 || *value == 1)) return value;
    return std::nullopt;
}

} // namespace

void TMotionAnswers::SetOverride(const std::optional<std::string_view>& value) {
    Override.reset();
    if (value == "1") Override = true;
    if (value == "0") Override = false;
}

bool TMotionAnswers::SetPortalSetting(std::string_view nameSpace, std::string_view key,
                                      std::optional<int64_t> value) {
    if (nameSpace == "org.freedesktop.appearance" && key == "reduced-motion") {
        // A value that Flag rejects clears the earlier answer: going from 1 to 5 makes this
        // setting silent, yet still returns true.
        PortalReducedMotion = Flag(value);
        return true;
    }
    if (nameSpace == "org.gnome.desktop.interface" && key == "enable-animations") {
        PortalEnableAnimations = Flag(value);
        return true;
    }
    return false;
}

TMotionPreference TMotionAnswers::Decide() const {
    if (Override) return {*Override, TMotionSource::Environment};
    if (PortalAnswered()) {
        // Either setting is enough: 0 for reduced-motion with 0 for enable-animations still
        // reduces. An empty optional equals neither number.
        const bool reduce = PortalReducedMotion == 1 || PortalEnableAnimations == 0;
        return {reduce, TMotionSource::Portal};
    }
    if (XSettingsEnableAnimations)
        return {*XSettingsEnableAnimations == 0, TMotionSource::XSettings};
    return {};
}

} // namespace ombrix::motion
