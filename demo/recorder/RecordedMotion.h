#pragma once
// TRecordedMotion: the recorder's --reduced-motion crossfade|cut. A recording renders every
// effect as asked, the same on every machine, unless the option asks it to follow the
// desktop's reduced-motion wish (OMBRIX_REDUCED_MOTION, the settings portal, XSettings): then,
// where the desktop asks for it, a moving effect plays as a short crossfade or as a cut.

#include "demo/recorder/RecordOption.h"
#include "transitions/MotionReduction.h"

#include <optional>
#include <string>

class TRecordedMotion {
public:
    // The option, bound to this object.
    TRecordOption Option();
    bool Asked() const { return FAsked.has_value(); }
    // What a moving effect becomes: Off without the option or where the desktop asks for no
    // reduced motion. The desktop is asked once, at the first call (within 60 ms).
    ombrix::transitions::TMotionReduction InForce();
    // The desktop's wish as the About box says it ("Reduced motion: on (settings portal)"),
    // once InForce has asked.
    const std::string& Description() const { return FDescription; }

private:
    std::optional<ombrix::transitions::TMotionReduction> FAsked;
    std::optional<bool> FReduce;
    std::string FDescription;
};
