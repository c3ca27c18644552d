/*
 * Holds one constant object for each named effect and finds names, implementations and families by
 * the effect's ordinal. The enum, the name table and the pointer table here run in parallel, so an
 * effect added or moved in one must be added or moved in the others. Lookups tolerate values cast
 * from outside the enum, and since the objects are immutable they need no locking.
 */
#include "transitions/Effect.h"

#include "transitions/BlindsEffect.h"
#include "transitions/ClockEffect.h"
#include "transitions/CurtainEffect.h"
#include "transitions/DiagonalEffect.h"
#include "transitions/DissolveEffect.h"
#include "transitions/FadeEffect.h"
#include "transitions/HideEffect.h"
#include "transitions/IrisEffect.h"
#include "transitions/NoneEffect.h"
#include "transitions/PixelizeEffect.h"
#include "transitions/PushEffect.h"
#include "transitions/SameName.h"
#include "transitions/SoftWipeEffect.h"
#include "transitions/ViewEffect.h"
#include "transitions/WipeEffect.h"

#include <array>

namespace ombrix::transitions {

namespace {

// The effects' implementations: constants, made before anything runs.
constinit const TNoneEffect None;
// constinit makes the compiler refuse an object that would need code at start-up, so other static
// initialisers can already use these.
constinit const THideEffect HideImplode(TEffect::HideImplode), HideZoomIn(TEffect::HideZoomIn),
    HideZoomOut(TEffect::HideZoomOut);
constinit const TViewEffect ViewExplode(TEffect::ViewExplode), ViewZoomIn(TEffect::ViewZoomIn),
    ViewZoomOut(TEffect::ViewZoomOut);
constinit const TWipeEffect WipeRightRoll(TEffect::WipeRightRoll),
    WipeRightSlide(TEffect::WipeRightSlide), WipeRightStretch(TEffect::WipeRightStretch),
    WipeLeftRoll(TEffect::WipeLeftRoll), WipeLeftSlide(TEffect::WipeLeftSlide),
    WipeLeftStretch(TEffect::WipeLeftStretch), WipeUpRoll(TEffect::WipeUpRoll),
    WipeUpSlide(TEffect::WipeUpSlide), WipeUpStretch(TEffect::WipeUpStretch),
    WipeDownRoll(TEffect::WipeDownRoll), WipeDownSlide(TEffect::WipeDownSlide),
    WipeDownStretch(TEffect::WipeDownStretch);
constinit const TCurtainEffect SideCurtainRoll(TEffect::SideCurtainRoll),
    VertCurtainRoll(TEffect::VertCurtainRoll);

// One class serves all three: the two fades differ from each other only in the effect and the
// colour given here.
constinit const TFadeEffect Crossfade(TEffect::Crossfade),
    FadeBlack(TEffect::FadeBlack, 0xFF000000), FadeWhite(TEffect::FadeWhite, 0xFFFFFFFF);
constinit const TDissolveEffect Dissolve(TEffect::Dissolve);
constinit const TPushEffect PushLeft(TEffect::PushLeft), PushRight(TEffect::PushRight),
    PushUp(TEffect::PushUp), PushDown(TEffect::PushDown);
constinit const TIrisEffect CircleOpen(TEffect::CircleOpen), CircleClose(TEffect::CircleClose);
constinit const TClockEffect ClockWipe(TEffect::ClockWipe);
constinit const TDiagonalEffect DiagonalTopLeft(TEffect::DiagonalTopLeft),
    DiagonalTopRight(TEffect::DiagonalTopRight), DiagonalBottomLeft(TEffect::DiagonalBottomLeft),
    DiagonalBottomRight(TEffect::DiagonalBottomRight);
constinit const TBlindsEffect BlindsHorizontal(TEffect::BlindsHorizontal),
    BlindsVertical(TEffect::BlindsVertical);
constinit const TPixelizeEffect Pixelize(TEffect::Pixelize);
constinit const TSoftWipeEffect SoftWipeRight(TEffect::SoftWipeRight),
    SoftWipeLeft(TEffect::SoftWipeLeft), SoftWipeUp(TEffect::SoftWipeUp),
    SoftWipeDown(TEffect::SoftWipeDown);

// Must follow the order of TEffect exactly. The compiler refuses too many entries, but too few
// would leave null pointers at the end, and a swapped pair would silently play the wrong effect.
constinit const std::array<const TEffectModel*, AllEffectCount> Models{
    &None, &HideImplode, &HideZoomIn, &HideZoomOut, &ViewExplode, &ViewZoomIn, &ViewZoomOut,
    &WipeRightRoll, &WipeRightSlide, &WipeRightStretch, &WipeLeftRoll, &WipeLeftSlide,
    &WipeLeftStretch, &WipeUpRoll, &WipeUpSlide, &WipeUpStretch, &WipeDownRoll, &WipeDownSlide,
    &WipeDownStretch, &SideCurtainRoll, &VertCurtainRoll,
    // The mixing effects.
    &Crossfade, &FadeBlack, &FadeWhite, &Dissolve, &PushLeft, &PushRight, &PushUp, &PushDown,
    &CircleOpen, &CircleClose, &ClockWipe, &DiagonalTopLeft, &DiagonalTopRight, &DiagonalBottomLeft,
    &DiagonalBottomRight, &BlindsHorizontal, &BlindsVertical, &Pixelize, &SoftWipeRight,
    &SoftWipeLeft, &SoftWipeUp, &SoftWipeDown};

} // namespace

// The view refers to static text, so it stays valid for the life of the program.
std::string_view EffectName(TEffect effect) {
    const auto ordinal = static_cast<size_t>(effect);
    return ordinal < AllEffectNames.size() ? AllEffectNames[ordinal] : std::string_view();
}

// A linear search in which the index found is the effect's ordinal.
std::optional<TEffect> EffectFromName(std::string_view name) {
    for (size_t i = 0; i < AllEffectNames.size(); ++i)
        if (SameName(AllEffectNames[i], name)) return static_cast<TEffect>(i);
    return std::nullopt;
}

// None in the fallback is the constant object above, not the enumerator, so the reference returned
// is valid for any value.
const TEffectModel& EffectModel(TEffect effect) {
    const auto ordinal = static_cast<size_t>(effect);
    return ordinal < Models.size() ? *Models[ordinal] : None;
}

// Tests ranges of ordinals, so each family's members must stay contiguous in the enum: Hide is 1
// to 3, View 4 to 6 and Wipe 7 to 18. An effect inserted inside a range joins that family without
// any change here.
TFamily FamilyOf(TEffect effect) {
    const int ordinal = static_cast<int>(effect);
    if (ordinal >= static_cast<int>(TEffect::HideImplode) &&
        ordinal <= static_cast<int>(TEffect::HideZoomOut))
        return TFamily::Hide;
    if (ordinal >= static_cast<int>(TEffect::ViewExplode) &&
        ordinal <= static_cast<int>(TEffect::ViewZoomOut))
        return TFamily::View;
    if (ordinal >= static_cast<int>(TEffect::WipeRightRoll) &&
        ordinal <= static_cast<int>(TEffect::WipeDownStretch))
        return TFamily::Wipe;
    if (effect == TEffect::SideCurtainRoll || effect == TEffect::VertCurtainRoll)
        return TFamily::Curtain;
    // Reached by TEffect::None, the mixing effects and values outside the enum.
    return TFamily::None;
}

} // namespace ombrix::transitions
