/*
 * Parses the reduced-motion choice and combines it with the desktop's wish, which is read when
 * first needed and then kept. The option writes into this object, so the object must stay in place
 * while the option is in use.
 */
#include "demo/recorder/RecordedMotion.h"

#include "motion/ReducedMotion.h"

namespace tx = ombrix::transitions;

TRecordOption TRecordedMotion::Option() {
    return {"--reduced-motion", "crossfade|cut",
            "follow the desktop's reduced-motion wish: where it asks for it,\n"
            "a moving effect plays as a short crossfade or a cut (default:\n"
            "every effect as asked)",
            [this](const std::string& value, std::string& error) {
                const auto reduction = tx::MotionReductionFromName(value);
                // An unknown name and Off fail alike; leaving the option out is what gives Off.
                if (!reduction || *reduction == tx::TMotionReduction::Off) {
                    error = "--reduced-motion needs crossfade or cut";
                    return false;
                }
                FAsked = reduction;
                return true;
            }};
}

tx::TMotionReduction TRecordedMotion::InForce() {
    if (!FAsked) return tx::TMotionReduction::Off;
    // Reached only when the option was given, so a plain recording never asks the desktop.
    if (!FReduce) {
        const ombrix::motion::TMotionPreference preference = ombrix::motion::ReadReducedMotion();
        FReduce = preference.Reduce;
        FDescription = ombrix::motion::Describe(preference);
    }
    return *FReduce ? *FAsked : tx::TMotionReduction::Off;
}
