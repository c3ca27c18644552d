#pragma once
// TEffect: the effects the engine knows by name, ordinals from 0. The first twenty-one are
// TOmbrix's transitions, in its order and under its names (form descriptions store them); the
// mixing effects come after them: pure functions of (from, to, progress) whose frames mix,
// move or uncover the two pictures (MixEffect.h). A caller's own effect is not in this list:
// it is a TEffectModel of the caller's (CustomEffect.h), given to a transition directly.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace ombrix::transitions {

class TEffectModel;

enum class TEffect : std::uint8_t {
    None,
    HideImplode,
    HideZoomIn,
    HideZoomOut,
    ViewExplode,
    ViewZoomIn,
    ViewZoomOut,
    WipeRightRoll,
    WipeRightSlide,
    WipeRightStretch,
    WipeLeftRoll,
    WipeLeftSlide,
    WipeLeftStretch,
    WipeUpRoll,
    WipeUpSlide,
    WipeUpStretch,
    WipeDownRoll,
    WipeDownSlide,
    WipeDownStretch,
    SideCurtainRoll,
    VertCurtainRoll,
    Crossfade,
    FadeBlack,
    FadeWhite,
    Dissolve,
    PushLeft,
    PushRight,
    PushUp,
    PushDown,
    CircleOpen,
    CircleClose,
    ClockWipe,
    DiagonalTopLeft,
    DiagonalTopRight,
    DiagonalBottomLeft,
    DiagonalBottomRight,
    BlindsHorizontal,
    BlindsVertical,
    Pixelize,
    SoftWipeRight,
    SoftWipeLeft,
    SoftWipeUp,
    SoftWipeDown,
};

// TOmbrix's own twenty-one effects: ordinals 0 .. EffectCount - 1.
inline constexpr int EffectCount = 21;
// Every effect in the list: TOmbrix's and the mixing effects after them.
inline constexpr int AllEffectCount = 43;

// Identifiers by ordinal, of every effect.
inline constexpr std::array<std::string_view, AllEffectCount> AllEffectNames{
    // TOmbrix's
    "None", "HideImplode", "HideZoomIn", "HideZoomOut", "ViewExplode", "ViewZoomIn", "ViewZoomOut",
    "WipeRightRoll", "WipeRightSlide", "WipeRightStretch", "WipeLeftRoll", "WipeLeftSlide",
    "WipeLeftStretch", "WipeUpRoll", "WipeUpSlide", "WipeUpStretch", "WipeDownRoll",
    "WipeDownSlide", "WipeDownStretch", "SideCurtainRoll", "VertCurtainRoll",
    // The mixing effects
    "Crossfade", "FadeBlack", "FadeWhite", "Dissolve", "PushLeft", "PushRight", "PushUp",
    "PushDown", "CircleOpen", "CircleClose", "ClockWipe", "DiagonalTopLeft", "DiagonalTopRight",
    "DiagonalBottomLeft", "DiagonalBottomRight", "BlindsHorizontal", "BlindsVertical", "Pixelize",
    "SoftWipeRight", "SoftWipeLeft", "SoftWipeUp", "SoftWipeDown"};
static_assert(AllEffectNames.back() == "SoftWipeDown" &&
              static_cast<int>(TEffect::SoftWipeDown) == AllEffectCount - 1);

// The identifiers of TOmbrix's own effects.
inline constexpr std::span<const std::string_view, EffectCount> EffectNames{AllEffectNames.data(),
                                                                            EffectCount};

// The identifier of any effect of the list; an empty text for a value cast from outside it.
std::string_view EffectName(TEffect effect);

// The value an identifier names, compared without regard to ASCII case as the platform
// compares names; nothing for an unknown identifier.
std::optional<TEffect> EffectFromName(std::string_view name);

// The effect's implementation; a value outside the list plays as None, which ends at once.
const TEffectModel& EffectModel(TEffect effect);

// Whether an effect is one of the mixing effects after TOmbrix's twenty-one.
constexpr bool IsMixEffect(TEffect effect) {
    const int ordinal = static_cast<int>(effect);
    return ordinal >= EffectCount && ordinal < AllEffectCount;
}

// The families of TOmbrix's effects: one drawing routine each.
enum class TFamily : std::uint8_t { None, Hide, View, Wipe, Curtain };

// The family of one of the first twenty-one effects (None for any other value).
TFamily FamilyOf(TEffect effect);

} // namespace ombrix::transitions
