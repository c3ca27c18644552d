#include "vcl/controls/ScrollBar.h"
#include "support/HeadlessApp.h"
#include "support/ThrowsWithText.h"
#include "vcl/core/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <initializer_list>
#include <string>

using ombrix::testing::ThrowsWithText;

using namespace vcl;

namespace {

constexpr TPixel Black = 0x000000, Silver = 0xC0C0C0, White = 0xFFFFFF;

// A horizontal bar like the delay scroller: 121 x 16 at (10, 10), range 0..100, LargeChange
// 10. Its arrows are 16 pixels; the square thumb moves over 75 pixels from x = 15, so at
// position 5 it covers bar x = 19..34.
struct ScrollBarFixture : ::testing::Test {
    // Members are initialised in this order: the form needs env, and the bar needs the form.
    ombrix::testing::HeadlessApp env;
    TForm* form = env.ShownForm(200, 60);
    TScrollBar* bar = new TScrollBar(form);
    int changes = 0;

    ScrollBarFixture() {
        bar->SetParent(form);
        bar->SetBounds(10, 10, 121, 16);
        bar->SetLargeChange(10);
        bar->SetPosition(5);
        bar->OnChange = [this](TObject*) { ++changes; };
        Pump();
    }
    int Window() const { return form->WindowId(); }
    void Pump() { env.App->ProcessMessages(); }
    // Bar coordinates to the form's.
    void Click(int x, int y) {
        env.Screen->Click(Window(), 10 + x, 10 + y);
        Pump();
    }
    void Down(int x, int y) {
        env.Screen->MouseDown(Window(), 10 + x, 10 + y);
        Pump();
    }
    void Move(int x, int y) {
        env.Screen->MouseMove(Window(), 10 + x, 10 + y);
        Pump();
    }
    void Up(int x, int y) {
        env.Screen->MouseUp(Window(), 10 + x, 10 + y);
        Pump();
    }
    // Presses the left button at the path's first point, moves through the others and lets go
    // at the last.
    void Drag(std::initializer_list<TPoint> path) {
        Down(path.begin()->X, path.begin()->Y);
        for (const TPoint* p = path.begin() + 1; p != path.end(); ++p)
            Move(p->X, p->Y);
        Up(path.end()[-1].X, path.end()[-1].Y);
    }
    // Turns the wheel over the bar by delta, count times, then handles it all.
    void Wheel(int delta, int count = 1) {
        for (int i = 0; i < count; ++i)
            env.Screen->Wheel(Window(), 60, 18, delta);
        Pump();
    }
    void Key(uint16_t key) {
        bar->SetFocus();
        env.Screen->Key(Window(), key);
        Pump();
    }
    // Holds the left button at (x, y) for the given virtual time, then lets go.
    void Hold(int x, int y, TMicros micros) {
        const TMicros start = env.Screen->Now();
        env.Screen->MouseDown(Window(), 10 + x, 10 + y);
        env.Screen->At(start + micros,
                       [this, x, y] { env.Screen->MouseUp(Window(), 10 + x, 10 + y); });
        while (env.Screen->Now() < start + micros + 50000)
            Pump();
    }
    void Wait(TMicros micros) {
        const TMicros end = env.Screen->Now() + micros;
        while (env.Screen->Now() < end)
            Pump();
    }
    TPixel At(int x, int y) const { return env.Pixel(form, 10 + x, 10 + y); }
};

// One row of the input table: the position set beforehand, the input to play, then the expected
// position and the expected number of OnChange calls.
struct InputCase {
    const char* name;
    int start;
    std::function<void(ScrollBarFixture&)> input;
    int position;
    int changes;
};

const InputCase InputCases[] = {
    {"left arrow", 5, [](auto& f) { f.Click(5, 8); }, 4, 1},
    {"right arrow", 5, [](auto& f) { f.Click(115, 8); }, 6, 1},
    {"left arrow at Min", 0, [](auto& f) { f.Click(5, 8); }, 0, 0},
    {"right arrow at Max", 100, [](auto& f) { f.Click(115, 8); }, 100, 0},
    {"track left of the thumb", 5, [](auto& f) { f.Click(17, 8); }, 0, 1},
    {"track right of the thumb", 5, [](auto& f) { f.Click(80, 8); }, 15, 1},
    {"click on the thumb", 5, [](auto& f) { f.Click(26, 8); }, 5, 0},
    // Grabbed 7 pixels into the thumb; thumb start 45 is 30 of 75 pixels along: 40.
    {"drag the thumb", 5,
     [](auto& f) {
         f.Drag({{26, 8}, {52, 8}});
     },
     40, 1},
    {"drag the thumb in steps", 5,
     [](auto& f) {
         f.Drag({{26, 8}, {37, 8}, {52, 8}});
     },
     40, 2},
    {"drag the thumb to the end", 5,
     [](auto& f) {
         f.Drag({{26, 8}, {97, 8}});
     },
     100, 1},
    {"drag past the end", 5,
     [](auto& f) {
         f.Drag({{26, 8}, {400, 30}});
     },
     100, 1},
    {"drag before the start", 50,
     [](auto& f) {
         f.Drag({{60, 8}, {-300, 8}});
     },
     0, 1},
    {"key Left", 5, [](auto& f) { f.Key(VK_LEFT); }, 4, 1},
    {"key Up", 5, [](auto& f) { f.Key(VK_UP); }, 4, 1},
    {"key Right", 5, [](auto& f) { f.Key(VK_RIGHT); }, 6, 1},
    {"key Down", 5, [](auto& f) { f.Key(VK_DOWN); }, 6, 1},
    {"key Page Up", 5, [](auto& f) { f.Key(VK_PRIOR); }, 0, 1},
    {"key Page Down", 5, [](auto& f) { f.Key(VK_NEXT); }, 15, 1},
    {"key Home", 5, [](auto& f) { f.Key(VK_HOME); }, 0, 1},
    {"key Home at Min", 0, [](auto& f) { f.Key(VK_HOME); }, 0, 0},
    {"key End", 5, [](auto& f) { f.Key(VK_END); }, 100, 1},
    {"key End at Max", 100, [](auto& f) { f.Key(VK_END); }, 100, 0},
    {"wheel away", 5, [](auto& f) { f.Wheel(120); }, 4, 1},
    {"wheel towards, two notches", 5, [](auto& f) { f.Wheel(-240); }, 7, 1},
    {"two half notches", 5, [](auto& f) { f.Wheel(-60, 2); }, 6, 1},
    {"huge wheel deltas", 5, [](auto& f) { f.Wheel(-2147483000, 3); }, 100, 1},
    // One step at once, then repeats at 400, 500, ..., 1000 ms (released just after).
    {"hold right arrow for 1 s", 5, [](auto& f) { f.Hold(115, 8, 1010000); }, 13, 8},
    {"hold left arrow until Min", 5, [](auto& f) { f.Hold(5, 8, 1010000); }, 0, 5},
    {"hold track right for 1 s", 5, [](auto& f) { f.Hold(100, 8, 1010000); }, 85, 8},
    {"release before the first repeat", 5, [](auto& f) { f.Hold(115, 8, 390000); }, 6, 1},
    // At 95 the thumb (bar x 86..101) lies under the pointer: paging stops there.
    {"hold track right for 2 s", 5, [](auto& f) { f.Hold(100, 8, 2000000); }, 95, 9},
    {"hold, then leave the arrow", 5,
     [](auto& f) {
         f.Down(115, 8);
         f.Move(115, 40); // off the arrow before the first repeat
         f.Wait(1000000);
         f.Up(115, 40);
     },
     6, 1},
};

// Built on the fixture, so each case starts with its own application, form and bar.
class ScrollBarInput : public ScrollBarFixture, public ::testing::WithParamInterface<InputCase> {};

TEST_P(ScrollBarInput, GivesPositionAndChangeCount) {
    const InputCase& c = GetParam();
    bar->SetPosition(c.start);
    // Reset after SetPosition, because a start other than 5 already fires OnChange.
    changes = 0;
    c.input(*this);
    EXPECT_EQ(bar->Position(), c.position);
    EXPECT_EQ(changes, c.changes);
    EXPECT_EQ(env.App->LiveTimerCount(), 0) << "the repeat timer stops with the button";
}

// GoogleTest allows letters, digits and underscores in parameter names, so "key End at Max"
// becomes key_End_at_Max. Names must also stay distinct after this replacement.
INSTANTIATE_TEST_SUITE_P(Inputs, ScrollBarInput, ::testing::ValuesIn(InputCases),
                         [](const auto& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST_F(ScrollBarFixture, DisabledBarTakesNoInput) {
    // Focused while still enabled, so that the key press below is aimed at the bar. The Key helper
    // is avoided because it would set the focus again.
    bar->SetFocus();
    bar->SetEnabled(false);
    changes = 0;
    Click(5, 8);
    Click(80, 8);
    env.Screen->Key(Window(), VK_END);
    env.Screen->Wheel(Window(), 60, 18, -120);
    Hold(115, 8, 1000000);
    Pump();
    EXPECT_EQ(bar->Position(), 5);
    EXPECT_EQ(changes, 0);
}

TEST_F(ScrollBarFixture, PositionIsClampedAndOnChangeFiresOnlyOnChange) {
    struct Case {
        // The cases share one bar and build on each other: setting 0 counts no change because -20
        // was already clamped to 0. Reordering them changes the expected counts.
        int set, position, changes;
    } cases[] = {{5, 5, 0}, {-20, 0, 1}, {0, 0, 0}, {250, 100, 1}, {100, 100, 0}, {42, 42, 1}};
    for (const Case& c : cases) {
        changes = 0;
        bar->SetPosition(c.set);
        EXPECT_EQ(bar->Position(), c.position) << c.set;
        EXPECT_EQ(changes, c.changes) << c.set;
    }
}

TEST_F(ScrollBarFixture, SetParamsChangesOnceAndRejectsAnInvertedRange) {
    changes = 0;
    // Position, Min and Max in one call: 30 is clamped to the new Max of 20, and the move from 5
    // is reported once.
    bar->SetParams(30, 10, 20);
    EXPECT_EQ(bar->Position(), 20);
    EXPECT_EQ(bar->Min(), 10);
    EXPECT_EQ(bar->Max(), 20);
    EXPECT_EQ(changes, 1);
    bar->SetMax(15); // the position follows the shrinking range
    EXPECT_EQ(bar->Position(), 15);
    EXPECT_EQ(changes, 2);
    // 16 would lie above the Max of 15; the rejected call must leave both limits as they were.
    ASSERT_TRUE(ThrowsWithText<EInvalidOperation>([&] { bar->SetMin(16); },
                                                  "Scroll bar property out of range"));
    EXPECT_EQ(bar->Min(), 10);
    EXPECT_EQ(bar->Max(), 15);
}

TEST(ScrollBar, LoadingChecksTheRangeOnlyOnceLoaded) {
    ombrix::testing::HeadlessApp env;
    TForm* form = env.ShownForm(200, 60);
    auto* bar = new TScrollBar(form);
    // Between BeginLoading and Loaded the properties may pass through invalid combinations.
    // Clamping at once would cut 150 to the default Max of 100 before the real Max arrives.
    bar->BeginLoading();
    bar->SetPosition(150); // before Max, as a description may list it
    bar->SetMax(200);
    bar->SetMin(100);
    bar->Loaded();
    EXPECT_EQ(bar->Position(), 150);

    auto* bad = new TScrollBar(form);
    bad->BeginLoading();
    // Below the default Min of 0, but accepted until Loaded checks the finished range.
    bad->SetMax(-5);
    EXPECT_THROW(bad->Loaded(), EInvalidOperation);
}

TEST(ScrollBar, DefaultsAndTurningVertical) {
    ombrix::testing::HeadlessApp env;
    TForm* form = env.ShownForm(200, 200);
    auto* bar = new TScrollBar(form);
    EXPECT_EQ(bar->Kind(), sbHorizontal);
    EXPECT_EQ(bar->Width(), 121);
    EXPECT_EQ(bar->Height(), 16);
    EXPECT_EQ(bar->Min(), 0);
    EXPECT_EQ(bar->Max(), 100);
    EXPECT_EQ(bar->Position(), 0);
    EXPECT_EQ(bar->SmallChange(), 1);
    EXPECT_EQ(bar->LargeChange(), 1);
    EXPECT_TRUE(bar->TabStop());
    // Turning the bar exchanges its width and height.
    bar->SetKind(sbVertical);
    EXPECT_EQ(bar->Width(), 16);
    EXPECT_EQ(bar->Height(), 121);
}

TEST(ScrollBar, VerticalBarScrollsDownwards) {
    ombrix::testing::HeadlessApp env;
    TForm* form = env.ShownForm(100, 200);
    auto* bar = new TScrollBar(form);
    bar->SetParent(form);
    // Comes before SetBounds, because turning the bar also changes its size.
    bar->SetKind(sbVertical);
    bar->SetBounds(10, 10, 16, 121);
    bar->SetLargeChange(10);
    bar->SetPosition(50);
    env.App->ProcessMessages();
    // Each click starts from the position the previous one left: 50, up arrow 49, down arrow 50, a
    // page up to 40, a page down to 50.
    struct Case {
        int y, position;
    } cases[] = {{5, 49}, {115, 50}, {17, 40}, {90, 50}};
    for (const Case& c : cases) {
        env.Screen->Click(form->WindowId(), 18, 10 + c.y);
        env.App->ProcessMessages();
        EXPECT_EQ(bar->Position(), c.position) << "click at y " << c.y;
    }
}

TEST_F(ScrollBarFixture, DrawsArrowsTrackAndThumb) {
    EXPECT_EQ(At(0, 0), Black) << "outline";
    EXPECT_EQ(At(1, 1), White) << "raised arrow button";
    EXPECT_EQ(At(8, 8), Black) << "left arrow's triangle";
    EXPECT_EQ(At(3, 8), Silver) << "arrow face beside the triangle";
    EXPECT_EQ(At(112, 8), Black) << "right arrow's triangle";
    EXPECT_EQ(At(60, 8), Silver) << "track";
    EXPECT_EQ(At(60, 0), Black) << "track frame";
    EXPECT_EQ(At(19, 8), Black) << "thumb frame";
    EXPECT_EQ(At(20, 8), White) << "raised thumb";
    // At Max the thumb starts at 15 + 75 = 90, so its old place shows bare track again.
    bar->SetPosition(100);
    Pump();
    EXPECT_EQ(At(20, 8), Silver) << "the thumb left";
    EXPECT_EQ(At(90, 8), Black) << "the thumb's frame at the end";
}

// The thumb shows, and drags, whenever it fits between the arrows: square while the track is
// twice as long, else half the track (a bar stretched with its panel, as in a maximised
// window); too short a track shows none.
TEST(ScrollBar, ThumbShowsAndDragsWheneverItFitsBesideTheArrows) {
    struct Case {
        int Width, Height;
        int Thumb; // its length along the bar; 0: none
    };
    // The shortened lengths count one pixel of each arrow as track: for 430 x 146 that is 430 -
    // 292 + 2 = 140, half of which is 70. The same sum gives 3 for 36 x 16 and 4 for 46 x 20,
    // where no thumb is expected.
    const Case cases[] = {
        {121, 16, 16}, {430, 146, 70}, {300, 120, 31}, {100, 40, 11},
        {40, 16, 5},   {36, 16, 0},    {46, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height);
        ombrix::testing::HeadlessApp env;
        TForm* form = env.ShownForm(500, 200);
        auto* bar = new TScrollBar(form);
        bar->SetParent(form);
        bar->SetBounds(0, 0, c.Width, c.Height);
        env.App->ProcessMessages();
        // Arrows are as long as the bar is high, but at most half its width.
        const int arrow = std::min(c.Height, c.Width / 2), y = c.Height / 2;
        // At position 0 the thumb's frame lies on the left arrow's inner frame line.
        const int start = arrow - 1;
        EXPECT_EQ(env.Pixel(form, start + 1, y), c.Thumb > 0 ? White : Silver) << "raised edge";
        if (c.Thumb == 0) continue;
        EXPECT_EQ(env.Pixel(form, start + c.Thumb - 1, y), Black) << "far frame";
        EXPECT_EQ(env.Pixel(form, start + c.Thumb, y), Silver) << "track after the thumb";
        // Grabs the thumb near its middle and drags it past the right end, which must give the
        // default Max whatever the thumb's length.
        env.Screen->MouseDown(form->WindowId(), start + c.Thumb / 2, y);
        env.App->ProcessMessages();
        env.Screen->MouseMove(form->WindowId(), c.Width, y);
        env.Screen->MouseUp(form->WindowId(), c.Width, y);
        env.App->ProcessMessages();
        EXPECT_EQ(bar->Position(), 100);
    }
}

// Compares one pixel row inside the thumb before and after focusing. A single differing pixel is
// enough, so the exact look of the focus mark stays open.
TEST_F(ScrollBarFixture, FocusShowsOnTheThumb) {
    std::vector<TPixel> before;
    for (int x = 20; x < 34; ++x)
        before.push_back(At(x, 2));
    bar->SetFocus();
    Pump();
    int differing = 0;
    for (int x = 20; x < 34; ++x)
        differing += At(x, 2) != before[x - 20];
    EXPECT_GT(differing, 0);
}

TEST_F(ScrollBarFixture, HeldArrowLooksPressed) {
    // The left arrow's highlight serves as the reference. The right arrow starts at 121 - 16 =
    // 105, so its matching pixel is x = 106.
    const TPixel up = At(1, 1);
    Down(115, 8);
    EXPECT_NE(At(106, 1), White) << "pressed arrow has no highlight";
    Up(115, 8);
    EXPECT_EQ(At(106, 1), up);
}

} // namespace
