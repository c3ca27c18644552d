#pragma once
// Reduced motion in the engine: what a player or a component plays in place of a moving
// transition when the program follows the desktop's wish that motion be kept down (the wish
// itself is read by ombrix::motion; the engine reads nothing of the desktop). A moving effect
// becomes a short Crossfade, or a cut; effects that change pixels where they stand (the fades,
// the dissolve) and the cut play as asked.

#include "transitions/Effect.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace ombrix::transitions {

enum class TMotionReduction : std::uint8_t {
    Off,       // every effect as asked: motion is not reduced, or the program opts out
    Crossfade, // a moving effect becomes a Crossfade of at most ShortCrossfadeFrames frames
    Cut,       // a moving effect becomes None: the second picture at once
};

// The most frames (or ticks) a crossfade in place of a moving effect has.
inline constexpr int ShortCrossfadeFrames = 10;
// The longest a player's crossfade in place of a moving effect lasts.
inline constexpr double ShortCrossfadeMs = 250;

// Whether the effect moves or scales what it shows (every one but None, Crossfade, FadeBlack,
// FadeWhite and Dissolve; Pixelize, whose blocks grow and shrink, counts as moving).
bool Moves(TEffect effect);
// The effect to play in place of the one asked for: itself unless it moves and the reduction
// is not Off; then Crossfade or None.
TEffect ReducedEffect(TEffect effect, TMotionReduction reduction);
// Whether the crossfade in place of the effect runs backwards, from the second picture to the
// first at 1 - progress: a Hide effect's, whose first picture is the one it takes off, so that
// a picture with alpha is composited over the other on every frame as the effect shows it.
bool CrossfadesBackwards(TEffect effect, TMotionReduction reduction);
// The rate (percentage points a frame) of a crossfade in place of an effect at rate: at least
// 12, so that its 100 / rate + 2 frames are at most ShortCrossfadeFrames; a rate of 0 or less
// (a transition held still) stays as it is.
int ShortCrossfadeRate(int rate);

// The reduction's identifier ("Off", "Crossfade", "Cut"), and the reduction an identifier names,
// ignoring ASCII case; nothing for an unknown one.
std::string_view MotionReductionName(TMotionReduction reduction);
std::optional<TMotionReduction> MotionReductionFromName(std::string_view name);

} // namespace ombrix::transitions
