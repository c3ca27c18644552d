// Reduced motion in the engine: which effects move, what plays in their place, the short
// crossfade's rate, and a player that plays a moving effect short.

#include "transitions/MotionReduction.h"
#include "transitions/EffectModel.h"
#include "transitions/Player.h"

#include <gtest/gtest.h>

#include <string>

namespace ombrix::transitions {
namespace {

using TState = TPlayer::TState;
using enum TMotionReduction;

TEST(MotionReduction, OnlyMovingEffectsAreReplaced) {
    // The effects expected to stay as they are; the loop takes every effect absent from this list
    // as moving, so a new still effect has to be added here.
    const TEffect still[] = {TEffect::None, TEffect::Crossfade, TEffect::FadeBlack,
                             TEffect::FadeWhite, TEffect::Dissolve};
    for (int i = 0; i < AllEffectCount; ++i) {
        const auto effect = static_cast<TEffect>(i);
        SCOPED_TRACE(std::string(EffectName(effect)));
        const bool moves = std::ranges::find(still, effect) == std::end(still);
        EXPECT_EQ(Moves(effect), moves);
        EXPECT_EQ(ReducedEffect(effect, Off), effect);
        EXPECT_EQ(ReducedEffect(effect, Crossfade), moves ? TEffect::Crossfade : effect);
        EXPECT_EQ(ReducedEffect(effect, Cut), moves ? TEffect::None : effect);
    }
    EXPECT_FALSE(Moves(static_cast<TEffect>(AllEffectCount))) << "a value from outside the list";
}

// However fast or slow the rate, the crossfade has at most ten frames; a rate held at 0 (a
// transition the user has stopped) stays stopped.
TEST(MotionReduction, TheShortCrossfadeHasAtMostTenFrames) {
    // The reduced rate may rise but not drop below the one asked, so shortening does not make a
    // fade longer.
    for (int rate = 1; rate <= 100; ++rate) {
        const int reduced = ShortCrossfadeRate(rate);
        EXPECT_GE(reduced, rate);
        EXPECT_LE(EffectModel(TEffect::Crossfade).FrameCount(reduced), ShortCrossfadeFrames)
            << rate;
    }
    // By the 100 / rate + 2 frames expected of the mixing effects, rate 5 alone would give 22.
    // Rate 12 is the lowest that gives 10, as 11 still gives 11.
    EXPECT_EQ(EffectModel(TEffect::Crossfade).FrameCount(ShortCrossfadeRate(5)), 10)
        << "the longest that stays within ten";
    // Rate 20 gives 7 frames, already within ten, so it is left alone.
    EXPECT_EQ(ShortCrossfadeRate(20), 20);
    EXPECT_EQ(ShortCrossfadeRate(0), 0);
    EXPECT_EQ(ShortCrossfadeRate(-3), -3);
}

TEST(MotionReduction, NamesIgnoringCase) {
    EXPECT_EQ(MotionReductionFromName("crossfade"), Crossfade);
    EXPECT_EQ(MotionReductionFromName("CUT"), Cut);
    EXPECT_EQ(MotionReductionFromName("Off"), Off);
    // An effect may be None, but no reduction has that name: playing everything as asked is called
    // Off.
    EXPECT_EQ(MotionReductionFromName("none"), std::nullopt);
    EXPECT_EQ(MotionReductionFromName(""), std::nullopt);
    EXPECT_EQ(MotionReductionName(Cut), "Cut");
    EXPECT_EQ(MotionReductionName(static_cast<TMotionReduction>(7)), "");
}

TEST(MotionReduction, APlayerPlaysAMovingEffectAsAShortCrossfade) {
    TPlayer player(1000);
    EXPECT_EQ(player.ReduceMotion(TEffect::WipeLeftRoll, Crossfade), TEffect::Crossfade);
    EXPECT_TRUE(player.MotionReduced());
    EXPECT_EQ(player.Duration(), ShortCrossfadeMs);
    EXPECT_EQ(player.AskedDuration(), 1000);
    // The short crossfade lasts 250 ms, as the steps below show: 7.5 frames at 30 a second,
    // counted as 8. At 120 a second it would be 30, so there the limit of ten decides, and frame 9
    // is the last.
    EXPECT_EQ(player.FrameCount(30), 8);
    EXPECT_EQ(player.FrameCount(120), ShortCrossfadeFrames) << "at most ten frames";
    EXPECT_EQ(player.FrameProgress(9, 120), 1);
    player.Start(0);
    EXPECT_EQ(player.AdvanceTo(125), 0.5);
    EXPECT_EQ(player.AdvanceTo(250), 1);
    EXPECT_EQ(player.State(), TState::Finished);

    TPlayer brief(100);
    // The short length is an upper limit, so 100 ms stays 100 ms.
    brief.ReduceMotion(TEffect::PushUp, Crossfade);
    EXPECT_EQ(brief.Duration(), 100) << "never longer than asked";
}

TEST(MotionReduction, APlayerCutsOrPlaysAsAsked) {
    TPlayer player(1000);
    EXPECT_EQ(player.ReduceMotion(TEffect::ViewExplode, Cut), TEffect::None);
    // A cut is one frame, which shows the to picture; Start therefore finishes at once, with no
    // AdvanceTo needed.
    EXPECT_EQ(player.FrameCount(30), 1);
    EXPECT_EQ(player.FrameProgress(0, 30), 1);
    player.Start(0);
    EXPECT_EQ(player.State(), TState::Finished);
    EXPECT_EQ(player.Progress(), 1);

    // The same player is used again after the cut. Each call works from the duration asked for,
    // not from what an earlier reduction left, so the full 1000 ms comes back.
    EXPECT_EQ(player.ReduceMotion(TEffect::Dissolve, Crossfade), TEffect::Dissolve);
    EXPECT_FALSE(player.MotionReduced());
    EXPECT_EQ(player.Duration(), 1000) << "a dissolve moves nothing: as asked";
    EXPECT_EQ(player.ReduceMotion(TEffect::PushLeft, Off), TEffect::PushLeft);
    // The limit of ten frames is gone too once motion is no longer reduced.
    EXPECT_EQ(player.FrameCount(30), 30);

    // Reduced while it plays, it goes on from where it stands at the new speed.
    player.Start(0);
    player.AdvanceTo(600);
    // The position is kept, not the elapsed time: 600 of 1000 ms becomes 150 of 250. The next 50
    // ms then reach 200 of 250, which is 0.8.
    player.ReduceMotion(TEffect::PushLeft, Crossfade);
    EXPECT_EQ(player.Position(), 0.6);
    EXPECT_EQ(player.AdvanceTo(650), 0.8);
}

} // namespace
} // namespace ombrix::transitions
