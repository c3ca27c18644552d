// The player on the caller's clock: start, advance, pause, resume, seek, reverse, finish, and
// exact frame counts at a frame rate.

#include "transitions/Player.h"
#include "transitions/TransitionError.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ombrix::transitions {
namespace {

using TState = TPlayer::TState;

TEST(Player, PlaysTheDurationOnTheCallersClock) {
    TPlayer player(1000);
    EXPECT_EQ(player.State(), TState::Idle);
    EXPECT_EQ(player.Progress(), 0);
    player.Start(5000);
    EXPECT_EQ(player.AdvanceTo(5250), 0.25);
    EXPECT_EQ(player.AdvanceTo(5100), 0.25) << "a time before the last one moves nothing";
    // This also shows that the earlier time 5100 was not taken as the new mark. Counting from
    // there would add 899 ms to the 250 already played and end the transition.
    EXPECT_EQ(player.AdvanceTo(5999), 0.999);
    EXPECT_EQ(player.State(), TState::Playing);
    EXPECT_EQ(player.AdvanceTo(7000), 1);
    EXPECT_EQ(player.State(), TState::Finished);
    EXPECT_EQ(player.Time(), 1000);
}

TEST(Player, TheEasingShapesTheProgressHeldWithinZeroToOne) {
    TPlayer ease(1000, TEasing::Ease());
    ease.Start(0);
    EXPECT_NEAR(ease.AdvanceTo(250), 0.408511, 1e-6);
    // Position is the plain share of the time, before the easing; Progress is what the easing
    // makes of it.
    EXPECT_EQ(ease.Position(), 0.25);
    // This curve dips below 0 near its start and rises above 1 near its end, so both limits are
    // put to use.
    TPlayer overshoot(1000, TEasing::Parse("cubic-bezier(0.5, -0.5, 0.5, 1.5)"));
    overshoot.Start(0);
    EXPECT_EQ(overshoot.AdvanceTo(100), 0) << "no frame before the from picture";
    EXPECT_EQ(overshoot.AdvanceTo(900), 1) << "nor after the to picture";
}

TEST(Player, PauseHoldsAndResumeGoesOnFromThere) {
    TPlayer player(1000);
    player.Start(0);
    player.AdvanceTo(300);
    player.Pause();
    EXPECT_EQ(player.State(), TState::Paused);
    // Time passing in a pause is noted but not played. After Resume only the 100 ms from 900 to
    // 1000 count, giving 0.4; counted from 300, the transition would be over.
    EXPECT_EQ(player.AdvanceTo(900), 0.3);
    player.Resume();
    EXPECT_EQ(player.AdvanceTo(1000), 0.4);
}

// A user cancelling half way: the transition goes back from where it stands, as fast as it
// came, and finishes at the from picture.
TEST(Player, ReverseGoesBackFromTheCurrentProgress) {
    TPlayer player(1000, TEasing::EaseInOut());
    player.Start(0);
    const double at = player.AdvanceTo(600);
    player.Reverse();
    EXPECT_TRUE(player.Reversed());
    EXPECT_EQ(player.Progress(), at) << "no jump";
    // The easing is read backwards along the same curve: 200 ms back from 600 leaves position 0.4,
    // and the progress is the easing's value there.
    EXPECT_NEAR(player.AdvanceTo(800), TEasing::EaseInOut()(0.4), 1e-12);
    // Only 400 ms remain and 500 pass, so the time is held at 0 instead of going negative.
    EXPECT_EQ(player.AdvanceTo(1300), 0);
    EXPECT_EQ(player.State(), TState::Finished);
    // Reversed again when finished, it plays forwards from the start.
    player.Reverse();
    // Playing starts again from the last time given, 1300, without a call to Start; 1800 is thus
    // half way.
    EXPECT_EQ(player.State(), TState::Playing);
    EXPECT_EQ(player.AdvanceTo(1800), TEasing::EaseInOut()(0.5));
}

TEST(Player, SeekAndFinish) {
    TPlayer player(2000);
    player.Seek(500);
    EXPECT_EQ(player.State(), TState::Paused) << "an idle player waits at the time sought";
    EXPECT_EQ(player.Progress(), 0.25);
    player.Start(100);
    player.AdvanceTo(600);
    // Seeking moves the position but leaves the clock and the state alone: the 500 ms from 600 to
    // 1100 are added to the 1500 sought and reach the end at 2000.
    player.Seek(1500);
    EXPECT_EQ(player.State(), TState::Playing);
    EXPECT_EQ(player.AdvanceTo(1100), 1);
    player.Seek(-40);
    EXPECT_EQ(player.Position(), 0) << "held within the duration";
    player.Seek(1000);
    player.Finish();
    EXPECT_EQ(player.Progress(), 1);
    EXPECT_EQ(player.State(), TState::Finished);
    // Finish depends on the direction. The player stands at 1, Reverse turns it towards 0, and
    // Finish then jumps to 0.
    player.Reverse();
    player.Finish();
    EXPECT_EQ(player.Progress(), 0) << "the end of the direction it plays in";
}

// With no duration there is no share of time to work out, so the player goes straight to the to
// picture, and a frame count still gives one frame.
TEST(Player, AZeroDurationEndsAtItsStart) {
    TPlayer player(0);
    player.Start(10);
    EXPECT_EQ(player.State(), TState::Finished);
    EXPECT_EQ(player.Progress(), 1);
    EXPECT_EQ(player.FrameCount(60), 1);
    EXPECT_EQ(player.FrameProgress(0, 60), 1);
}

// Exactly duration × fps frames, the first at progress 0 and the last at 1.
TEST(Player, FramesAtAFrameRate) {
    const struct {
        double Duration, Fps;
        int Frames;
    } cases[] = {{1000, 30, 30}, {1000, 25, 25}, {733, 30, 22}, {2500, 60, 150}, {10, 30, 1}};
    // Counts are whole and at least one: 733 ms at 30 is 21.99 frames, counted as 22, and 10 ms is
    // 0.3, counted as 1.
    for (const auto& c : cases) {
        const TPlayer player(c.Duration);
        ASSERT_EQ(player.FrameCount(c.Fps), c.Frames) << c.Duration << " ms at " << c.Fps;
        // A single frame cannot be both first and last, so it is left out here. Otherwise n frames
        // span n - 1 steps.
        if (c.Frames > 1) {
            EXPECT_EQ(player.FrameProgress(0, c.Fps), 0);
            EXPECT_EQ(player.FrameProgress(c.Frames - 1, c.Fps), 1);
            EXPECT_DOUBLE_EQ(player.FrameProgress(1, c.Fps), 1.0 / (c.Frames - 1));
        }
    }
    // Of 30 frames, frame 14 stands at 14/29, just below the jump at one half, and frame 15 at
    // 15/29, just above it.
    const TPlayer eased(1000, TEasing::Steps(2));
    EXPECT_EQ(eased.FrameProgress(14, 30), 0);
    EXPECT_EQ(eased.FrameProgress(15, 30), 0.5);
}

TEST(Player, BadTimesAndRatesAreRefused) {
    EXPECT_THROW(TPlayer{-1}, ETransitionError);
    EXPECT_THROW(TPlayer{NAN}, ETransitionError);
    EXPECT_THROW(TPlayer{INFINITY}, ETransitionError);
    TPlayer player(1000);
    EXPECT_THROW(player.Start(NAN), ETransitionError);
    EXPECT_THROW(player.AdvanceTo(INFINITY), ETransitionError);
    EXPECT_THROW(player.Seek(NAN), ETransitionError);
    EXPECT_THROW(player.FrameCount(0), ETransitionError);
    EXPECT_THROW(player.FrameCount(-30), ETransitionError);
    EXPECT_THROW(player.FrameCount(NAN), ETransitionError);
    // The duration is finite, so the player itself is accepted; it is the frame count that grows
    // too large and is refused.
    EXPECT_THROW(TPlayer(1e300).FrameCount(30), ETransitionError);
    // One second at 30 has frames 0 to 29, so 30 is the first index past the end.
    EXPECT_THROW(player.FrameProgress(30, 30), ETransitionError);
    EXPECT_THROW(player.FrameProgress(-1, 30), ETransitionError);
}

} // namespace
} // namespace ombrix::transitions
