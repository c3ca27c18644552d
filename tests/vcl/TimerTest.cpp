/*
 * Checks when a TTimer ticks, using the headless screen's simulated clock, so times in
 * microseconds can be compared exactly. Record installs a handler that notes the clock at each
 * tick, and RunUntil pumps messages until the clock reaches a given time. Intervals are set in
 * milliseconds, so 50 there means 50000 on the clock.
 */
#include "vcl/app/Timer.h"
#include "support/HeadlessApp.h"
#include "support/ThrowsWithText.h"
#include "vcl/core/Exceptions.h"

#include <gtest/gtest.h>

#include <vector>

using ombrix::testing::ThrowsWithText;

using namespace vcl;

namespace {

struct TimerFixture : ::testing::Test {
    ombrix::testing::HeadlessApp env;
    std::vector<TMicros> ticks;
    // Declared after env because its initialiser already uses env.App.
    TTimer* timer = new TTimer(env.App.get());

    void Record() {
        timer->SetOnTimer([this](TObject*) { ticks.push_back(env.Screen->Now()); });
    }
    void RunUntil(TMicros end) {
        // Ends only because ProcessMessages moves the clock on, even when no timer is running.
        while (env.Screen->Now() < end)
            env.App->ProcessMessages();
    }
};

TEST_F(TimerFixture, NewTimerIsEnabledWithOneSecondButIdleWithoutHandler) {
    EXPECT_TRUE(timer->Enabled());
    EXPECT_EQ(timer->Interval(), 1000);
    EXPECT_FALSE(timer->Running());
    Record();
    EXPECT_TRUE(timer->Running());
}

TEST_F(TimerFixture, TicksFollowTheGridOfStartPlusKIntervals) {
    timer->SetInterval(50);
    Record();
    // The twentieth tick falls on 1000000 exactly; the extra microsecond keeps the loop pumping
    // until that tick is delivered.
    RunUntil(1000 * 1000 + 1);
    ASSERT_EQ(ticks.size(), 20u);
    for (size_t k = 0; k < ticks.size(); ++k)
        EXPECT_EQ(ticks[k], TMicros(k + 1) * 50000);
}

TEST_F(TimerFixture, MissedTicksAreSkippedNotBurst) {
    timer->SetInterval(10);
    Record();
    env.Screen->Advance(55000); // the program was busy for 5.5 periods
    env.App->ProcessMessages();
    env.App->ProcessMessages();
    // The loop may stop as the clock reaches 80000, so the tick due then is not counted on below.
    RunUntil(80000);
    // One late tick at 55 ms, then back on the grid at 60, 70, 80 ms.
    ASSERT_GE(ticks.size(), 3u);
    EXPECT_EQ(ticks[0], 55000);
    EXPECT_EQ(ticks[1], 60000);
    EXPECT_EQ(ticks[2], 70000);
}

TEST_F(TimerFixture, RestartRules) {
    struct Case {
        const char* what;
        void (*change)(TTimer*);
        bool restarts;
    };
    const Case cases[] = {
        {"same interval", [](TTimer* t) { t->SetInterval(100); }, false},
        {"new interval", [](TTimer* t) { t->SetInterval(200); }, true},
        {"same enabled", [](TTimer* t) { t->SetEnabled(true); }, false},
        {"disable then enable",
         [](TTimer* t) {
             t->SetEnabled(false);
             t->SetEnabled(true);
         },
         true},
        {"handler again", [](TTimer* t) { t->SetOnTimer(t->OnTimer()); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh application for each case starts the clock at 0 again, which the expected times
        // rely on.
        ombrix::testing::HeadlessApp local;
        auto* t = new TTimer(local.App.get());
        t->SetInterval(100);
        std::vector<TMicros> seen;
        t->SetOnTimer([&](TObject*) { seen.push_back(local.Screen->Now()); });
        local.Screen->Advance(60000);
        c.change(t);
        while (local.Screen->Now() < 400000)
            local.App->ProcessMessages();
        ASSERT_FALSE(seen.empty());
        // A restart begins a full period from the moment of the change.
        const TMicros period = t->Interval() * 1000;
        // Unchanged, the first tick stays at 100000. Restarted at 60000, it comes at 160000, or at
        // 260000 with the new interval of 200.
        EXPECT_EQ(seen[0], c.restarts ? 60000 + period : 100000);
    }
}

TEST_F(TimerFixture, DisabledOrZeroIntervalNeverTicks) {
    Record();
    timer->SetInterval(0);
    RunUntil(3000 * 1000);
    timer->SetInterval(10);
    // No messages are pumped between the two setters, so the 10 ms timer cannot tick before it is
    // disabled.
    timer->SetEnabled(false);
    RunUntil(6000 * 1000);
    EXPECT_TRUE(ticks.empty());
}

TEST_F(TimerFixture, ScreenWithoutTimersRaises) {
    env.App->SetTimerLimit(0);
    // The system timer is requested inside SetOnTimer, so the exception comes out of Record
    // itself.
    ASSERT_TRUE(ThrowsWithText<EOutOfResources>([&] { Record(); }, "Not enough timers available"));
    EXPECT_FALSE(timer->Running());
}

TEST_F(TimerFixture, FreedTimerStopsTicking) {
    timer->SetInterval(10);
    Record();
    delete timer;
    timer = nullptr;
    EXPECT_EQ(env.App->LiveTimerCount(), 0);
}

} // namespace
