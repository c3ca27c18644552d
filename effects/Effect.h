#pragma once
// TEffect: the twenty-one transitions of TOmbrix, ordinals 0 to 20, and the names under which
// form descriptions and the status text write them.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ombrix {

enum class TEffect : uint8_t {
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

// The identifier of a value; an empty text for a value cast from outside the enumeration.
std::string_view EffectName(TEffect effect);

// The value an identifier names, compared without regard to case as the platform compares
// names; nothing for an unknown identifier.
std::optional<TEffect> EffectFromName(std::string_view name);

} // namespace ombrix
