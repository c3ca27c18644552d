// The reduced-motion preference through the C interface: the environment's override, no
// desktop at all (no preference, at once), and a stand-in settings portal on a private
// session bus, read once and followed by a watcher.

#include "ombrix/ombrix.h"
#include "support/PrivateServers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <optional>
#include <poll.h>
#include <string>
#include <utility>

namespace {

using namespace std::chrono_literals;
using ombrix::testing::TPrivateBus;
using ombrix::testing::TScratchFolder;
using TClock = std::chrono::steady_clock;

// The budget is 60 ms; this leaves room for a loaded machine and still catches a wait of
// libdbus's default 25 s.
constexpr auto Quick = 250ms;

// Variables of the environment set (or unset, for nullopt) while it lives, then restored.
class TEnvironment {
public:
    using TVariable = std::pair<std::string, std::optional<std::string>>;
    // Takes each variable's old value before it sets the new one, so the destructor can put it
    // back. A name should stand in the list only once: a second entry would save what the first
    // had just set.
    TEnvironment(std::initializer_list<TVariable> values) {
        for (const auto& [name, value] : values) {
            // The text is copied into FSaved before Set runs, because setenv and unsetenv may
            // invalidate the pointer getenv gave. A null pointer becomes nullopt, which later
            // means unset rather than empty.
            const char* was = std::getenv(name.c_str());
            FSaved[name] = was ? std::optional<std::string>(was) : std::nullopt;
            Set(name, value);
        }
    }
    // Instances nest: an inner one is destroyed first and brings back the values of the outer one,
    // as the block with the override at "0" below relies on.
    ~TEnvironment() {
        for (const auto& [name, value] : FSaved)
            Set(name, value);
    }
    // A copy would restore the variables a second time, perhaps after others had changed them.
    TEnvironment(const TEnvironment&) = delete;
    TEnvironment& operator=(const TEnvironment&) = delete;

private:
    static void Set(const std::string& name, const std::optional<std::string>& value) {
        // An empty string is still a value and is set as such; only nullopt removes the variable.
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    std::map<std::string, std::optional<std::string>> FSaved;
};

// A watcher freed when it goes.
struct TWatcherHandle {
    // The result may be null, so the tests assert on Watcher before they use it.
    TWatcherHandle() : Watcher(ombrix_motion_watcher_new()) {}
    ~TWatcherHandle() { ombrix_motion_watcher_free(Watcher); }
    TWatcherHandle(const TWatcherHandle&) = delete;
    TWatcherHandle& operator=(const TWatcherHandle&) = delete;
    ombrix_motion_watcher* Watcher;
};

TEST(CInterfaceMotion, TheOverrideAndNoDesktopAreAnsweredAtOnce) {
    struct TCase {
        std::optional<std::string> Override;
        int Reduced;
        const char* Description;
    };
    // "yes" is neither "1" nor "0" and must give the same answer and description as an unset
    // variable.
    const TCase cases[] = {
        {"1", 1, "Reduced motion: on (OMBRIX_REDUCED_MOTION)"},
        {"0", 0, "Reduced motion: off (OMBRIX_REDUCED_MOTION)"},
        {std::nullopt, 0, "Reduced motion: off (no desktop preference)"},
        {"yes", 0, "Reduced motion: off (no desktop preference)"},
    };
    const TScratchFolder folder;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Override.value_or("unset"));
        // No bus (a socket that is not there), no display.
        const TEnvironment environment{
            {"OMBRIX_REDUCED_MOTION", c.Override},
            {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + folder.Path() + "/no-bus"},
            {"XDG_RUNTIME_DIR", std::nullopt},
            {"DISPLAY", std::nullopt}};
        // One clock covers both the value and the description, hence the limit of twice Quick, 500
        // ms for the two calls.
        const auto start = TClock::now();
        EXPECT_EQ(ombrix_reduced_motion(), c.Reduced);
        EXPECT_STREQ(ombrix_reduced_motion_description(), c.Description);
        EXPECT_LT(TClock::now() - start, 2 * Quick);

        // Declared after the environment, so it is freed before the variables are restored.
        const TWatcherHandle w;
        ASSERT_NE(w.Watcher, nullptr) << ombrix_last_error();
        EXPECT_EQ(ombrix_motion_watcher_reduced(w.Watcher), c.Reduced);
        EXPECT_STREQ(ombrix_motion_watcher_description(w.Watcher), c.Description);
        // With nothing to listen to there is no descriptor to poll, yet dispatch may still be
        // called and reports no change.
        EXPECT_EQ(ombrix_motion_watcher_descriptor(w.Watcher), -1);
        EXPECT_EQ(ombrix_motion_watcher_dispatch(w.Watcher), 0);
    }
}

TEST(CInterfaceMotion, ThePortalIsReadAndFollowedUnlessOverridden) {
    // Declared first so that the bus outlives the environment that points at it and the watcher
    // connected to it.
    TPrivateBus bus;
    ASSERT_FALSE(bus.Address().empty());
    ASSERT_TRUE(
        bus.StartPortal({"--set", "org.freedesktop.appearance", "reduced-motion", "u", "1"}));
    const TEnvironment onBus{{"OMBRIX_REDUCED_MOTION", std::nullopt},
                             {"DBUS_SESSION_BUS_ADDRESS", bus.Address()},
                             {"DISPLAY", std::nullopt}};
    EXPECT_EQ(ombrix_reduced_motion(), 1);
    EXPECT_STREQ(ombrix_reduced_motion_description(), "Reduced motion: on (settings portal)");
    {
        // The portal still says 1 here, so a 0 can come only from the override. The block ends
        // before the watcher is made, which therefore follows the portal.
        const TEnvironment off{{"OMBRIX_REDUCED_MOTION", "0"}};
        EXPECT_EQ(ombrix_reduced_motion(), 0);
    }

    const TWatcherHandle w;
    ASSERT_NE(w.Watcher, nullptr) << ombrix_last_error();
    EXPECT_EQ(ombrix_motion_watcher_reduced(w.Watcher), 1);
    ASSERT_GE(ombrix_motion_watcher_descriptor(w.Watcher), 0);
    // Nothing has changed yet. This 0 makes sure that the 1 awaited below comes from ChangeSetting
    // and not from the first reading.
    EXPECT_EQ(ombrix_motion_watcher_dispatch(w.Watcher), 0);
    ASSERT_TRUE(bus.ChangeSetting("org.freedesktop.appearance", "reduced-motion", "u", "0"));
    bool changed = false;
    // The signal arrives at a time of its own, so the loop waits up to 5 s and leaves at the first
    // dispatch that returns 1.
    for (const auto end = TClock::now() + 5s; !changed && TClock::now() < end;) {
        // The descriptor is asked for again in each round instead of being kept from the first.
        pollfd descriptor{ombrix_motion_watcher_descriptor(w.Watcher), POLLIN, 0};
        ASSERT_GE(descriptor.fd, 0);
        // The result is not needed: dispatch follows whether the descriptor became readable or the
        // 50 ms ran out.
        poll(&descriptor, 1, 50);
        changed = ombrix_motion_watcher_dispatch(w.Watcher) == 1;
    }
    EXPECT_TRUE(changed);
    EXPECT_EQ(ombrix_motion_watcher_reduced(w.Watcher), 0);
    EXPECT_STREQ(ombrix_motion_watcher_description(w.Watcher),
                 "Reduced motion: off (settings portal)");
}

} // namespace
