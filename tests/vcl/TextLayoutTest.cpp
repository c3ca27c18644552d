// Block layout: accelerators, alignment, line breaks and word wrap, measuring and clipping.

#include "vcl/graphics/TextLayout.h"
#include "TextBitmap.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace vcl;
using namespace ombrix::testing;

namespace {

int LineCount(const TFontFace& face, const TRect& box, std::string_view text, unsigned flags) {
    const TRect r =
        DrawTextBlock(face, TPixelView(), TRect(), box, text, flags | DT_CALCRECT, Black);
    EXPECT_EQ(r.Height() % face.TextHeight(), 0);
    return r.Height() / face.TextHeight();
}

TEST(TextLayout, AcceleratorOfFindsTheFirstPrefixedCharacter) {
    struct Case {
        const char* Caption;
        char Key;
    } cases[] = {
        {"&File", 'F'},
        {"E&xit", 'X'},
        {"&&File", 0},
        {"A&&B&c", 'C'},
        {"Trailing&", 0},
        {"", 0},
        {"plain", 0},
        {"&1st", '1'},
        {"&a&b", 'A'},
        {"&&&d", 'D'},
        {"\xc3\xa9&\xc3\xa9", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AcceleratorOf(c.Caption), c.Key) << c.Caption;
}

TEST(TextLayout, PrefixesUnderlineTheAcceleratorOnly) {
    const TFontFace& face = Arial13();
    struct Case {
        const char* Text;
        unsigned Flags;
        const char* Shown; // what is measured
        bool Underlined;
    } cases[] = {
        {"&M", 0, "M", true},    {"M", 0, "M", false},
        {"&&M", 0, "&M", false}, {"&M", DT_NOPREFIX, "&M", false},
        {"M&", 0, "M", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const TRect box(0, 0, 100, 20);
        const TRect calc =
            DrawTextBlock(face, TPixelView(), box, box, c.Text, c.Flags | DT_CALCRECT, Black);
        EXPECT_EQ(calc.Width(), face.TextWidth(c.Shown));
        TextBitmap bmp(100, 20, White);
        DrawTextBlock(face, bmp.View(), bmp.Bounds(), box, c.Text, c.Flags, Black);
        // Only a bar is solid black below the baseline ('&' may overshoot it in grey).
        bool bar = false;
        for (int row = face.Ascent(); row < bmp.Height; ++row)
            for (int x = 0; x < bmp.Width; ++x)
                bar |= bmp.At(x, row) == Black;
        EXPECT_EQ(bar, c.Underlined);
    }
}

TEST(TextLayout, AcceleratorUnderlineSpansItsCharacter) {
    const TFontFace& face = Arial13();
    TextBitmap bmp(100, 20, White);
    DrawTextBlock(face, bmp.View(), bmp.Bounds(), TRect(0, 0, 100, 20), "x&MH", 0, Black);
    // Nothing else is solid black below the baseline (round letters may overshoot in grey).
    TRect bar;
    for (int row = face.Ascent(); row < bmp.Height; ++row)
        for (int x = 0; x < bmp.Width; ++x)
            if (bmp.At(x, row) == Black) bar = Union(bar, TRect(x, row, x + 1, row + 1));
    EXPECT_EQ(bar.Left, face.TextWidth("x"));
    EXPECT_EQ(bar.Right, face.TextWidth("xM"));
}

TEST(TextLayout, LinesAlignLeftCentreAndRight) {
    const TFontFace& face = Arial13();
    const TRect box(10, 0, 190, 20);
    const int width = face.TextWidth("Hi");
    struct Case {
        unsigned Flags;
        int ExpectedLeft; // of the returned rectangle
    } cases[] = {
        {DT_LEFT, 10},
        {DT_CENTER, 10 + (180 - width) / 2},
        {DT_RIGHT, 190 - width},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Flags);
        TextBitmap bmp(200, 20, White);
        const TRect r = DrawTextBlock(face, bmp.View(), bmp.Bounds(), box, "Hi",
                                      c.Flags | DT_SINGLELINE, Black);
        EXPECT_EQ(r, TRect(c.ExpectedLeft, 0, c.ExpectedLeft + width, face.TextHeight()));
        const TRect ink = bmp.Ink(White);
        const int gapLeft = ink.Left - box.Left, gapRight = box.Right - ink.Right;
        const int off = c.Flags == DT_LEFT    ? gapLeft
                        : c.Flags == DT_RIGHT ? gapRight
                                              : std::abs(gapLeft - gapRight);
        EXPECT_LE(off, 2);
        EXPECT_GE(gapLeft, 0);
        EXPECT_GE(gapRight, 0);
    }
}

TEST(TextLayout, EachLineIsCentredOnItsOwn) {
    const TFontFace& face = Arial13();
    TextBitmap bmp(200, 40, White);
    DrawTextBlock(face, bmp.View(), bmp.Bounds(), TRect(0, 0, 200, 40), "WWWWWW\nii", DT_CENTER,
                  Black);
    for (int line = 0; line < 2; ++line) {
        TRect ink;
        for (int y = line * face.TextHeight(); y < (line + 1) * face.TextHeight(); ++y)
            for (int x = 0; x < bmp.Width; ++x)
                if (bmp.At(x, y) != White) ink = Union(ink, TRect(x, y, x + 1, y + 1));
        ASSERT_FALSE(ink.IsEmpty());
        EXPECT_LE(std::abs(ink.Left - (200 - ink.Right)), 2) << line;
    }
}

TEST(TextLayout, VerticalPlacementNeedsSingleLine) {
    const TFontFace& face = Arial13();
    const int h = face.TextHeight();
    const TRect box(0, 0, 100, 50);
    struct Case {
        unsigned Flags;
        int Top;
    } cases[] = {
        {DT_SINGLELINE, 0},
        {DT_SINGLELINE | DT_VCENTER, (50 - h) / 2},
        {DT_SINGLELINE | DT_BOTTOM, 50 - h},
        {DT_VCENTER, 0},
        {DT_BOTTOM, 0},
    };
    for (const Case& c : cases) {
        TextBitmap bmp(100, 50, White);
        const TRect r = DrawTextBlock(face, bmp.View(), bmp.Bounds(), box, "Mid", c.Flags, Black);
        EXPECT_EQ(r.Top, c.Top) << c.Flags;
        const TRect ink = bmp.Ink(White);
        EXPECT_GE(ink.Top, c.Top);
        EXPECT_LE(ink.Bottom, c.Top + h);
    }
}

TEST(TextLayout, LineBreaksAndWordWrapCountLines) {
    const TFontFace& face = Arial13();
    const std::string four = "aaa aaa aaa aaa";
    struct Case {
        std::string Text;
        int Width;
        unsigned Flags;
        int Lines;
    } cases[] = {
        {four, face.TextWidth("aaa aaa"), DT_WORDBREAK, 2},
        {four, face.TextWidth("aaa aaa") - 1, DT_WORDBREAK, 4},
        {four, face.TextWidth(four), DT_WORDBREAK, 1},
        {four, 1, DT_WORDBREAK, 4},
        {four, 1, 0, 1},
        {four, 1, DT_WORDBREAK | DT_SINGLELINE, 1},
        {"aaaaaaaaaaaa b", 10, DT_WORDBREAK, 2},
        {"a\nb\r\nc\rd", 500, 0, 4},
        {"a\nb\r\nc\rd", 500, DT_WORDBREAK, 4},
        {"a\nb\r\nc", 500, DT_SINGLELINE, 1},
        {"a\n", 500, 0, 2},
        {"", 500, DT_WORDBREAK, 0},
        {"&File &Edit", face.TextWidth("File"), DT_WORDBREAK, 2},
        {"x\n" + four, face.TextWidth("aaa aaa"), DT_WORDBREAK, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text + " @" + std::to_string(c.Width));
        EXPECT_EQ(LineCount(face, TRect(0, 0, c.Width, 100), c.Text, c.Flags), c.Lines);
    }
}

TEST(TextLayout, CalcRectMeasuresTheWidestLine) {
    const TFontFace& face = Arial13();
    const int h = face.TextHeight();
    const int tab = 8 * face.AveCharWidth();
    ASSERT_LT(face.TextWidth("a"), tab);
    struct Case {
        std::string Text;
        int Width;
        unsigned Flags;
        TRect Expected;
    } cases[] = {
        {"short\nmuch longer", 500, 0, TRect(5, 7, 5 + face.TextWidth("much longer"), 7 + 2 * h)},
        // a word wider than the box stands alone, whole: the rectangle grows past the box
        {"aaaaaaaaaaaa b", 10, DT_WORDBREAK,
         TRect(5, 7, 5 + face.TextWidth("aaaaaaaaaaaa"), 7 + 2 * h)},
        // spaces where a line wraps do not count
        {"aaa   aaa", face.TextWidth("aaa  "), DT_WORDBREAK,
         TRect(5, 7, 5 + face.TextWidth("aaa"), 7 + 2 * h)},
        {"a\tb", 500, 0, TRect(5, 7, 5 + face.TextWidth("a b"), 7 + h)},
        {"a\tb", 500, DT_EXPANDTABS, TRect(5, 7, 5 + tab + face.TextWidth("b"), 7 + h)},
        {"", 500, 0, TRect(5, 7, 5, 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        TextBitmap bmp(10, 10, White);
        const TRect r = DrawTextBlock(face, bmp.View(), bmp.Bounds(), TRect(5, 7, 5 + c.Width, 60),
                                      c.Text, c.Flags | DT_CALCRECT, Black);
        EXPECT_EQ(r, c.Expected);
        EXPECT_TRUE(bmp.Ink(White).IsEmpty()); // measuring draws nothing
    }
}

TEST(TextLayout, ClipsToTheBoxUnlessNoClip) {
    const TFontFace& face = Arial13();
    const TRect box(10, 5, 20, 25);
    struct Case {
        unsigned Flags;
        TRect Clip;
        TRect Allowed;
        bool OutsideBox;
    } cases[] = {
        {0, TRect(0, 0, 60, 30), box, false},
        {DT_NOCLIP, TRect(0, 0, 60, 30), TRect(0, 0, 60, 30), true},
        {DT_NOCLIP, TRect(0, 0, 30, 30), TRect(0, 0, 30, 30), true},
        {0, TRect(0, 0, 15, 30), TRect(10, 5, 15, 25), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Flags);
        TextBitmap bmp(60, 30, White);
        DrawTextBlock(face, bmp.View(), c.Clip, box, "Hello World", c.Flags | DT_SINGLELINE, Black);
        bool outside = false;
        for (int y = 0; y < bmp.Height; ++y)
            for (int x = 0; x < bmp.Width; ++x)
                if (bmp.At(x, y) != White) {
                    EXPECT_TRUE(c.Allowed.Contains(x, y)) << x << "," << y;
                    outside |= !box.Contains(x, y);
                }
        EXPECT_EQ(outside, c.OutsideBox);
    }
}

TEST(TextLayout, FaceDecorationsApplyToEveryLine) {
    const TFontFace& face = Engine().Face({"Arial", -13, false, false, true});
    TextBitmap bmp(100, 40, White);
    DrawTextBlock(face, bmp.View(), bmp.Bounds(), bmp.Bounds(), "Hi Hi\nHi Hi", 0, Black);
    for (int line = 0; line < 2; ++line) {
        bool underlined = false;
        const int top = line * face.TextHeight();
        for (int row = top + face.Ascent(); row < top + face.TextHeight(); ++row)
            underlined |= bmp.RowAll(row, 0, face.TextWidth("Hi Hi"), Black);
        EXPECT_TRUE(underlined) << line;
    }
}

} // namespace
