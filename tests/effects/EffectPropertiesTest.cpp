// The names of the effects and the published properties as form descriptions see them.

#include "OmbrixFixture.h"

namespace ombrix::testing {
namespace {

// One row of the expected table: an effect's ordinal beside the exact spelling of its identifier.
struct NamedEffect {
    int Ordinal;
    const char* Name;
};

// The ordinals are written out as numbers instead of taken from TEffect, so renumbering or
// reordering the enumeration fails the test even when the names still agree.
constexpr NamedEffect Named[] = {
    {0, "None"},
    {1, "HideImplode"},
    {2, "HideZoomIn"},
    {3, "HideZoomOut"},
    {4, "ViewExplode"},
    {5, "ViewZoomIn"},
    {6, "ViewZoomOut"},
    {7, "WipeRightRoll"},
    {8, "WipeRightSlide"},
    {9, "WipeRightStretch"},
    {10, "WipeLeftRoll"},
    {11, "WipeLeftSlide"},
    {12, "WipeLeftStretch"},
    {13, "WipeUpRoll"},
    {14, "WipeUpSlide"},
    {15, "WipeUpStretch"},
    {16, "WipeDownRoll"},
    {17, "WipeDownSlide"},
    {18, "WipeDownStretch"},
    {19, "SideCurtainRoll"},
    {20, "VertCurtainRoll"},
};

TEST(EffectNames, EveryOrdinalHasItsIdentifierBothWays) {
    // An effect added without a row here stops the build, so the loop cannot silently skip it.
    static_assert(std::size(Named) == EffectCount);
    for (const NamedEffect& n : Named) {
        const auto effect = static_cast<TEffect>(n.Ordinal);
        EXPECT_EQ(EffectName(effect), n.Name);
        EXPECT_EQ(EffectFromName(n.Name), effect) << n.Name;
    }
}

TEST(EffectNames, ParsingIgnoresCaseAndRefusesUnknownNames) {
    EXPECT_EQ(EffectFromName("viewexplode"), TEffect::ViewExplode);
    EXPECT_EQ(EffectFromName("VERTCURTAINROLL"), TEffect::VertCurtainRoll);
    // Near misses: no prefix, a trailing space, a digit appended, and a number in place of a name.
    for (const char* bad : {"", "Explode", "ViewExplode ", "None1", "21"})
        EXPECT_EQ(EffectFromName(bad), std::nullopt) << '"' << bad << '"';
    // Ordinals start at 0, so the count itself is the first value past the list; it yields an
    // empty name.
    EXPECT_EQ(EffectName(static_cast<TEffect>(AllEffectCount)), "");
    EXPECT_EQ(EffectName(static_cast<TEffect>(255)), "");
}

TEST(OmbrixProperties, CreateSetsTheDefaultsAndMakesNoImagesOrTimer) {
    vcl::TComponent owner(nullptr);
    // The owner deletes the component when it goes out of scope, so the test must not.
    auto* o = new TOmbrix(&owner);
    EXPECT_EQ(o->Effect(), TEffect::None);
    EXPECT_EQ(o->EffectRate(), 5);
    EXPECT_EQ(o->EffectDelay(), 5);
    EXPECT_FALSE(o->Busy());
    EXPECT_EQ(o->Timer(), nullptr);
    EXPECT_EQ(o->Width(), 105);
    EXPECT_EQ(o->Height(), 105);
    EXPECT_STREQ(o->ClassName(), "TOmbrix");
    // Just the component itself: images or a timer registered with this owner would raise the
    // count.
    EXPECT_EQ(owner.ComponentCount(), 1);
}

TEST(OmbrixProperties, WritesAreStoredAsWritten) {
    vcl::TComponent owner(nullptr);
    auto* o = new TOmbrix(&owner);
    // Neither setter clamps: 70000 would not fit in 16 bits, and the negative rate below is kept
    // too.
    o->SetEffectRate(200);
    o->SetEffectDelay(70000);
    EXPECT_EQ(o->EffectRate(), 200);
    EXPECT_EQ(o->EffectDelay(), 70000);
    o->SetEffectRate(-3);
    EXPECT_EQ(o->EffectRate(), -3);
}

} // namespace
} // namespace ombrix::testing
