#include "motion/MotionPreference.h"

namespace ombrix::motion {

const char* SourceName(TMotionSource source) {
    switch (source) {
    case TMotionSource::Environment:
        return "OMBRIX_REDUCED_MOTION";
    case TMotionSource::Portal:
        return "the desktop's settings portal";
    case TMotionSource::XSettings:
        return "the X display's XSettings";
    case TMotionSource::None:
        break;
    }
    return "no preference";
}

const char* Describe(const TMotionPreference& preference) {
    switch (preference.Source) {
    case TMotionSource::Environment:
        return preference.Reduce ? "Reduced motion: on (OMBRIX_REDUCED_MOTION=1)"
                                 : "Reduced motion: off (OMBRIX_REDUCED_MOTION=0)";
    case TMotionSource::Portal:
        return preference.Reduce ? "Reduced motion: on (the desktop's settings portal)"
                                 : "Reduced motion: off (the desktop's settings portal)";
    case TMotionSource::XSettings:
        return preference.Reduce ? "Reduced motion: on (the X display's XSettings)"
                                 : "Reduced motion: off (the X display's XSettings)";
    case TMotionSource::None:
        break;
    }
    return "Reduced motion: off (the desktop states no preference)";
}

} // namespace ombrix::motion
