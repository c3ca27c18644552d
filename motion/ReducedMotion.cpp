/*
 * Gathers what each source says into one TMotionAnswers and lets Decide turn it into the
 * preference. An override ends the reading before any connection is made, and the X display is
 * asked only when the portal gave no answer.
 */
#include "motion/ReducedMotion.h"

#include "motion/PortalSettings.h"
#include "motion/XSettingsReader.h"

#include <algorithm>

namespace ombrix::motion {

TDeadline PortalDeadline(const TDeadline& whole, const TMotionSources& sources) {
    // A Budget of 60 ms gives the portal 40 ms from now, cut short if the whole reading ends
    // sooner.
    return TDeadline(std::min(whole.End(), TDeadline::TClock::now() + sources.Budget * 2 / 3));
}

void AskPortal(TPortalSettings& portal, TMotionAnswers& answers, const TDeadline& deadline) {
    answers.SetPortalSetting("org.freedesktop.appearance", "reduced-motion",
                             portal.Read("org.freedesktop.appearance", "reduced-motion", deadline));
    // GNOME's own key, for portals older than the appearance key; not needed when the first
    // already asks for reduced motion.
    if (answers.PortalReducedMotion != 1)
        answers.SetPortalSetting(
            "org.gnome.desktop.interface", "enable-animations",
            portal.Read("org.gnome.desktop.interface", "enable-animations", deadline));
}

TMotionPreference ReadReducedMotion() {
    return ReadReducedMotion(TMotionSources::FromEnvironment());
}

TMotionPreference ReadReducedMotion(const TMotionSources& sources) {
    TMotionAnswers answers;
    answers.SetOverride(sources.Override);
    if (answers.Override) return answers.Decide();

    const TDeadline whole(sources.Budget);
    {
        // One deadline covers connecting and both questions, and the block destroys the portal
        // object before the X display is asked.
        const TDeadline deadline = PortalDeadline(whole, sources);
        TPortalSettings portal(sources.BusAddress, deadline);
        AskPortal(portal, answers, deadline);
    }
    // Passing whole lets XSettings also use whatever time the portal left over.
    if (!answers.PortalAnswered())
        answers.XSettingsEnableAnimations = ReadEnableAnimations(sources.Display, whole);
    return answers.Decide();
}

} // namespace ombrix::motion
