#pragma once
// TEffect: the effects the engine knows by name, ordinals from 0. The first twenty-one are
// TOmbrix's transitions, in its order and under its names (form descriptions store them);
// effects added later come after them. A caller's own effect is not in this list: it is a
// TEffectModel of the caller's, given to a transition directly.

#include <array>
#include <cstdint>
#include <optional>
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
};

inline constexpr int EffectCount = 21;

// Identifiers by ordinal.
inline constexpr std::array<std::string_view, EffectCount> EffectNames{
    "None",           "HideImplode",   "HideZoomIn",      "HideZoomOut",     "ViewExplode",
    "ViewZoomIn",     "ViewZoomOut",   "WipeRightRoll",   "WipeRightSlide",  "WipeRightStretch",
    "WipeLeftRoll",   "WipeLeftSlide", "WipeLeftStretch", "WipeUpRoll",      "WipeUpSlide",
    "WipeUpStretch",  "WipeDownRoll",  "WipeDownSlide",   "WipeDownStretch", "SideCurtainRoll",
    "VertCurtainRoll"};

// The identifier of a value; an empty text for a value cast from outside the list.
std::string_view EffectName(TEffect effect);

// The value an identifier names, compared without regard to ASCII case as the platform
// compares names; nothing for an unknown identifier.
std::optional<TEffect> EffectFromName(std::string_view name);

// The effect's implementation; a value outside the list plays as None, which ends at once.
const TEffectModel& EffectModel(TEffect effect);

// The families of TOmbrix's effects: one drawing routine each.
enum class TFamily : std::uint8_t { None, Hide, View, Wipe, Curtain };

// The family of one of the first twenty-one effects (None for any other value).
TFamily FamilyOf(TEffect effect);

} // namespace ombrix::transitions
