// The elastic panel's own state: its properties, what Loaded records, the gates of a size
// change and the scaling of its font.

#include "KalvaneFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace ombrix::testing {
namespace {

// Checks the panel's property rules, the size recorded by Loaded, the conditions a new size must
// meet, and the font scaling. Tests use panels created while loading and then loaded, or plain
// ones that never load, since the two differ in what they have recorded. A size change has to pass
// the gates before anything is laid out; it then moves the children, scales the font if asked,
// records the new size and raises OnResize. Children scale from the last recorded size, but the
// font scales from the size and height it had at Loaded.
TEST(KalvaneTypes, AnchorsKeepElementNInBitN) {
    static_assert(sizeof(TAnchors) == 1);
    EXPECT_EQ((TAnchors{AnchorLeft, AnchorBottom}.Bits()), 0b1001);
    EXPECT_EQ((TAnchors{AnchorTop, AnchorRight}.Bits()), 0b0110);
    // Only four anchors exist, so FromBits drops the upper four bits.
    EXPECT_EQ(TAnchors::FromBits(0xFF).Bits(), 0x0F);
    TAnchors a;
    a.Include(AnchorRight);
    EXPECT_TRUE(a.Contains(AnchorRight));
    EXPECT_FALSE(a.Contains(AnchorLeft));
    a.Exclude(AnchorRight);
    EXPECT_TRUE(a.Empty());
}

class Kalvane : public KalvaneFixture, public ::testing::Test {};

TEST_F(Kalvane, CreatedWithEverythingOff) {
    auto* k = new TKalvane(Form);
    EXPECT_STREQ(k->ClassName(), "TKalvane");
    EXPECT_TRUE(k->Anchors().Empty());
    EXPECT_EQ(k->KeepAspect(), NoAspect);
    // The initial 0 does not go through the setter, which would have turned it into 1.
    EXPECT_EQ(k->MinDimension(), 0);
    EXPECT_FALSE(k->StretchControls());
    EXPECT_FALSE(k->StretchFonts());
}

TEST_F(Kalvane, MinDimensionWritesBelowOneBecomeOne) {
    const std::pair<int, int> writes[] = {{0, 1}, {-5, 1}, {1, 1}, {7, 7}};
    auto* k = new TKalvane(Form);
    for (auto [written, stored] : writes) {
        k->SetMinDimension(written);
        EXPECT_EQ(k->MinDimension(), stored) << "written " << written;
    }
}

TEST_F(Kalvane, LoadedReplacesAStoredMinDimension) {
    TKalvane* k = CreatePanel(100, 50);
    k->SetMinDimension(7);
    // The setter does work during loading; it is Loaded that replaces the 7, not a write that was
    // ignored.
    EXPECT_EQ(k->MinDimension(), 7);
    Load(k);
    EXPECT_EQ(k->MinDimension(), 1);
    k->SetMinDimension(7);
    EXPECT_EQ(k->MinDimension(), 7);
}

// A child at (10, 10, 40, 30) on a 100 x 50 panel would still fit at any of these sizes, so
// only the gates decide.
struct GateCase {
    int Width, Height;
    // Whether the size passes the gates; if not, Child repeats the original bounds.
    bool LaidOut;
    Box Child;
};

void PrintTo(const GateCase& g, std::ostream* os) {
    *os << g.Width << " x " << g.Height;
}

class KalvaneGates : public KalvaneFixture, public ::testing::TestWithParam<GateCase> {};

TEST_P(KalvaneGates, SizesOfTenOrLessAreIgnored) {
    const GateCase& g = GetParam();
    TKalvane* k = CreatePanel(100, 50);
    k->SetStretchFonts(true);
    TControl* child = Create<TControl>(k, {10, 10, 40, 30});
    Load(k);
    int resizes = 0;
    CountResizes(k, resizes);

    k->SetBounds(0, 0, g.Width, g.Height);
    // The limit applies to each dimension on its own. Width 11 gives left 1.1 and width 4.4,
    // rounded to 1 and 4; height 11 gives top 2.2 and height 6.6, rounded to 2 and 7.
    EXPECT_EQ(BoxOf(child), g.Child);
    EXPECT_EQ(resizes, g.LaidOut ? 1 : 0);
    if (g.LaidOut) return;
    EXPECT_EQ(k->Font().Size(), 8);
    // The old size stayed 100 x 50.
    k->SetBounds(0, 0, 200, 100);
    // Doubling shows the factor 200 / 100. With a recorded width of 10 it would be 20.
    EXPECT_EQ(BoxOf(child), (Box{20, 20, 80, 60}));
}

INSTANTIATE_TEST_SUITE_P(Examples, KalvaneGates,
                         ::testing::Values(GateCase{10, 50, false, {10, 10, 40, 30}},
                                           GateCase{11, 50, true, {1, 10, 4, 30}},
                                           GateCase{100, 10, false, {10, 10, 40, 30}},
                                           GateCase{100, 11, true, {10, 2, 40, 7}}),
                         [](const auto& info) {
                             // Gives names such as 10x50; they must differ between cases, so no
                             // size may be listed twice.
                             return std::to_string(info.param.Width) + "x" +
                                    std::to_string(info.param.Height);
                         });

TEST_F(Kalvane, WithoutStretchControlsOnlyRecordsTheSize) {
    TKalvane* k = CreatePanel(100, 50);
    k->SetStretchControls(false);
    k->SetStretchFonts(true);
    TControl* child = Create<TControl>(k, {10, 5, 20, 10});
    Load(k);
    int resizes = 0;
    CountResizes(k, resizes);

    k->SetBounds(0, 0, 200, 100);
    EXPECT_EQ(BoxOf(child), (Box{10, 5, 20, 10}));
    // StretchFonts is on and the height doubled, yet the font stays: without StretchControls it is
    // not scaled either.
    EXPECT_EQ(k->Font().Size(), 8);
    EXPECT_EQ(resizes, 1);

    // Scales from the size recorded last, 200 x 100.
    k->SetStretchControls(true);
    k->SetBounds(0, 0, 400, 200);
    // The factor is 400 / 200 = 2, so left becomes 20. Measured from the loaded size of 100 it
    // would be 40.
    EXPECT_EQ(BoxOf(child), (Box{20, 10, 40, 20}));
    EXPECT_EQ(resizes, 2);
}

TEST_F(Kalvane, NeverLoadedStretchesOnlyAfterRecordingASize) {
    auto* k = new TKalvane(Form);
    k->SetParent(Form);
    k->SetStretchControls(true);
    k->SetStretchFonts(true);
    int resizes = 0;
    CountResizes(k, resizes);
    auto* child = new TControl(Form);
    child->SetParent(k);
    child->SetBounds(10, 5, 20, 10);
    const int fontSize = k->Font().Size();

    k->SetBounds(0, 0, 100, 50);
    // Had the call before recorded 100 x 50, this one would double the child. With stretching on
    // and no recorded size, nothing is laid out and nothing is recorded.
    k->SetBounds(0, 0, 200, 100);
    EXPECT_EQ(BoxOf(child), (Box{10, 5, 20, 10}));
    EXPECT_EQ(resizes, 0);

    k->SetStretchControls(false);
    // With stretching off the size is simply recorded, which gives the next layout something to
    // scale from.
    k->SetBounds(0, 0, 100, 50);
    EXPECT_EQ(resizes, 1);

    // No base height to scale the font from: it stays as it was.
    k->SetStretchControls(true);
    k->SetBounds(0, 0, 200, 100);
    EXPECT_EQ(BoxOf(child), (Box{20, 10, 40, 20}));
    EXPECT_EQ(k->Font().Size(), fontSize);
    EXPECT_EQ(resizes, 2);
}

struct FontCase {
    const char* Name;
    // The height of 64 is the one the test creates its panel with; the expected sizes hold only
    // for that base.
    int BaseSize;                             // at Loaded, with a height of 64
    std::vector<std::pair<int, int>> Heights; // panel height, then font size, in turn
};

void PrintTo(const FontCase& f, std::ostream* os) {
    *os << f.Name;
}

class KalvaneFont : public KalvaneFixture, public ::testing::TestWithParam<FontCase> {};

TEST_P(KalvaneFont, ScalesFromTheLoadedHeight) {
    const FontCase& f = GetParam();
    TKalvane* k = CreatePanel(100, 64);
    k->SetStretchFonts(true);
    k->Font().SetSize(f.BaseSize);
    // Never sets a font of its own, so it takes over the panel's and shows that scaling reaches
    // the children.
    TControl* follower = Create<TControl>(k, {10, 5, 20, 10});
    Load(k);
    ASSERT_EQ(k->Font().Size(), f.BaseSize);

    // Each size comes from the loaded values, not from the step before. With a base of 8, height
    // 100 gives 12.5 and so 12, 108 gives 13.5 and so 14, and 64 returns exactly to 8.
    for (auto [height, size] : f.Heights) {
        k->SetBounds(0, 0, 100, height);
        EXPECT_EQ(k->Font().Size(), size) << "height " << height;
        EXPECT_EQ(follower->Font().Size(), size) << "height " << height;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, KalvaneFont,
    ::testing::Values(FontCase{"HalvesToEven", 8, {{100, 12}, {108, 14}, {64, 8}}},
                      // 4.5 + 9: one rounding of the whole expression gives 14, not 13.
                      FontCase{"RoundedOnce", 9, {{96, 14}}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Kalvane, FontScalingStopsFollowingTheParentFont) {
    TKalvane* k = CreatePanel(100, 64);
    k->SetStretchFonts(true);
    Load(k);
    ASSERT_TRUE(k->ParentFont());

    // The size written is the one the font had, so only the explicit write clears ParentFont.
    k->SetBounds(0, 0, 200, 64);
    EXPECT_FALSE(k->ParentFont());
    Form->Font().SetSize(20);
    // The form's new size of 20 no longer reaches the panel, which keeps its own 8.
    EXPECT_EQ(k->Font().Size(), 8);
}

TEST_F(Kalvane, FontSizeZeroAtLoadedIsWrittenAgain) {
    TKalvane* k = CreatePanel(100, 64);
    k->SetStretchFonts(true);
    k->Font().SetHeight(0);
    Load(k);
    // Replaces the font after Loaded recorded 0, so the 0 found below can only come from the
    // scaling.
    k->Font().SetSize(20);

    k->SetBounds(0, 0, 100, 100);
    // A recorded size of 0 scales to 0 at any height and is still written. This differs from a
    // panel that was never loaded, which has no base height and leaves its font alone.
    EXPECT_EQ(k->Font().Size(), 0);
    EXPECT_EQ(k->Font().Height(), 0);
}

} // namespace
} // namespace ombrix::testing
