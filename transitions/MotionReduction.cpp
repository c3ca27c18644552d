/*
 * Decides what plays in place of an effect under reduced motion. Moves sorts the effects,
 * ReducedEffect picks the substitute from that, and CrossfadesBackwards builds on its answer. The
 * name functions convert between the enum and its identifiers.
 */
#include "transitions/MotionReduction.h"

#include "transitions/SameName.h"

#include <algorithm>
#include <array>

namespace ombrix::transitions {

namespace {

// Indexed by the enum's value in both directions, so the order must stay that of TMotionReduction.
constexpr std::array<std::string_view, 3> ReductionNames{"Off", "Crossfade", "Cut"};

} // namespace

bool Moves(TEffect effect) {
    switch (effect) {
    case TEffect::None:
    case TEffect::Crossfade:
    case TEffect::FadeBlack:
    case TEffect::FadeWhite:
    case TEffect::Dissolve:
        return false;
    default:
        // Values from AllEffectCount up count as not moving, so ReducedEffect returns them
        // unchanged.
        return static_cast<int>(effect) < AllEffectCount;
    }
}

TEffect ReducedEffect(TEffect effect, TMotionReduction reduction) {
    if (reduction == TMotionReduction::Off || !Moves(effect)) return effect;
    return reduction == TMotionReduction::Cut ? TEffect::None : TEffect::Crossfade;
}

bool CrossfadesBackwards(TEffect effect, TMotionReduction reduction) {
    // A Crossfade that was asked for is excluded: only a substitute may run backwards.
    return ReducedEffect(effect, reduction) == TEffect::Crossfade && effect != TEffect::Crossfade &&
           FamilyOf(effect) == TFamily::Hide;
}

int ShortCrossfadeRate(int rate) {
    // 100 / 12 + 2 = 10 frames; 100 / 11 + 2 = 11.
    constexpr int least = 100 / (ShortCrossfadeFrames - 1) + 1;
    static_assert(100 / least + 2 <= ShortCrossfadeFrames &&
                  100 / (least - 1) + 2 > ShortCrossfadeFrames);
    // least is 100 / 9 + 1 = 12, so a rate of 5 becomes 12 while 30 stays 30.
    return rate <= 0 ? rate : std::max(rate, least);
}

std::string_view MotionReductionName(TMotionReduction reduction) {
    const auto index = static_cast<size_t>(reduction);
    return index < ReductionNames.size() ? ReductionNames[index] : std::string_view();
}

std::optional<TMotionReduction> MotionReductionFromName(std::string_view name) {
    for (size_t i = 0; i < ReductionNames.size(); ++i)
        if (SameName(name, ReductionNames[i])) return static_cast<TMotionReduction>(i);
    return std::nullopt;
}

} // namespace ombrix::transitions
