// How an elastic panel moves and resizes its children when its own size changes.

#include "KalvaneFixture.h"

#include "vcl/controls/Panel.h"

#include <string>
#include <vector>

namespace ombrix::testing {
namespace {

// Resizes an elastic panel and compares its children's bounds, the OnResize count and the order of
// visits with worked examples. The table drives one parameterized test: a panel and child are
// created as if loading, Load records the base size, and each step then sets a new panel size. The
// later tests look at the two passes of a layout: a test pass that refuses the whole change if any
// child would become too small, and an apply pass that moves the children one by one. Scaling
// starts from the last recorded size and the children's current bounds, so the sequence of sizes
// matters.
struct LayoutStep {
    int Width, Height; // the panel's new size
    Box Expected;      // the child's bounds afterwards
    // False when the test pass refuses the size: the child keeps its bounds and OnResize is not
    // raised.
    bool Applied = true;
};

struct LayoutCase {
    const char* Name;
    int Width, Height; // the panel's size at loading
    // An anchored side keeps its distance to the panel's edge. With AnchorRight a child from 60 to
    // 80 on a width of 100 has a gap of 20; at 200 its width scales to 40 and its left becomes 200
    // - 20 - 40 = 140. With both opposite sides anchored the size takes up the change: 80 - 10 -
    // 20 = 50 high.
    TAnchors Anchors;
    // HeightBased derives the width from the new height: 40 x 20 becomes 60 x 30 at one and a half
    // times the height, even though the panel's width is unchanged. WidthBased is the reverse. A
    // child whose leading dimension was 0 has no ratio, and its other dimension stays.
    TKeepAspect Aspect;
    // A scaled dimension must be greater than this, not equal to it. It is also what a child
    // reaching the right or bottom edge gives up in size.
    int MinDimension;
    Box Child;
    // Applied in turn to one panel, so rounding carries over from step to step.
    std::vector<LayoutStep> Steps;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LayoutCase; failures then show the case's name.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.Name;
}

// Halves round to even: 5 x 1.5 = 7.5 gives 8, but 3 x 1.5 = 4.5 gives 4. Shrinking to half, a
// width of 3 rounds from 1.5 to 2 and passes, while 2 becomes 1 and is refused. In the gap case
// the child first touches the edge, so 200 - 10 = 190 loses 1; the gap is then 1, and 300 - 10 - 1
// = 289 loses nothing. In the drift case 50 shrinks to 12.5, hence 12, and returns as 48.
const std::vector<LayoutCase> kLayoutCases = {
    {"ScalesWithWidth", 100, 50, {}, NoAspect, 1, {10, 5, 20, 10}, {{150, 50, {15, 5, 30, 10}}}},
    {"HalfUpToEven", 100, 50, {}, NoAspect, 1, {5, 5, 20, 10}, {{150, 50, {8, 5, 30, 10}}}},
    {"HalfDownToEven", 100, 50, {}, NoAspect, 1, {3, 5, 20, 10}, {{150, 50, {4, 5, 30, 10}}}},
    {"RightEdgeLosesMinDimension",
     100,
     50,
     {},
     NoAspect,
     1,
     {0, 5, 100, 10},
     {{200, 50, {0, 5, 199, 10}}}},
    {"BottomEdgeLosesMinDimension",
     50,
     100,
     {},
     NoAspect,
     1,
     {5, 0, 10, 100},
     {{50, 200, {5, 0, 10, 199}}}},
    {"RightEdgeMarginWithoutWidthChange",
     100,
     50,
     {},
     NoAspect,
     1,
     {0, 5, 100, 10},
     {{100, 100, {0, 10, 99, 20}}}},
    {"ShrinkRoundsUpAndPasses", 100, 50, {}, NoAspect, 1, {0, 5, 3, 10}, {{50, 50, {0, 5, 2, 10}}}},
    {"ShrinkToMinDimensionRefused",
     100,
     50,
     {},
     NoAspect,
     1,
     {0, 5, 2, 10},
     {{50, 50, {0, 5, 2, 10}, false}}},
    {"EqualToLargerMinDimensionRefused",
     100,
     50,
     {},
     NoAspect,
     5,
     {0, 5, 10, 10},
     {{50, 50, {0, 5, 10, 10}, false}}},
    {"RightEdgeLosesLargerMinDimension",
     100,
     50,
     {},
     NoAspect,
     5,
     {0, 5, 100, 10},
     {{200, 50, {0, 5, 195, 10}}}},
    {"TopKeepsTop",
     100,
     50,
     {AnchorTop},
     NoAspect,
     1,
     {10, 10, 20, 10},
     {{100, 100, {10, 10, 20, 20}}}},
    {"BottomKeepsBottomGap",
     100,
     50,
     {AnchorBottom},
     NoAspect,
     1,
     {10, 10, 20, 10},
     {{100, 100, {10, 50, 20, 20}}}},
    {"LeftKeepsLeft",
     100,
     50,
     {AnchorLeft},
     NoAspect,
     1,
     {10, 5, 20, 10},
     {{200, 50, {10, 5, 40, 10}}}},
    {"TopAndBottomKeepBothGaps",
     100,
     50,
     {AnchorTop, AnchorBottom},
     NoAspect,
     1,
     {10, 10, 20, 20},
     {{100, 80, {10, 10, 20, 50}}}},
    {"RightKeepsRightGap",
     100,
     50,
     {AnchorRight},
     NoAspect,
     1,
     {60, 5, 20, 10},
     {{200, 50, {140, 5, 40, 10}}}},
    {"LeftAndRightThenGapOfOne",
     100,
     50,
     {AnchorLeft, AnchorRight},
     NoAspect,
     1,
     {10, 5, 90, 10},
     {{200, 50, {10, 5, 189, 10}}, {300, 50, {10, 5, 289, 10}}}},
    {"TopAndBottomNonPositiveKeepsHeight",
     100,
     100,
     {AnchorTop, AnchorBottom},
     NoAspect,
     1,
     {10, 60, 20, 40},
     {{100, 50, {10, 60, 20, 39}}}},
    {"LeftAndRightNonPositiveKeepsWidth",
     100,
     100,
     {AnchorLeft, AnchorRight},
     NoAspect,
     1,
     {60, 10, 40, 20},
     {{50, 100, {60, 10, 39, 20}}}},
    {"TopAndBottomTallerThanPanelKeepsTop",
     100,
     100,
     {AnchorTop, AnchorBottom},
     NoAspect,
     1,
     {10, 10, 20, 30},
     {{100, 20, {10, 10, 20, 18}}}},
    {"LeftAndRightWiderThanPanelKeepsLeft",
     100,
     50,
     {AnchorLeft, AnchorRight},
     NoAspect,
     1,
     {10, 5, 30, 10},
     {{20, 50, {10, 5, 18, 10}}}},
    {"HeightBased", 100, 50, {}, HeightBased, 1, {10, 5, 40, 20}, {{100, 75, {10, 8, 60, 30}}}},
    {"WidthBased", 100, 50, {}, WidthBased, 1, {10, 5, 40, 20}, {{150, 50, {15, 5, 60, 30}}}},
    {"HeightBasedKeepsLeftFromRightGap",
     100,
     50,
     {AnchorRight},
     HeightBased,
     1,
     {60, 5, 20, 10},
     {{200, 50, {140, 5, 20, 10}}}},
    {"HeightBasedZeroHeightKeepsWidth",
     100,
     50,
     {AnchorTop, AnchorBottom},
     HeightBased,
     1,
     {10, 10, 20, 0},
     {{100, 80, {10, 10, 20, 30}}}},
    {"WidthBasedZeroWidthKeepsHeight",
     100,
     50,
     {AnchorLeft, AnchorRight},
     WidthBased,
     1,
     {10, 5, 0, 10},
     {{150, 50, {10, 5, 50, 10}}}},
    {"SaturatesAt16Bits",
     11,
     11,
     {},
     NoAspect,
     1,
     {-1000, -1000, 1000, 1000},
     {{32767, 32767, {-32768, -32768, 32767, 32767}}}},
    {"DriftsOverRepeatedResizes",
     100,
     50,
     {},
     NoAspect,
     1,
     {7, 5, 50, 10},
     {{25, 50, {2, 5, 12, 10}}, {100, 50, {8, 5, 48, 10}}}},
};

// The shared fixture has no GoogleTest base, so each suite adds the one it needs: TestWithParam
// here, Test for the single cases.
class ChildLayout : public KalvaneFixture, public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ChildLayout, FollowsPanelSize) {
    const LayoutCase& c = GetParam();
    TKalvane* k = CreatePanel(c.Width, c.Height);
    k->SetAnchors(c.Anchors);
    k->SetKeepAspect(c.Aspect);
    TControl* child = Create<TControl>(k, c.Child);
    Load(k);
    // Has to follow Load, because Loaded sets the minimum to 1 and would overwrite the case's
    // value.
    k->SetMinDimension(c.MinDimension);
    int resizes = 0;
    CountResizes(k, resizes);

    for (size_t i = 0; i < c.Steps.size(); ++i) {
        const LayoutStep& step = c.Steps[i];
        const int before = resizes;
        k->SetBounds(0, 0, step.Width, step.Height);
        EXPECT_EQ(BoxOf(child), step.Expected) << "after step " << i;
        EXPECT_EQ(resizes - before, step.Applied ? 1 : 0) << "OnResize after step " << i;
    }
}

// GoogleTest accepts only unique names made of letters, digits and underscores here, which limits
// what a case's Name may be.
INSTANTIATE_TEST_SUITE_P(Examples, ChildLayout, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.Name); });

class ChildLayoutOrder : public KalvaneFixture, public ::testing::Test {};

TEST_F(ChildLayoutOrder, VisitsNonWindowedFirstAndHiddenChildren) {
    BoundsLog log;
    TKalvane* k = CreatePanel(100, 50);
    // Created first on purpose: if children were visited in order of creation, this one would lead
    // the log.
    auto* windowed = Create<Recording<TPanel>>(k, {60, 5, 20, 10}, &log);
    auto* graphic = Create<Recording<TControl>>(k, {10, 5, 20, 10}, &log);
    auto* hidden = Create<Recording<TControl>>(k, {30, 5, 20, 10}, &log);
    hidden->SetVisible(false);
    Load(k);
    // Creating the controls already went through SetBounds and filled the log; only the layout's
    // own calls should remain.
    log.Clear();

    k->SetBounds(0, 0, 200, 100);

    const std::vector<const TControl*> order = {graphic, hidden, windowed};
    EXPECT_EQ(log.Controls, order);
    EXPECT_EQ(BoxOf(hidden), (Box{60, 10, 40, 20}));
    EXPECT_EQ(BoxOf(windowed), (Box{120, 10, 40, 20}));
}

TEST_F(ChildLayoutOrder, TestPassTouchesNoChildWhenALaterOneFails) {
    BoundsLog log;
    TKalvane* k = CreatePanel(100, 50);
    k->SetStretchFonts(true);
    auto* first = Create<Recording<TControl>>(k, {0, 5, 40, 10}, &log);
    auto* second = Create<Recording<TControl>>(k, {50, 5, 2, 10}, &log);
    Load(k);
    int resizes = 0;
    CountResizes(k, resizes);
    log.Clear();

    // The second child would be 1 wide; the height change would scale the font to 16.
    k->SetBounds(0, 0, 50, 100);
    // Comparing bounds alone would miss a child that was set to its old values. The empty log
    // shows that SetBounds was never called, not even on the first child, which would have fitted.
    EXPECT_TRUE(log.Controls.empty());
    EXPECT_EQ(BoxOf(first), (Box{0, 5, 40, 10}));
    EXPECT_EQ(k->Font().Size(), 8);
    EXPECT_EQ(resizes, 0);

    // Measured from the last laid-out size, 100 x 50, not from the refused one.
    k->SetBounds(0, 0, 200, 100);
    // From 100 x 50 the factor is 2 and 40 becomes 80. Had the refused width of 50 been recorded,
    // the factor would be 4.
    EXPECT_EQ(BoxOf(first), (Box{0, 10, 80, 20}));
    EXPECT_EQ(BoxOf(second), (Box{100, 10, 4, 20}));
    EXPECT_EQ(k->Font().Size(), 16);
    EXPECT_EQ(resizes, 1);
}

TEST_F(ChildLayoutOrder, ApplyPassStopsAtAChildThatStoppedFitting) {
    TKalvane* k = CreatePanel(100, 50);
    auto* first = Create<TControl>(k, {0, 5, 20, 10});
    auto* second = Create<TControl>(k, {30, 5, 20, 10});
    auto* third = Create<TControl>(k, {60, 5, 20, 10});
    Load(k);
    int resizes = 0;
    CountResizes(k, resizes);
    // Between the passes nothing changes, but inside the apply pass the first child's own
    // resize handling makes the second too narrow to pass.
    first->OnResize = [second](TObject*) { second->SetWidth(2); };

    k->SetBounds(0, 0, 50, 50);
    EXPECT_EQ(BoxOf(first), (Box{0, 5, 10, 10}));
    EXPECT_EQ(BoxOf(second), (Box{30, 5, 2, 10}));
    // The third child would have fitted, but the pass ends at the second one; the first keeps its
    // new bounds, as nothing is rolled back.
    EXPECT_EQ(BoxOf(third), (Box{60, 5, 20, 10}));
    EXPECT_EQ(resizes, 1);

    // The size was recorded all the same.
    first->OnResize = nullptr;
    // The factor is 100 / 50 = 2, which brings the first child from 10 back to 20. The handler is
    // removed beforehand so that it does not narrow the second child again.
    k->SetBounds(0, 0, 100, 50);
    EXPECT_EQ(BoxOf(first), (Box{0, 5, 20, 10}));
}

TEST_F(ChildLayoutOrder, NestedPanelLaysOutInsideTheApplyPass) {
    BoundsLog log;
    TKalvane* outer = CreatePanel(100, 50);
    auto* inner = Create<Recording<TKalvane>>(outer, {0, 0, 50, 25}, &log);
    // Only CreatePanel switches stretching on, and the inner panel is made with Create, so without
    // this line its child would stay put.
    inner->SetStretchControls(true);
    auto* grandchild = Create<Recording<TControl>>(inner, {10, 5, 20, 10}, &log);
    auto* sibling = Create<Recording<TPanel>>(outer, {60, 5, 20, 10}, &log);
    Load(outer);
    int outerResizes = 0, innerResizes = 0;
    CountResizes(outer, outerResizes);
    CountResizes(inner, innerResizes);
    log.Clear();

    outer->SetBounds(0, 0, 200, 100);

    // The inner panel lays out its own child within its SetBounds call, so the grandchild is
    // logged before the outer panel reaches the sibling.
    const std::vector<const TControl*> order = {inner, grandchild, sibling};
    EXPECT_EQ(log.Controls, order);
    EXPECT_EQ(BoxOf(inner), (Box{0, 0, 100, 50}));
    // Doubled exactly once: the outer panel scales only its direct children, and the inner one
    // scales this child from its own change, 50 x 25 to 100 x 50.
    EXPECT_EQ(BoxOf(grandchild), (Box{20, 10, 40, 20}));
    EXPECT_EQ(BoxOf(sibling), (Box{120, 10, 40, 20}));
    EXPECT_EQ(outerResizes, 1);
    EXPECT_EQ(innerResizes, 1);
}

} // namespace
} // namespace ombrix::testing
