/*
 * Tests a TMemo through simulated keys, typed text, wheel and mouse, then the TStrings class that
 * holds its lines. The fixture builds a focused read-only memo with 30 lines beside an OK button;
 * its helpers send one input and pump the queue, so results can be read straight after. Two tables
 * drive scrolling and editing, and each row runs in a fixture of its own. Expected scroll
 * positions are derived from the visible line count, because that depends on the font.
 */
#include "vcl/controls/Memo.h"
#include "support/HeadlessApp.h"
#include "support/ThrowsWithText.h"
#include "vcl/controls/BitBtn.h"
#include "vcl/controls/ScrollBar.h"
#include "vcl/core/Exceptions.h"
#include "vcl/graphics/FontFace.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

using ombrix::testing::ThrowsWithText;

using namespace vcl;
using ombrix::testing::Place;

namespace {

constexpr TPixel White = 0xFFFFFF, Black = 0x000000, Shadow = 0x808080, Face = 0xC0C0C0;

// The About box's memo: 290 x 127 at (4, 4), read-only, a vertical bar, tabs kept; 30 lines.
struct MemoFixture : ::testing::Test {
    // Initialised in this order because each control needs the form and the form needs env.
    ombrix::testing::HeadlessApp env;
    TForm* form = env.ShownForm(298, 160);
    TMemo* memo = Place(new TMemo(form), form, 4, 4, 290, 127);
    TBitBtn* ok = Place(new TBitBtn(form), form, 100, 134, 77, 24);
    int okClicks = 0;

    MemoFixture() {
        memo->Font().SetName("Arial");
        memo->Font().SetHeight(-11);
        memo->Font().SetStyle(fsBold);
        memo->SetReadOnly(true);
        memo->SetScrollBars(ssVertical);
        memo->SetWantTabs(true);
        for (int i = 0; i < 30; ++i)
            memo->Lines().Add("Line " + std::to_string(i));
        // This kind makes the button the form's default, which is what lets Enter reach it once
        // the memo gives up the key.
        ok->SetKind(bkOK);
        ok->OnClick = [this](TObject*) { ++okClicks; };
        // Done last, so that keys sent to the window go to the memo and not to the button.
        memo->SetFocus();
        Pump();
    }
    int Window() const { return form->WindowId(); }
    void Pump() { env.App->ProcessMessages(); }
    void Key(uint16_t key, uint16_t shift = 0) {
        env.Screen->Key(Window(), key, shift);
        Pump();
    }
    void Type(const std::string& text) {
        env.Screen->Type(Window(), text);
        Pump();
    }
    void Wheel(int delta) {
        // The point (100, 50) lies over the memo's text. A negative delta scrolls towards the end
        // of the lines.
        env.Screen->Wheel(Window(), 100, 50, delta);
        Pump();
    }
    // Memo coordinates (its outer corner) to the form's.
    void Click(int x, int y) {
        env.Screen->Click(Window(), 4 + x, 4 + y);
        Pump();
    }
    int Visible() { return memo->VisibleLineCount(); }
    // The largest top line for the 30 lines of the fixture; with 10 visible it is 20. A test that
    // changes the number of lines has to work out its own limit.
    int MaxTop() { return 30 - Visible(); }
};

// Rows hold functions that take the fixture as an argument, because the table is built before any
// fixture exists. The expected line is a function too, since the visible count is known only once
// the memo has its font.
struct ScrollCase {
    const char* name;
    std::function<void(MemoFixture&)> input;
    // The top line expected, from the visible line count and the largest top line.
    std::function<int(int visible, int maxTop)> top;
};

// A full notch is 120 and moves three lines, so -240 gives 6, and larger moves stop at the first
// or the largest top line.
const ScrollCase ScrollCases[] = {
    {"wheel towards the user", [](auto& f) { f.Wheel(-120); }, [](int, int) { return 3; }},
    {"wheel two notches", [](auto& f) { f.Wheel(-240); }, [](int, int) { return 6; }},
    {"wheel half notches",
     [](auto& f) {
         // Two half notches have to add up to one full notch, three lines. Rounding each half down
         // to one line would end at 2.
         f.Wheel(-60);
         f.Wheel(-60);
     },
     [](int, int) { return 3; }},
    {"wheel back up",
     [](auto& f) {
         f.Wheel(-240);
         f.Wheel(120);
     },
     [](int, int) { return 3; }},
    {"wheel up at the top", [](auto& f) { f.Wheel(120); }, [](int, int) { return 0; }},
    {"wheel far down", [](auto& f) { f.Wheel(-12000); }, [](int, int m) { return m; }},
    {"wheel over the scroll bar",
     [](auto& f) {
         // The bar covers x 276 to 291 on the form, so 280 is over it and not over the text. The
         // wheel must scroll just the same.
         f.env.Screen->Wheel(f.Window(), 280, 50, -120);
         f.Pump();
     },
     [](int, int) { return 3; }},
    {"Down within the page", [](auto& f) { f.Key(VK_DOWN); }, [](int, int) { return 0; }},
    {"Down past the page",
     [](auto& f) {
         for (int i = 0; i < f.Visible(); ++i)
             f.Key(VK_DOWN);
     },
     [](int, int) { return 1; }},
    {"Page Down", [](auto& f) { f.Key(VK_NEXT); }, [](int v, int) { return v; }},
    {"Page Down twice",
     [](auto& f) {
         // The second page may run past the end. With 9 lines visible the result is 18, below the
         // limit of 21; with 12 it is cut from 24 to 18.
         f.Key(VK_NEXT);
         f.Key(VK_NEXT);
     },
     [](int v, int m) { return std::min(2 * v, m); }},
    {"Page Down, Page Up",
     [](auto& f) {
         f.Key(VK_NEXT);
         f.Key(VK_PRIOR);
     },
     [](int, int) { return 0; }},
    {"Ctrl+End", [](auto& f) { f.Key(VK_END, ssCtrl); }, [](int, int m) { return m; }},
    {"Ctrl+End, Ctrl+Home",
     [](auto& f) {
         f.Key(VK_END, ssCtrl);
         f.Key(VK_HOME, ssCtrl);
     },
     [](int, int) { return 0; }},
    {"End stays on the line", [](auto& f) { f.Key(VK_END); }, [](int, int) { return 0; }},
    {"Ctrl+End, Up",
     [](auto& f) {
         f.Key(VK_END, ssCtrl);
         f.Key(VK_UP);
     },
     [](int, int m) { return m; }},
    {"bar's lower arrow", [](auto& f) { f.Click(280, 118); }, [](int, int) { return 1; }},
    {"bar's upper arrow after wheel",
     [](auto& f) {
         f.Wheel(-240);
         f.Click(280, 8);
     },
     [](int, int) { return 5; }},
    {"bar's track below the thumb", [](auto& f) { f.Click(280, 80); },
     [](int v, int) { return v; }},
    {"dragging the bar's thumb to the end",
     [](auto& f) {
         // The press lands on the thumb, and the move goes to y = 304 on a form only 160 high. A
         // drag past the end has to stop at the largest position.
         f.env.Screen->MouseDown(f.Window(), 4 + 280, 4 + 24);
         f.env.Screen->MouseMove(f.Window(), 4 + 280, 4 + 300);
         f.env.Screen->MouseUp(f.Window(), 4 + 280, 4 + 300);
         f.Pump();
     },
     [](int, int m) { return m; }},
};

// Joins the fixture with a table row, so each row starts with a new memo at the top and cannot
// disturb the next.
class MemoScrolling : public MemoFixture, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(MemoScrolling, TopLineFollowsAndTheBarAgrees) {
    const ScrollCase& c = GetParam();
    // The expected values rest on these limits. With at most 14 lines visible the largest top line
    // is at least 16, so a single Page Down or two wheel notches are never cut short.
    ASSERT_GT(Visible(), 3);
    ASSERT_LT(Visible(), 15);
    c.input(*this);
    EXPECT_EQ(memo->TopLine(), c.top(Visible(), MaxTop()));
    ASSERT_NE(memo->VertScrollBar(), nullptr);
    // The memo and its bar each report a position, so both are compared; a scroll that updated
    // only one of them would fail here.
    EXPECT_EQ(memo->VertScrollBar()->Position(), memo->TopLine());
    EXPECT_EQ(memo->VertScrollBar()->Max(), MaxTop());
    EXPECT_EQ(form->ActiveControl(), memo) << "the memo's own bar takes no focus";
    EXPECT_EQ(memo->Lines().Count(), 30);
}

INSTANTIATE_TEST_SUITE_P(Inputs, MemoScrolling, ::testing::ValuesIn(ScrollCases),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, and must
                             // differ within the suite. "Page Down, Page Up" becomes
                             // Page_Down__Page_Up. Two rows that differ only in punctuation would
                             // clash. The cast matters because isalnum is undefined for negative
                             // char values.
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST_F(MemoFixture, CaretFollowsTheKeys) {
    Key(VK_NEXT);
    EXPECT_EQ(memo->CaretLine(), Visible());
    Key(VK_END, ssCtrl);
    EXPECT_EQ(memo->CaretLine(), 29);
    EXPECT_EQ(memo->CaretColumn(), 7); // "Line 29"
    Key(VK_HOME);
    EXPECT_EQ(memo->CaretColumn(), 0);
    // At column 0, Left goes to the end of the line before, and Right from there returns to the
    // start of the next line.
    Key(VK_LEFT);
    EXPECT_EQ(memo->CaretLine(), 28);
    EXPECT_EQ(memo->CaretColumn(), 7);
    Key(VK_RIGHT);
    EXPECT_EQ(memo->CaretLine(), 29);
    EXPECT_EQ(memo->CaretColumn(), 0);
}

TEST_F(MemoFixture, ReadOnlyTakesNoEdits) {
    const std::string before = memo->Lines().Text();
    // Placed inside a line so that both Backspace and Delete have a character to remove if the
    // memo let them.
    memo->SetCaret(3, 2);
    Type("abc");
    Key(VK_BACK);
    Key(VK_DELETE);
    Key(VK_RETURN);
    Key(VK_TAB);
    // From column 0 a Backspace would join two lines, which is a different edit from removing a
    // character.
    Key(VK_HOME);
    Key(VK_BACK);
    EXPECT_EQ(memo->Lines().Text(), before);
    EXPECT_EQ(form->ActiveControl(), memo) << "Tab stays in a memo that wants tabs";
    EXPECT_EQ(okClicks, 0) << "Enter stays in the memo too";
}

TEST_F(MemoFixture, CtrlTabAndCtrlShiftTabLeaveAMemoThatWantsTabs) {
    // Made writable so that a tab typed by mistake would show up in the text.
    memo->SetReadOnly(false);
    const std::string before = memo->Lines().Text();
    Key(VK_TAB, ssCtrl);
    EXPECT_EQ(form->ActiveControl(), ok);
    Key(VK_TAB, ssCtrl); // back round to the memo
    EXPECT_EQ(form->ActiveControl(), memo);
    // The memo and the button are the form's only two stops, so going backwards from the memo also
    // reaches the button.
    Key(VK_TAB, ssCtrl | ssShift);
    EXPECT_EQ(form->ActiveControl(), ok);
    EXPECT_EQ(memo->Lines().Text(), before) << "no tab was typed";
}

TEST_F(MemoFixture, TabAndEnterGoToTheFormWhenNotWanted) {
    memo->SetWantTabs(false);
    memo->SetWantReturns(false);
    // Enter is sent before Tab because the memo must still have the focus: the click has to come
    // from the default button, not from a focused one.
    Key(VK_RETURN);
    EXPECT_EQ(okClicks, 1) << "Enter presses the default button";
    Key(VK_TAB);
    EXPECT_EQ(form->ActiveControl(), ok);
}

struct EditCase {
    const char* name;
    const char* text;
    // Columns count bytes, not characters. After "a" and a two-byte letter the end of the line is
    // column 3.
    int line, column; // the caret before
    std::function<void(MemoFixture&)> input;
    const char* result;
    int caretLine, caretColumn;
};

// Each line in a result ends with a line break, the last one included. In the two-byte rows the
// bytes C3 A9 form one UTF-8 character: Backspace removes both and goes from column 3 to 1.
const EditCase EditCases[] = {
    {"type into an empty memo", "", 0, 0, [](auto& f) { f.Type("ab"); }, "ab\r\n", 0, 2},
    {"type in the middle", "xy", 0, 1, [](auto& f) { f.Type("ab"); }, "xaby\r\n", 0, 3},
    {"control characters are dropped", "", 0, 0, [](auto& f) { f.Type("a\rb\x7f"); }, "ab\r\n", 0,
     2},
    {"Enter splits the line", "abcd", 0, 2, [](auto& f) { f.Key(VK_RETURN); }, "ab\r\ncd\r\n", 1,
     0},
    {"Enter at the end adds a line", "ab", 0, 2, [](auto& f) { f.Key(VK_RETURN); }, "ab\r\n\r\n", 1,
     0},
    {"Backspace", "abc", 0, 2, [](auto& f) { f.Key(VK_BACK); }, "ac\r\n", 0, 1},
    {"Backspace joins lines", "ab\ncd", 1, 0, [](auto& f) { f.Key(VK_BACK); }, "abcd\r\n", 0, 2},
    {"Backspace at the very start", "ab", 0, 0, [](auto& f) { f.Key(VK_BACK); }, "ab\r\n", 0, 0},
    {"Backspace over a two-byte character", "a\xC3\xA9", 0, 3, [](auto& f) { f.Key(VK_BACK); },
     "a\r\n", 0, 1},
    {"Delete", "abc", 0, 1, [](auto& f) { f.Key(VK_DELETE); }, "ac\r\n", 0, 1},
    {"Delete joins lines", "ab\ncd", 0, 2, [](auto& f) { f.Key(VK_DELETE); }, "abcd\r\n", 0, 2},
    {"Delete at the very end", "ab", 0, 2, [](auto& f) { f.Key(VK_DELETE); }, "ab\r\n", 0, 2},
    {"Tab inserts a tab", "ab", 0, 1, [](auto& f) { f.Key(VK_TAB); }, "a\tb\r\n", 0, 2},
    {"arrows then type", "ab\ncd", 0, 0,
     [](auto& f) {
         // Down and Right take the caret from (0, 0) to (1, 1), so the x lands between c and d and
         // leaves the caret at column 2.
         f.Key(VK_DOWN);
         f.Key(VK_RIGHT);
         f.Type("x");
     },
     "ab\r\ncxd\r\n", 1, 2},
    {"Right steps over a whole character", "\xC3\xA9z", 0, 0,
     [](auto& f) {
         // Right has to jump from column 0 to 2. Stopping at 1 would put the dash between the two
         // bytes and break the character.
         f.Key(VK_RIGHT);
         f.Type("-");
     },
     "\xC3\xA9-z\r\n", 0, 3},
};

class MemoEditing : public MemoFixture, public ::testing::WithParamInterface<EditCase> {};

TEST_P(MemoEditing, ChangesTheLines) {
    const EditCase& c = GetParam();
    memo->SetReadOnly(false);
    // The text goes in before the caret, since the caret's line and column are positions in the
    // new text.
    memo->Lines().SetText(c.text);
    memo->SetCaret(c.line, c.column);
    c.input(*this);
    EXPECT_EQ(memo->Lines().Text(), c.result);
    EXPECT_EQ(memo->CaretLine(), c.caretLine);
    EXPECT_EQ(memo->CaretColumn(), c.caretColumn);
}

INSTANTIATE_TEST_SUITE_P(Inputs, MemoEditing, ::testing::ValuesIn(EditCases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

TEST_F(MemoFixture, TypingAtTheBottomScrollsTheCaretIntoView) {
    memo->SetReadOnly(false);
    // The end of the last line. Setting the caret there scrolls the memo by itself, as the next
    // check shows.
    memo->SetCaret(29, 7);
    EXPECT_EQ(memo->TopLine(), MaxTop());
    for (int i = 0; i < 3; ++i)
        Key(VK_RETURN);
    EXPECT_EQ(memo->Lines().Count(), 33);
    // MaxTop still counts 30 lines, so the limit for 33 is written out here.
    EXPECT_EQ(memo->TopLine(), 33 - Visible());
    EXPECT_EQ(memo->VertScrollBar()->Max(), 33 - Visible());
}

TEST_F(MemoFixture, ShrinkingTheLinesClampsTopAndCaret) {
    memo->SetCaret(29, 7);
    memo->Lines().SetText("one\ntwo");
    EXPECT_EQ(memo->TopLine(), 0);
    EXPECT_EQ(memo->CaretLine(), 1);
    EXPECT_EQ(memo->CaretColumn(), 3);
    EXPECT_EQ(memo->VertScrollBar()->Max(), 0);
    memo->Lines().Clear();
    EXPECT_EQ(memo->CaretLine(), 0);
    EXPECT_EQ(memo->CaretColumn(), 0);
}

TEST_F(MemoFixture, ClickPlacesTheCaret) {
    memo->Canvas().Font().Assign(memo->Font());
    const int lineHeight = memo->Canvas().Face().TextHeight();
    Click(4, 2 + 2 * lineHeight + lineHeight / 2);
    EXPECT_EQ(memo->CaretLine(), 2);
    EXPECT_EQ(memo->CaretColumn(), 0);
    // Well to the right of the short text but still left of the bar, so the caret goes to the end
    // of the line.
    Click(250, 2 + lineHeight / 2);
    EXPECT_EQ(memo->CaretLine(), 0);
    EXPECT_EQ(memo->CaretColumn(), 6); // past the end of "Line 0"
}

TEST_F(MemoFixture, ScrollAndCaretStayBetweenShowings) {
    memo->SetTopLine(5);
    memo->SetCaret(7, 3);
    form->Hide();
    Pump();
    form->Show();
    Pump();
    EXPECT_EQ(memo->TopLine(), 5);
    EXPECT_EQ(memo->CaretLine(), 7);
    EXPECT_EQ(memo->CaretColumn(), 3);
    EXPECT_EQ(form->ActiveControl(), memo);
}

TEST_F(MemoFixture, SunkenBorderAndWhiteBackground) {
    // The memo covers x 4 to 293 and y 4 to 130 on the form, with a border two pixels thick. The
    // samples are taken away from the corners, where the edges meet.
    EXPECT_EQ(env.Pixel(form, 4, 60), Shadow) << "outer left";
    EXPECT_EQ(env.Pixel(form, 60, 4), Shadow) << "outer top";
    EXPECT_EQ(env.Pixel(form, 5, 60), Black) << "inner left";
    EXPECT_EQ(env.Pixel(form, 4 + 289, 60), White) << "outer right";
    EXPECT_EQ(env.Pixel(form, 60, 4 + 126), White) << "outer bottom";
    EXPECT_EQ(env.Pixel(form, 60, 4 + 125), Face) << "inner bottom";
    EXPECT_EQ(env.Pixel(form, 250, 120), White) << "background";
    // The bar fills the right edge inside the border.
    ASSERT_NE(memo->VertScrollBar(), nullptr);
    // Bounds are measured from inside the border: the client area is 286 by 123, and a bar 16 wide
    // starts at 286 - 16 = 270.
    EXPECT_EQ(memo->VertScrollBar()->BoundsRect(), Bounds(290 - 4 - 16, 0, 16, 127 - 4));
}

TEST_F(MemoFixture, TabsExpandToStopsOfEightAverageWidths) {
    ok->SetFocus(); // no caret in the way
    memo->Lines().SetText("\tM");
    Pump();
    memo->Canvas().Font().Assign(memo->Font());
    const TFontFace& face = memo->Canvas().Face();
    const int textLeft = 4 + 2 + 2; // border, margin
    const int tabStop = textLeft + 8 * face.AveCharWidth();
    // Searches column by column for the first pixel that is not white. The loop condition ends the
    // outer loop once the inner one has found ink. If there is none, -1 stays and fails the first
    // check below.
    int firstInk = -1;
    for (int x = textLeft; x < 260 && firstInk < 0; ++x)
        for (int y = 6; y < 6 + face.TextHeight(); ++y)
            if (env.Pixel(form, x, y) != White) {
                firstInk = x;
                break;
            }
    // The ink of the M may start a little after the tab stop, so a range one letter wide is
    // allowed.
    EXPECT_GE(firstInk, tabStop);
    EXPECT_LT(firstInk, tabStop + face.CharWidth('M'));
}

TEST_F(MemoFixture, LongLinesAreClippedAtTheBar) {
    // Copies a block of the bar's pixels, x 276 to 291 and y 6 to 29, so that two states can be
    // compared as a whole.
    auto bar = [&] {
        std::vector<TPixel> pixels;
        for (int y = 6; y < 30; ++y)
            for (int x = 4 + 290 - 2 - 16; x < 4 + 290 - 2; ++x)
                pixels.push_back(env.Pixel(form, x, y));
        return pixels;
    };
    memo->Lines().SetText("W");
    Pump();
    const auto before = bar();
    // Two lines still fit in the memo, so the bar has no reason of its own to change. A difference
    // could come only from text drawn over it.
    memo->Lines().SetText(std::string(400, 'W') + "\n" + std::string(400, 'W'));
    Pump();
    EXPECT_EQ(bar(), before);
    int ink = 0;
    // Proves that the long line was really drawn up to the bar; without this, a memo that painted
    // no text would pass.
    for (int x = 200; x < 4 + 290 - 2 - 16; ++x)
        ink += env.Pixel(form, x, 10) != White;
    EXPECT_GT(ink, 0) << "the line runs up to the bar";
}

TEST_F(MemoFixture, RemovingTheBarGivesTheTextItsWidth) {
    // The bar is a child control of the memo, so removing it has to leave no children behind, and
    // scrolling by keys must go on working without it.
    memo->SetScrollBars(ssNone);
    EXPECT_EQ(memo->VertScrollBar(), nullptr);
    EXPECT_EQ(memo->ControlCount(), 0);
    Key(VK_END, ssCtrl);
    EXPECT_EQ(memo->TopLine(), MaxTop());
}

TEST(Memo, FollowsItsAlignment) {
    ombrix::testing::HeadlessApp env;
    TForm* form = env.ShownForm(300, 200);
    auto* memo = new TMemo(form);
    memo->SetParent(form);
    memo->SetScrollBars(ssVertical);
    memo->SetAlign(alClient);
    EXPECT_EQ(memo->BoundsRect(), Bounds(0, 0, 300, 200));
    // Resizing the form has to move the bar as well as the memo: 400 - 4 - 16 = 380 from the left,
    // and 100 - 4 = 96 high.
    form->SetClientSize(400, 100);
    EXPECT_EQ(memo->BoundsRect(), Bounds(0, 0, 400, 100));
    EXPECT_EQ(memo->VertScrollBar()->BoundsRect(), Bounds(400 - 4 - 16, 0, 16, 96));
}

TEST(Strings, TextSplitsAtEveryLineBreakAndJoinsWithCrLf) {
    TStrings lines;
    int changes = 0;
    lines.OnChange = [&](TObject*) { ++changes; };
    // Mixes the three kinds of line break. The break at the end closes the fourth line and does
    // not start an empty fifth.
    lines.SetText("a\r\nb\nc\rd\r\n");
    ASSERT_EQ(lines.Count(), 4);
    EXPECT_EQ(lines[3], "d");
    EXPECT_EQ(lines.Text(), "a\r\nb\r\nc\r\nd\r\n");
    EXPECT_EQ(changes, 1);
    // The final break is missing, but the text splits into the same four lines, so no change is
    // reported.
    lines.SetText("a\nb\nc\nd");
    EXPECT_EQ(changes, 1) << "the same lines: no change";
    lines.SetText("\n\n");
    EXPECT_EQ(lines.Count(), 2);
    // Inside the update the edits raise no notice of their own, and EndUpdate sends one for all
    // three, the third in total. The two empty lines become empty, empty, x; then empty, x; then
    // y, empty, x.
    lines.BeginUpdate();
    lines.Add("x");
    lines.Delete(0);
    lines.Insert(0, "y");
    lines.EndUpdate();
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(lines.Text(), "y\r\n\r\nx\r\n");
}

TEST(Strings, BadIndexIsAnError) {
    TStrings lines;
    lines.Add("a");
    struct Case {
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {[&] { (void)lines[1]; }, "List index out of bounds (1)"},
        {[&] { (void)lines[-1]; }, "List index out of bounds (-1)"},
        {[&] { lines.Put(2, "x"); }, "List index out of bounds (2)"},
        {[&] { lines.Delete(1); }, "List index out of bounds (1)"},
        {[&] { lines.Insert(2, "x"); }, "List index out of bounds (2)"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(ThrowsWithText<Exception>([&] { c.call(); }, c.message));
    }
    // The failed calls must leave the list as it was, with its single line.
    EXPECT_EQ(lines.Count(), 1);
}

} // namespace
