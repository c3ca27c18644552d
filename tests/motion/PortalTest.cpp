// The reduced-motion preference from a stand-in settings portal on a private session bus, and
// from no sources at all.

#include "motion/MotionWatcher.h"
#include "motion/ReducedMotion.h"
#include "support/PrivateServers.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace ombrix::motion;
using namespace std::chrono_literals;
using ombrix::testing::TPrivateBus;
using ombrix::testing::TScratchFolder;
using TClock = std::chrono::steady_clock;

// A missing or silent source must cost no more than the budget (60 ms); this bound leaves
// room for a loaded machine and still catches a wait of libdbus's default 25 s.
constexpr auto Quick = 250ms;

// Off and PortalOff differ only in their source. Comparing whole preferences therefore tells a
// question nobody answered from a portal that answered no.
const TMotionPreference Off{false, TMotionSource::None};
const TMotionPreference PortalOn{true, TMotionSource::Portal};
const TMotionPreference PortalOff{false, TMotionSource::Portal};

TMotionSources OnBus(const TPrivateBus& bus) {
    TMotionSources sources;
    sources.BusAddress = bus.Address();
    return sources;
}

// Waits until the watcher's descriptor is readable and dispatches; true when the preference
// changed by then.
bool AwaitChange(TMotionWatcher& watcher, std::chrono::milliseconds timeout = 5s) {
    const auto end = TClock::now() + timeout;
    // Dispatching comes before polling, so a change already taken in from the socket is not left
    // waiting for the descriptor to turn readable again.
    while (TClock::now() < end) {
        if (watcher.Dispatch()) return true;
        pollfd descriptor{watcher.Descriptor(), POLLIN, 0};
        // A negative descriptor means the watcher has nothing left to watch. poll would ignore it
        // and merely sleep, so waiting on could not bring a change.
        if (descriptor.fd < 0) return false;
        // The wait goes in slices of 50 ms so that the deadline is looked at again even when
        // nothing arrives. The result is not needed, since the next round dispatches either way.
        poll(&descriptor, 1, 50);
    }
    return false;
}

// A portal on a private bus whose freedesktop reduced-motion setting is value ("0" or "1").
bool StartPortalWithReducedMotion(TPrivateBus& bus, const char* value) {
    // An empty address counts as a failed start, so the caller's assertion ends the test before a
    // portal is launched without a bus.
    return !bus.Address().empty() &&
           bus.StartPortal({"--set", "org.freedesktop.appearance", "reduced-motion", "u", value});
}

TEST(ReducedMotion, NoSourcesMeansNoPreferenceAtOnce) {
    struct TCase {
        const char* What;
        std::string BusAddress, Display;
    };
    const TScratchFolder folder;
    const TCase cases[] = {
        {"none named", "", ""},
        {"a bus socket that is not there", "unix:path=" + folder.Path() + "/none", ""},
        {"a bus that is not local", "tcp:host=192.0.2.1,port=9", ""},
        {"an autolaunched bus", "autolaunch:", ""},
        {"a display that is not there", "", ":4095"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TMotionSources sources;
        sources.BusAddress = c.BusAddress;
        sources.Display = c.Display;
        const auto start = TClock::now();
        EXPECT_EQ(ReadReducedMotion(sources), Off);
        EXPECT_LT(TClock::now() - start, Quick);
        const TMotionWatcher watcher(sources);
        EXPECT_EQ(watcher.Preference(), Off);
        // With no connection kept there is nothing to poll, which the watcher reports as -1.
        EXPECT_EQ(watcher.Descriptor(), -1);
    }
}

TEST(ReducedMotion, ABusThatNeverAnswersCostsOnlyTheBudget) {
    // A socket that takes connections into its backlog and never speaks.
    const TScratchFolder folder;
    // Nothing ever accepts from this listener. Connecting still succeeds through the backlog, so
    // the client gets as far as waiting for the bus's first reply, which is the wait the budget
    // has to cut short.
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = folder.Path() + "/mute";
    // copy adds no terminator. The address starts out zeroed and the last byte is left alone, so
    // the path stays null-terminated.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    TMotionSources sources;
    sources.BusAddress = "unix:path=" + path;
    const auto start = TClock::now();
    EXPECT_EQ(ReadReducedMotion(sources), Off);
    EXPECT_LT(TClock::now() - start, Quick);
    close(listener);
}

TEST(ReducedMotion, TheEnvironmentOverridesTheDesktop) {
    TPrivateBus bus;
    // The portal says 0 and the override 1, so the value as well as the source shows which of them
    // decided.
    ASSERT_TRUE(StartPortalWithReducedMotion(bus, "0"));
    TMotionSources sources = OnBus(bus);
    sources.Override = "1";
    EXPECT_EQ(ReadReducedMotion(sources), (TMotionPreference{true, TMotionSource::Environment}));
    const TMotionWatcher watcher(sources);
    // While the override decides, a change on the bus could not matter, so the watcher holds no
    // connection even though a portal is running.
    EXPECT_EQ(watcher.Descriptor(), -1);
    // Neither "0" nor "1", so the override is passed over and the portal's 0 counts again.
    sources.Override = "maybe";
    EXPECT_EQ(ReadReducedMotion(sources), PortalOff);
}

TEST(ReducedMotion, ThePortalsSettingsOfEitherVersion) {
    struct TCase {
        const char* What;
        std::vector<std::string> Settings;
        TMotionPreference Expected;
    };
    const std::vector<std::string> reduce{"--set", "org.freedesktop.appearance", "reduced-motion"};
    const std::vector<std::string> animate{"--set", "org.gnome.desktop.interface",
                                           "enable-animations"};
    // The setting is taken by value, so reduce and animate stay as they are for the next case. For
    // example, with(reduce, {"u", "1"}) gives the five arguments --set,
    // org.freedesktop.appearance, reduced-motion, u and 1.
    auto with = [](std::vector<std::string> setting, std::vector<std::string> value) {
        setting.insert(setting.end(), value.begin(), value.end());
        return setting;
    };
    auto both = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const TCase cases[] = {
        {"reduced-motion 1", with(reduce, {"u", "1"}), PortalOn},
        {"reduced-motion 0", with(reduce, {"u", "0"}), PortalOff},
        {"enable-animations false alone", with(animate, {"b", "false"}), PortalOn},
        {"enable-animations true alone", with(animate, {"b", "true"}), PortalOff},
        {"reduced-motion 0 and enable-animations false",
         both(with(reduce, {"u", "0"}), with(animate, {"b", "false"})), PortalOn},
        {"reduced-motion of the wrong type", with(reduce, {"s", "1"}), Off},
        {"no setting of motion", {}, Off},
    };
    TPrivateBus bus;
    ASSERT_FALSE(bus.Address().empty());
    for (const char* version : {"1", "2"}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(c.What) + ", portal version " + version);
            std::vector<std::string> arguments{"--version", version};
            arguments.insert(arguments.end(), c.Settings.begin(), c.Settings.end());
            // All cases share one bus, so each portal has to take the place of the one before it.
            // Otherwise "enable-animations true alone" would still meet the false of the case
            // before.
            ASSERT_TRUE(bus.StartPortal(arguments));
            EXPECT_EQ(ReadReducedMotion(OnBus(bus)), c.Expected);
        }
    }
}

TEST(ReducedMotion, APortalMissingOrSilentIsNoPreferenceWithinTheBudget) {
    TPrivateBus bus;
    ASSERT_FALSE(bus.Address().empty());
    // The order matters: the bus has no portal until the second round starts the silent one.
    for (bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "a portal that never answers" : "no portal on the bus");
        if (silent) {
            // The silent portal is given reduced-motion 1, so an answer that did get through would
            // show up as PortalOn instead of Off.
            ASSERT_TRUE(bus.StartPortal(
                {"--silent", "--set", "org.freedesktop.appearance", "reduced-motion", "u", "1"}));
        }
        const auto start = TClock::now();
        EXPECT_EQ(ReadReducedMotion(OnBus(bus)), Off);
        EXPECT_LT(TClock::now() - start, Quick);
    }
}

TEST(MotionWatcher, FollowsThePortalsSettingChanged) {
    TPrivateBus bus;
    ASSERT_TRUE(StartPortalWithReducedMotion(bus, "0"));
    TMotionWatcher watcher(OnBus(bus));
    EXPECT_EQ(watcher.Preference(), PortalOff);
    // The waits below depend on a live descriptor; without one AwaitChange gives up early and the
    // failures would say less about the cause.
    ASSERT_GE(watcher.Descriptor(), 0);

    ASSERT_TRUE(bus.ChangeSetting("org.freedesktop.appearance", "reduced-motion", "u", "1"));
    EXPECT_TRUE(AwaitChange(watcher));
    EXPECT_EQ(watcher.Preference(), PortalOn);

    // A setting that has nothing to do with motion changes nothing; the next one that does is
    // still seen.
    ASSERT_TRUE(bus.ChangeSetting("org.freedesktop.appearance", "color-scheme", "u", "1"));
    // A passing run sits out this whole timeout, so it is far shorter than the default 5 s.
    EXPECT_FALSE(AwaitChange(watcher, 200ms));
    ASSERT_TRUE(bus.ChangeSetting("org.freedesktop.appearance", "reduced-motion", "u", "0"));
    EXPECT_TRUE(AwaitChange(watcher));
    EXPECT_EQ(watcher.Preference(), PortalOff);
    // reduced-motion is still 0 from the step before, so this change alone has to turn the
    // preference on.
    ASSERT_TRUE(
        bus.ChangeSetting("org.gnome.desktop.interface", "enable-animations", "b", "false"));
    EXPECT_TRUE(AwaitChange(watcher));
    EXPECT_EQ(watcher.Preference(), PortalOn);
}

TEST(MotionWatcher, ABusThatGoesAwayLeavesThePreferenceAndNothingToWatch) {
    TPrivateBus bus;
    ASSERT_TRUE(StartPortalWithReducedMotion(bus, "1"));
    TMotionWatcher watcher(OnBus(bus));
    EXPECT_EQ(watcher.Preference(), PortalOn);
    bus.Stop();
    // The descriptor turns readable (hung up); dispatching then lets the connection go.
    pollfd descriptor{watcher.Descriptor(), POLLIN, 0};
    // poll skips a negative descriptor and would only run out its 5 s, so this is checked first.
    ASSERT_GE(descriptor.fd, 0);
    // poll reports a hang-up even though only POLLIN was asked for, so either event gives the
    // count of 1.
    EXPECT_EQ(poll(&descriptor, 1, 5000), 1);
    EXPECT_FALSE(watcher.Dispatch());
    EXPECT_EQ(watcher.Descriptor(), -1);
    // The last answer is kept together with its source; losing the bus does not turn it into Off.
    EXPECT_EQ(watcher.Preference(), PortalOn);
}

} // namespace
