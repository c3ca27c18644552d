/*
 * Supplies expected rectangles as plain data, so that a test loops over a row instead of spelling
 * out its own numbers. StepFrameCases builds the named edge sequences first, then the rows that
 * copy them, and returns a reference to that one table. PrintTo and FrameCaseName turn a row's
 * label into GoogleTest's failure output and test names. Rectangles read left, top, right, bottom,
 * the last two just past the final pixel.
 */
#pragma once
// The rectangles of every step routine, frame by frame: one table that the step model and
// TOmbrix, tick by tick, are both checked against.

#include "transitions/Effect.h"
#include "transitions/Rect.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace ombrix::transitions::testing {

// Frames needs 100 div Rate + 2 entries, or one for None: rate 30 gives 3 + 2 = 5. A filled
// Curtains must be as long as Frames, because the step model's test reads both with one index; an
// empty one skips the curtain check.
struct FrameCase {
    const char* Label;
    TEffect Effect;
    int Width, Height, Rate;
    std::vector<TRect> Frames;   // FrameRect after each frame (tick); the last ends the transition
    std::vector<TRect> Curtains; // CurtainRect after each frame, when checked
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in FrameCase's namespace;
// without it a failing row would be printed as raw bytes.
inline void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.Label;
}

// The label with every character that a test name may not hold as '_'.
inline std::string FrameCaseName(const ::testing::TestParamInfo<FrameCase>& info) {
    // Labels must stay distinct after the replacement, since GoogleTest refuses duplicate names in
    // a suite: "1 x 1 at rate 50" becomes 1_x_1_at_rate_50. The cast matters because isalnum is
    // undefined for a negative char.
    std::string name = info.param.Label;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

inline const std::vector<FrameCase>& StepFrameCases() {
    // 10 x 4 at rate 50, one sequence per moving edge.
    static const std::vector<TRect> RightEdge = {
        {0, 0, 0, 4}, {0, 0, 5, 4}, {0, 0, 10, 4}, {0, 0, 10, 4}};
    // The right side stays put while the left one moves from 10 to 0. The roll and slide to the
    // left use it, and so does the stretch to the right.
    static const std::vector<TRect> LeftEdge = {
        {10, 0, 10, 4}, {5, 0, 10, 4}, {0, 0, 10, 4}, {0, 0, 10, 4}};
    static const std::vector<TRect> TopEdge = {
        {0, 4, 10, 4}, {0, 2, 10, 4}, {0, 0, 10, 4}, {0, 0, 10, 4}};
    static const std::vector<TRect> BottomEdge = {
        {0, 0, 10, 0}, {0, 0, 10, 2}, {0, 0, 10, 4}, {0, 0, 10, 4}};
    // 200 x 100: the growing frames at 0, 30, 60 and 90 percent, then the whole picture; the
    // shrinking ones at 100, 70, 40 and 10, then the last collapsed.
    static const std::vector<TRect> Grow30 = {{100, 50, 100, 50},
                                              {70, 35, 130, 65},
                                              {40, 20, 160, 80},
                                              {10, 5, 190, 95},
                                              {0, 0, 200, 100}};
    // The last frame collapses onto the top left corner of the frame before it, {90, 45}, not onto
    // the centre at {100, 50}.
    static const std::vector<TRect> Shrink30 = {{0, 0, 200, 100},
                                                {30, 15, 170, 85},
                                                {60, 30, 140, 70},
                                                {90, 45, 110, 55},
                                                {90, 45, 90, 45}};
    static const std::vector<TRect> Grow100 = {
        {100, 50, 100, 50}, {0, 0, 200, 100}, {0, 0, 200, 100}};
    static const std::vector<TRect> Shrink100 = {
        {0, 0, 200, 100}, {100, 50, 100, 50}, {100, 50, 100, 50}};
    // 1000 x 800 at rate 10: the edge a tenth of the width further each frame.
    static const std::vector<TRect> WipeRight1000 = [] {
        // Eleven edges from 0 to 1000 and one repeat of the full width make the 100 div 10 + 2 =
        // 12 frames.
        std::vector<TRect> frames;
        for (int edge = 0; edge <= 1000; edge += 100)
            frames.push_back(TRect{0, 0, edge, 800});
        frames.push_back(TRect{0, 0, 1000, 800});
        return frames;
    }();

    // The odd sizes pin down the rounding. With 101 columns a side curtain covers at most 101 div
    // 2 = 50, so column 50 stays open between 0..50 and 51..101 until the final frame takes the
    // full width; with 5 rows, row 2 does the same.
    static const std::vector<FrameCase> cases = {
        {"rate 30 grows", TEffect::ViewExplode, 200, 100, 30, Grow30, {}},
        {"rate 30 zooms in", TEffect::ViewZoomIn, 200, 100, 30, Grow30, {}},
        {"rate 30 zooms out", TEffect::ViewZoomOut, 200, 100, 30, Grow30, {}},
        {"rate 30 implodes", TEffect::HideImplode, 200, 100, 30, Shrink30, {}},
        {"rate 30 hides zooming in", TEffect::HideZoomIn, 200, 100, 30, Shrink30, {}},
        {"rate 30 hides zooming out", TEffect::HideZoomOut, 200, 100, 30, Shrink30, {}},
        {"rate 100 grows", TEffect::ViewExplode, 200, 100, 100, Grow100, {}},
        {"rate 100 zooms in", TEffect::ViewZoomIn, 200, 100, 100, Grow100, {}},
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
        {"1 x 1 at rate 50",
         TEffect::ViewExplode,
         1,
         1,
         50,
         {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 1, 1}, {0, 0, 1, 1}},
         {}},
        {"1000 x 800 at rate 10", TEffect::WipeRightRoll, 1000, 800, 10, WipeRight1000, {}},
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
    return cases;
}

} // namespace ombrix::transitions::testing
