/*
 * Checks how TMotionAnswers settles what several sources say into one preference, with no bus or
 * display involved. Each case feeds the answers in and compares what Decide returns, which holds
 * both the decision and the source it came from. The override ranks first, then the portal's two
 * settings, then XSettings, and a source without a usable answer hands over to the next.
 */
#include "motion/MotionAnswers.h"

#include <gtest/gtest.h>

namespace {

using namespace ombrix::motion;
using std::nullopt;

TEST(MotionAnswers, TheFirstSourceThatAnswersDecides) {
    struct TCase {
        std::optional<std::string_view> Override;
        std::optional<int64_t> ReducedMotion, EnableAnimations, XSettings;
        TMotionPreference Expected;
    };
    // The portal's two settings have opposite senses: reduced-motion 1 and enable-animations 0
    // both ask for less motion, and either one is enough. So reduced-motion 0 with
    // enable-animations 0 gives true, while enable-animations 1 beats an XSettings 0 and gives
    // false.
    const TCase cases[] = {
        {nullopt, nullopt, nullopt, nullopt, {false, TMotionSource::None}},
        {"1", 0, 1, 1, {true, TMotionSource::Environment}},
        {"0", 1, 0, 0, {false, TMotionSource::Environment}},
        // Other values of the variable are passed over.
        {"yes", nullopt, nullopt, 0, {true, TMotionSource::XSettings}},
        {"", 1, nullopt, nullopt, {true, TMotionSource::Portal}},
        {nullopt, 1, nullopt, 1, {true, TMotionSource::Portal}},
        {nullopt, 0, nullopt, 0, {false, TMotionSource::Portal}},
        {nullopt, nullopt, 0, nullopt, {true, TMotionSource::Portal}},
        {nullopt, 0, 0, nullopt, {true, TMotionSource::Portal}},
        {nullopt, nullopt, 1, 0, {false, TMotionSource::Portal}},
        {nullopt, nullopt, nullopt, 0, {true, TMotionSource::XSettings}},
        {nullopt, nullopt, nullopt, 1, {false, TMotionSource::XSettings}},
        {nullopt, nullopt, nullopt, 3, {false, TMotionSource::XSettings}},
    };
    for (const TCase& c : cases) {
        TMotionAnswers answers;
        answers.SetOverride(c.Override);
        answers.SetPortalSetting("org.freedesktop.appearance", "reduced-motion", c.ReducedMotion);
        answers.SetPortalSetting("org.gnome.desktop.interface", "enable-animations",
                                 c.EnableAnimations);
        answers.XSettingsEnableAnimations = c.XSettings;
        const TMotionPreference decided = answers.Decide();
        EXPECT_EQ(decided, c.Expected)
            << Describe(decided) << " for override " << c.Override.value_or("(none)");
    }
}

TEST(MotionAnswers, PortalValuesOutsideTheirMeaningAreNoAnswer) {
    TMotionAnswers answers;
    // The result tells whether the setting concerns motion, not whether its value was usable: 2
    // and -1 return true yet leave the portal without an answer, while color-scheme returns false.
    EXPECT_TRUE(answers.SetPortalSetting("org.freedesktop.appearance", "reduced-motion", 2));
    EXPECT_TRUE(answers.SetPortalSetting("org.gnome.desktop.interface", "enable-animations", -1));
    EXPECT_FALSE(answers.PortalAnswered());
    EXPECT_FALSE(answers.SetPortalSetting("org.freedesktop.appearance", "color-scheme", 1));
    EXPECT_FALSE(answers.PortalAnswered());
    // A later answer replaces the earlier one, and a value of another type clears it.
    answers.SetPortalSetting("org.freedesktop.appearance", "reduced-motion", 1);
    EXPECT_EQ(answers.Decide(), (TMotionPreference{true, TMotionSource::Portal}));
    answers.SetPortalSetting("org.freedesktop.appearance", "reduced-motion", nullopt);
    EXPECT_EQ(answers.Decide(), TMotionPreference{});
}

} // namespace
