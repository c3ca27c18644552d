/*
 * Turns a preference and its source into constant texts; each switch leaves None to the return
 * after it, which also answers for a value outside the enumeration.
 */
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
        return preference.Reduce ? "Reduced motion: on (OMBRIX_REDUCED_MOTION)"
                                 : "Reduced motion: off (OMBRIX_REDUCED_MOTION)";
    case TMotionSource::Portal:
        return preference.Reduce ? "Reduced motion: on (settings portal)"
                                 : "Reduced motion: off (settings portal)";
    case TMotionSource::XSettings:
        return preference.Reduce ? "Reduced motion: on (XSettings)"
                                 : "Reduced motion: off (XSettings)";
    case TMotionSource::None:
        break;
    }
    // Reduce is not looked at here: TMotionAnswers::Decide gives the source None only with the
    // default Reduce of false, and a hand-made {true, None} would still read as off.
    return "Reduced motion: off (no desktop preference)";
}

} // namespace ombrix::motion
