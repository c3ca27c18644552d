/*
 * Maps names to indexes and indexes to new effect objects. The position in Names is the only link
 * between the two: FindMixEffect returns it and MakeMixEffect switches on it. "pushup", for
 * example, finds index 6, and case 6 builds the push with direction Up. A name added, removed or
 * moved therefore needs the same change in the switch.
 */
#include "transitions/MixEffects.h"

#include "transitions/BlindsEffect.h"
#include "transitions/ClockEffect.h"
#include "transitions/DiagonalEffect.h"
#include "transitions/DissolveEffect.h"
#include "transitions/FadeEffect.h"
#include "transitions/IrisEffect.h"
#include "transitions/PixelizeEffect.h"
#include "transitions/PushEffect.h"
#include "transitions/SoftWipeEffect.h"

#include <array>
#include <cctype>

namespace ombrix::transitions {

namespace {

// Alpha is the top byte, so both colours are fully opaque.
constexpr uint32_t OpaqueBlack = 0xFF000000u, OpaqueWhite = 0xFFFFFFFFu;

constexpr std::array<std::string_view, 22> Names = {
    "Crossfade",        "FadeBlack",          "FadeWhite",
    "Dissolve",         "PushLeft",           "PushRight",
    "PushUp",           "PushDown",           "CircleOpen",
    "CircleClose",      "ClockWipe",          "DiagonalTopLeft",
    "DiagonalTopRight", "DiagonalBottomLeft", "DiagonalBottomRight",
    "BlindsHorizontal", "BlindsVertical",     "Pixelize",
    "SoftWipeRight",    "SoftWipeLeft",       "SoftWipeUp",
    "SoftWipeDown"};

// Lengths are compared first, which keeps b[i] in range in the loop. The casts to unsigned char
// matter because std::tolower is undefined for negative values other than EOF.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

// The span views a constant array of static lifetime, so callers may keep it.
std::span<const std::string_view> MixEffectNames() {
    return Names;
}

int FindMixEffect(std::string_view name) {
    // An empty name matches nothing, since its length differs from that of each entry, and ends in
    // -1.
    for (size_t i = 0; i < Names.size(); ++i)
        if (SameIgnoringCase(Names[i], name)) return static_cast<int>(i);
    return -1;
}

std::unique_ptr<TMixEffect> MakeMixEffect(int index) {
    switch (index) {
    case 0:
        return std::make_unique<TFadeEffect>();
    case 1:
        return std::make_unique<TFadeEffect>(OpaqueBlack);
    case 2:
        return std::make_unique<TFadeEffect>(OpaqueWhite);
    case 3:
        return std::make_unique<TDissolveEffect>();
    case 4:
        return std::make_unique<TPushEffect>(TPushDirection::Left);
    case 5:
        return std::make_unique<TPushEffect>(TPushDirection::Right);
    case 6:
        return std::make_unique<TPushEffect>(TPushDirection::Up);
    case 7:
        return std::make_unique<TPushEffect>(TPushDirection::Down);
    case 8:
        return std::make_unique<TIrisEffect>(true);
    case 9:
        return std::make_unique<TIrisEffect>(false);
    case 10:
        return std::make_unique<TClockEffect>();
    case 11:
        return std::make_unique<TDiagonalEffect>(TCorner::TopLeft);
    case 12:
        return std::make_unique<TDiagonalEffect>(TCorner::TopRight);
    case 13:
        return std::make_unique<TDiagonalEffect>(TCorner::BottomLeft);
    case 14:
        return std::make_unique<TDiagonalEffect>(TCorner::BottomRight);
    case 15:
        return std::make_unique<TBlindsEffect>(true);
    case 16:
        return std::make_unique<TBlindsEffect>(false);
    case 17:
        return std::make_unique<TPixelizeEffect>();
    // The soft wipes run Right, Left, Up, Down, unlike the pushes, which start with Left; both
    // follow Names.
    case 18:
        return std::make_unique<TSoftWipeEffect>(TWipeDirection::Right);
    case 19:
        return std::make_unique<TSoftWipeEffect>(TWipeDirection::Left);
    case 20:
        return std::make_unique<TSoftWipeEffect>(TWipeDirection::Up);
    case 21:
        return std::make_unique<TSoftWipeEffect>(TWipeDirection::Down);
    // The -1 of a failed FindMixEffect lands here too, so a lookup can be passed straight on if
    // the caller tests for null.
    default:
        return nullptr;
    }
}

} // namespace ombrix::transitions
