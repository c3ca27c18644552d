/*
 * Asks the sources in order of rank at the start and stops at one that answers; afterwards
 * FAnswers changes only through the portal's callback, which runs inside Dispatch.
 */
#include "motion/MotionWatcher.h"

#include "motion/PortalSettings.h"
#include "motion/ReducedMotion.h"
#include "motion/XSettingsReader.h"

namespace ombrix::motion {

TMotionWatcher::TMotionWatcher(const TMotionSources& sources) {
    FAnswers.SetOverride(sources.Override);
    if (FAnswers.Override) return;
    const TDeadline whole(sources.Budget);
    const TDeadline deadline = PortalDeadline(whole, sources);
    FPortal = std::make_unique<TPortalSettings>(sources.BusAddress, deadline);
    // Following first, so that a change between the questions and the rule is not missed.
    FPortal->FollowChanges(
        [this](std::string_view nameSpace, std::string_view key, std::optional<int64_t> value) {
            FAnswers.SetPortalSetting(nameSpace, key, value);
        });
    AskPortal(*FPortal, FAnswers, deadline);
    if (!FPortal->Connected()) FPortal.reset();
    if (!FAnswers.PortalAnswered())
        FAnswers.XSettingsEnableAnimations = ReadEnableAnimations(sources.Display, whole);
}

TMotionWatcher::~TMotionWatcher() = default;

int TMotionWatcher::Descriptor() const {
    return FPortal ? FPortal->Descriptor() : -1;
}

bool TMotionWatcher::Dispatch() {
    if (!FPortal) return false;
    // Decided preferences are compared, not raw answers: enable-animations going from 1 to 0 while
    // reduced-motion is 1 returns false.
    const TMotionPreference before = Preference();
    // Losing the bus drops the connection but keeps FAnswers, so the last preference stands.
    if (!FPortal->Dispatch()) FPortal.reset();
    return Preference() != before;
}

} // namespace ombrix::motion
