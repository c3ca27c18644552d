// The SDL screen and the desktop's reduced-motion wish: read when it opens, followed while it
// waits (a stand-in settings portal on a private session bus changes it), and nothing asked
// when the program says so. Skipped without a display or without dbus-daemon.

#include "SdlScreenFixture.h"
#include "support/PrivateServers.h"
#include "support/ScopedVariable.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

using namespace vcl;
using namespace vcl::testing;
using ombrix::testing::TScopedVariable;

namespace {

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

class SdlMotionSettingFixture : public SdlScreenFixture {
protected:
    void SetUp() override {} // each test opens its screen in the environment it sets

    // Waits for input until the deadline; true when a SettingChanged came.
    bool SettingChangedBy(TMicros deadline) {
        while (Screen->Now() < deadline) {
            Screen->WaitEvent(deadline);
            for (const TInputEvent& e : Drain())
                if (e.Kind == TInputKind::SettingChanged) return true;
        }
        return false;
    }

    TScopedVariable NoOverride{"OMBRIX_REDUCED_MOTION", nullptr};
};

// The portal's SettingChanged wakes a wait on the display: the screen takes it and tells the
// program, which then reads the new wish. A bus that goes away leaves the wait sleeping.
TEST_F(SdlMotionSettingFixture, ThePortalsChangeWakesTheWait) {
    ombrix::testing::TPrivateBus bus;
    if (bus.Address().empty()) GTEST_SKIP() << "dbus-daemon did not start";
    ASSERT_TRUE(
        bus.StartPortal({"--set", "org.freedesktop.appearance", "reduced-motion", "u", "1"}));
    const TScopedVariable onBus("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str());
    Open();
    if (!Screen) return;
    EXPECT_TRUE(Screen->MotionSetting().Reduce);
    EXPECT_EQ(Screen->MotionSetting().Description, "Reduced motion: on (settings portal)");
    const int window = NewWindow();
    Screen->ShowWindow(window, true);
    SettingChangedBy(Screen->Now() + 100000); // what showing the window brought

    ASSERT_TRUE(bus.ChangeSetting("org.freedesktop.appearance", "reduced-motion", "u", "0"));
    const TMicros deadline = Screen->Now() + 5000000;
    EXPECT_TRUE(SettingChangedBy(deadline));
    EXPECT_LT(Screen->Now(), deadline - 2000000) << "woken by the bus, not by the deadline";
    EXPECT_FALSE(Screen->MotionSetting().Reduce);
    EXPECT_EQ(Screen->MotionSetting().Description, "Reduced motion: off (settings portal)");

    // A broken connection is let go of, not polled in a loop: the wait sleeps to its deadline.
    bus.Stop();
    const double cpu = ThreadSeconds();
    EXPECT_FALSE(SettingChangedBy(Screen->Now() + 300000));
    EXPECT_LT(ThreadSeconds() - cpu, 0.1);
    EXPECT_FALSE(Screen->MotionSetting().Reduce) << "the last wish stays in force";
}

// The override decides without a bus; a program that does not follow the wish asks nothing.
TEST_F(SdlMotionSettingFixture, TheOverrideAndAProgramThatDoesNotFollow) {
    struct TCase {
        const char* Override;
        bool Follow;
        TMotionSetting Expected;
    };
    const TCase cases[] = {
        {"1", true, {true, "Reduced motion: on (OMBRIX_REDUCED_MOTION)"}},
        {"0", true, {false, "Reduced motion: off (OMBRIX_REDUCED_MOTION)"}},
        {"1", false, TMotionSetting{}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Override) + (c.Follow ? ", followed" : ", not followed"));
        const TScopedVariable override("OMBRIX_REDUCED_MOTION", c.Override);
        TSdlScreenOptions options;
        options.FollowMotionSetting = c.Follow;
        Screen.reset();
        try {
            Screen = std::make_unique<TSdlScreen>(options);
        } catch (const Exception& e) {
            GTEST_SKIP() << "no display: " << e.what();
        }
        EXPECT_EQ(Screen->MotionSetting().Reduce, c.Expected.Reduce);
        EXPECT_EQ(Screen->MotionSetting().Description, c.Expected.Description);
    }
}

} // namespace
