// The frame rectangles that the step routines compute, tick by tick.

#include "OmbrixFixture.h"

namespace ombrix::testing {
namespace {

using vcl::TRect;

// Checks the rectangles a run reports after its ticks against sequences worked out by hand. A
// table row gives an effect, a picture size, a rate and the expected frames; the parameterised
// test loads a picture of that size, starts the effect and compares after each tick. The length of
// the frame list also fixes the length of the run, because Busy must hold before each listed tick
// and be false after the last. Two more tests compute the frames at rate 5 and check the rectangle
// before a first run.
struct FrameCase {
    const char* Label;
    TEffect Effect;
    int Width, Height, Rate;
    std::vector<TRect> Frames;   // FrameRect after each tick; Busy falls in the last
    // Indexed with the same tick number as Frames, so a list that is not empty needs as many
    // entries as Frames.
    std::vector<TRect> Curtains; // CurtainRect after each tick, when checked
};

// 10 x 4 at rate 50, one sequence per moving edge.
const std::vector<TRect> RightEdge = {{0, 0, 0, 4}, {0, 0, 5, 4}, {0, 0, 10, 4}, {0, 0, 10, 4}};
// Also serves the right stretch: there the frame is the part of the picture that is copied, so its
// left edge moves while the picture grows towards the right.
const std::vector<TRect> LeftEdge = {{10, 0, 10, 4}, {5, 0, 10, 4}, {0, 0, 10, 4}, {0, 0, 10, 4}};
const std::vector<TRect> TopEdge = {{0, 4, 10, 4}, {0, 2, 10, 4}, {0, 0, 10, 4}, {0, 0, 10, 4}};
// At rate 50 the edge stands at 0, 50 and 100 percent of 4, that is 0, 2 and 4; the fourth tick
// repeats the full frame and ends the run.
const std::vector<TRect> BottomEdge = {{0, 0, 10, 0}, {0, 0, 10, 2}, {0, 0, 10, 4}, {0, 0, 10, 4}};
// 200 x 100: the growing frames at 0, 30, 60 and 90 percent, then the whole picture.
const std::vector<TRect> Grow30 = {
    {100, 50, 100, 50}, {70, 35, 130, 65}, {40, 20, 160, 80}, {10, 5, 190, 95}, {0, 0, 200, 100}};
// The shrinking frames at 100, 70, 40 and 10 percent, then the last one collapsed.
const std::vector<TRect> Shrink30 = {
    {0, 0, 200, 100}, {30, 15, 170, 85}, {60, 30, 140, 70}, {90, 45, 110, 55}, {90, 45, 90, 45}};
const std::vector<TRect> Grow100 = {{100, 50, 100, 50}, {0, 0, 200, 100}, {0, 0, 200, 100}};
// The second frame is already the 0 percent one, so collapsing it to its top left corner in the
// closing tick changes nothing.
const std::vector<TRect> Shrink100 = {{0, 0, 200, 100}, {100, 50, 100, 50}, {100, 50, 100, 50}};

// Ten percent of 1000 is 100, so the right edge takes the eleven values 0, 100 and so on up to
// 1000.
std::vector<TRect> WipeRight1000() {
    std::vector<TRect> frames;
    for (int edge = 0; edge <= 1000; edge += 100)
        frames.push_back(TRect(0, 0, edge, 800));
    // The closing tick shows the whole picture once more, which makes twelve ticks in all.
    frames.push_back(TRect(0, 0, 1000, 800));
    return frames;
}

// Odd sizes pin down the integer division. At 50 percent a width of 101 gives 50, centred from
// (101 - 50) / 2 = 25 to 75. Side curtains take half of that, 25 columns on each side, and at 100
// percent 50 on each side, so column 50 stays open until the closing tick widens the frame to 101.
const FrameCase Cases[] = {
    {"rate 30 grows", TEffect::ViewExplode, 200, 100, 30, Grow30, {}},
    {"rate 30 zooms in", TEffect::ViewZoomIn, 200, 100, 30, Grow30, {}},
    {"rate 30 zooms out", TEffect::ViewZoomOut, 200, 100, 30, Grow30, {}},
    {"rate 30 implodes", TEffect::HideImplode, 200, 100, 30, Shrink30, {}},
    {"rate 30 hides zooming in", TEffect::HideZoomIn, 200, 100, 30, Shrink30, {}},
    {"rate 30 hides zooming out", TEffect::HideZoomOut, 200, 100, 30, Shrink30, {}},
    {"rate 100 grows", TEffect::ViewExplode, 200, 100, 100, Grow100, {}},
    {"rate 100 shrinks", TEffect::HideZoomIn, 200, 100, 100, Shrink100, {}},
    {"101 wide at 50 percent",
     TEffect::ViewZoomIn,
     101,
     10,
     50,
     {{50, 5, 50, 5}, {25, 2, 75, 7}, {0, 0, 101, 10}, {0, 0, 101, 10}},
     {}},
    {"side curtains 101 wide",
     TEffect::SideCurtainRoll,
     101,
     10,
     50,
     {{0, 0, 0, 10}, {0, 0, 25, 10}, {0, 0, 50, 10}, {0, 0, 101, 10}},
     {{101, 0, 101, 10}, {76, 0, 101, 10}, {51, 0, 101, 10}, {51, 0, 101, 10}}},
    {"vertical curtains 5 high",
     TEffect::VertCurtainRoll,
     10,
     5,
     50,
     {{0, 0, 10, 0}, {0, 0, 10, 1}, {0, 0, 10, 2}, {0, 0, 10, 5}},
     {{0, 5, 10, 5}, {0, 4, 10, 5}, {0, 3, 10, 5}, {0, 3, 10, 5}}},
    {"1000 x 800 at rate 10", TEffect::WipeRightRoll, 1000, 800, 10, WipeRight1000(), {}},
    {"right roll", TEffect::WipeRightRoll, 10, 4, 50, RightEdge, {}},
    {"right slide", TEffect::WipeRightSlide, 10, 4, 50, RightEdge, {}},
    {"right stretch", TEffect::WipeRightStretch, 10, 4, 50, LeftEdge, {}},
    {"left roll", TEffect::WipeLeftRoll, 10, 4, 50, LeftEdge, {}},
    {"left slide", TEffect::WipeLeftSlide, 10, 4, 50, LeftEdge, {}},
    {"left stretch", TEffect::WipeLeftStretch, 10, 4, 50, RightEdge, {}},
    {"up roll", TEffect::WipeUpRoll, 10, 4, 50, TopEdge, {}},
    {"up slide", TEffect::WipeUpSlide, 10, 4, 50, TopEdge, {}},
    {"up stretch", TEffect::WipeUpStretch, 10, 4, 50, BottomEdge, {}},
    {"down roll", TEffect::WipeDownRoll, 10, 4, 50, BottomEdge, {}},
    {"down slide", TEffect::WipeDownSlide, 10, 4, 50, BottomEdge, {}},
    {"down stretch", TEffect::WipeDownStretch, 10, 4, 50, TopEdge, {}},
    {"none", TEffect::None, 10, 4, 50, {{0, 0, 10, 4}}, {}},
};

// GoogleTest finds this overload by argument type and prints the label in failures instead of the
// raw bytes of the struct.
void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.Label;
}

// OmbrixFixture is already a test class, so the parameter comes from the bare interface;
// TestWithParam would bring in a second Test base.
class OmbrixFrames : public OmbrixFixture, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(OmbrixFrames, FollowTheStepRoutine) {
    const FrameCase& c = GetParam();
    Load(c.Width, c.Height);
    Start(c.Effect, c.Rate);
    for (size_t k = 0; k < c.Frames.size(); ++k) {
        // Stops the test here, since a run that has ended gives no further tick to compare.
        ASSERT_TRUE(ombrix->Busy()) << "ended before tick " << k + 1;
        TickOnce();
        EXPECT_EQ(ombrix->FrameRect(), c.Frames[k]) << "tick " << k + 1;
        if (!c.Curtains.empty()) {
            EXPECT_EQ(ombrix->CurtainRect(), c.Curtains[k]) << "tick " << k + 1;
        }
    }
    EXPECT_FALSE(ombrix->Busy());
}

INSTANTIATE_TEST_SUITE_P(Examples, OmbrixFrames, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<FrameCase>& info) {
                             std::string name = info.param.Label;
                             // GoogleTest rejects names with spaces or punctuation, so "rate 30
                             // grows" becomes rate_30_grows. Names must also be unique, so two
                             // labels may not differ in punctuation alone.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST_F(OmbrixFixture, RateFiveOnTwoHundredByOneHundredGrowsByFivePercent) {
    Load(200, 100);
    Start(TEffect::ViewExplode, 5);
    TickOnce();
    EXPECT_EQ(ombrix->FrameRect(), TRect(100, 50, 100, 50)) << "the 0 percent frame is empty";
    TickOnce();
    EXPECT_EQ(ombrix->FrameRect(), TRect(95, 47, 105, 52)); // w 10, h 5: the odd row below
    // Nineteen ticks follow the two above. At 15 percent w is 30 and h is 15, so the frame runs
    // from 85 to 115 across and, with 85 / 2 cut to 42, from 42 to 57 down.
    for (int p = 10; p <= 100; p += 5) {
        TickOnce();
        const int w = p * 2, h = p;
        EXPECT_EQ(ombrix->FrameRect(),
                  TRect((200 - w) / 2, (100 - h) / 2, (200 - w) / 2 + w, (100 - h) / 2 + h))
            << p << " percent";
        EXPECT_TRUE(ombrix->Busy());
    }
    EXPECT_EQ(ombrix->FrameRect(), TRect(0, 0, 200, 100));
    TickOnce();
    EXPECT_EQ(ombrix->FrameRect(), TRect(0, 0, 200, 100));
    EXPECT_FALSE(ombrix->Busy()) << "Busy must fall in the 22nd tick";
    EXPECT_EQ(ticks, 22);
}

// Before a first run the empty rectangle lies at the component's position on its parent, whereas
// the frames of a run count from the component's own corner.
TEST_F(OmbrixFixture, LoadedLeavesAnEmptyFrameAtTheComponentsCorner) {
    EXPECT_EQ(ombrix->FrameRect(), TRect(OmbrixX, OmbrixY, OmbrixX, OmbrixY));
}

} // namespace
} // namespace ombrix::testing
