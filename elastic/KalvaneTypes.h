#pragma once
// The elastic panel's settings: which panel edges its children keep their distance to, and
// which of a child's dimensions its aspect follows.

#include <array>
#include <cstdint>
#include <initializer_list>

namespace ombrix {

enum TAnchor : uint8_t { AnchorLeft = 0, AnchorTop = 1, AnchorRight = 2, AnchorBottom = 3 };

// A set of TAnchor in one byte, element n in bit n.
class TAnchors {
public:
    constexpr TAnchors() = default;
    constexpr TAnchors(std::initializer_list<TAnchor> anchors) {
        for (TAnchor a : anchors)
            FBits |= Bit(a);
    }
    // Bits above the four anchors are dropped.
    static constexpr TAnchors FromBits(uint8_t bits) {
        TAnchors s;
        s.FBits = bits & 0x0F;
        return s;
    }
    constexpr uint8_t Bits() const { return FBits; }

    constexpr bool Contains(TAnchor a) const { return (FBits & Bit(a)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr void Include(TAnchor a) { FBits |= Bit(a); }
    constexpr void Exclude(TAnchor a) { FBits &= static_cast<uint8_t>(~Bit(a)); }

    friend constexpr bool operator==(TAnchors, TAnchors) = default;

private:
    static constexpr uint8_t Bit(TAnchor a) { return static_cast<uint8_t>(1u << a); }

    uint8_t FBits = 0;
};
static_assert(sizeof(TAnchors) == 1);

enum TKeepAspect : uint8_t { NoAspect = 0, WidthBased = 1, HeightBased = 2 };

// The identifiers form descriptions use, indexed by ordinal.
inline constexpr std::array<const char*, 4> AnchorNames = {"AnchorLeft", "AnchorTop", "AnchorRight",
                                                           "AnchorBottom"};
inline constexpr std::array<const char*, 3> KeepAspectNames = {"NoAspect", "WidthBased",
                                                               "HeightBased"};

} // namespace ombrix
