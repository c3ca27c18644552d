/*
 * Checks how a TLabel sizes itself, paints, and passes focus on. Expected sizes are not fixed
 * numbers: the fixture measures the text on the label's own canvas, after copying the label's font
 * to it, and tests compare the box with that. Sizing is checked straight after a setter returns,
 * whereas painting, keys and clicks go through the message queue and need Pump first.
 */
#include "vcl/controls/Label.h"
#include "support/HeadlessApp.h"
#include "vcl/controls/BitBtn.h"
#include "vcl/controls/Panel.h"

#include <gtest/gtest.h>

#include <string>

using namespace vcl;
using ombrix::testing::Place;

namespace {

// Counts its paints.
struct CountingLabel : TLabel {
    // Raised before the inherited paint runs. The fixture already pumps once, so tests compare
    // this with an earlier reading and not with zero.
    int paints = 0;
    using TLabel::TLabel;
    void Paint() override {
        ++paints;
        TLabel::Paint();
    }
};

// The members depend on their order: env makes the form, and the form owns the label. The
// constructor then parents the label and pumps, so a test starts with the first round of messages
// handled.
struct LabelFixture : ::testing::Test {
    ombrix::testing::HeadlessApp env;
    TForm* form = env.ShownForm(340, 120);
    CountingLabel* label = new CountingLabel(form);

    LabelFixture() {
        label->SetParent(form);
        Pump();
    }
    void Pump() { env.App->ProcessMessages(); }
    // The size the label's font gives the text.
    int TextWidth(const std::string& text) {
        // The canvas has a font of its own, so the label's is copied over before each measurement.
        // Without this, a test that changes the font could measure with the old one.
        label->Canvas().Font().Assign(label->Font());
        return label->Canvas().TextWidth(text);
    }
    int TextHeight() {
        label->Canvas().Font().Assign(label->Font());
        // The sample pairs a capital with a letter that reaches below the baseline.
        return label->Canvas().TextHeight("Ag");
    }
};

TEST_F(LabelFixture, AutoSizeFitsTheCaption) {
    label->SetBounds(10, 10, 65, 17);
    // The captions get longer and then shorter, so the box has to shrink as well as grow.
    for (const char* caption : {"Ab", "Abcdef", "Effect Delay:", "x"}) {
        label->SetCaption(caption);
        EXPECT_EQ(label->Width(), TextWidth(caption)) << caption;
        EXPECT_EQ(label->Height(), TextHeight()) << caption;
        EXPECT_EQ(label->Left(), 10) << "a left-justified label keeps its left edge";
    }
    label->SetCaption("Abcdef");
    const int narrow = label->Width();
    label->SetCaption("Abcdef Abcdef");
    EXPECT_GT(label->Width(), narrow);
}

TEST_F(LabelFixture, AcceleratorPrefixIsNotMeasured) {
    label->SetCaption("&Name");
    EXPECT_EQ(label->Width(), TextWidth("Name"));
    // With the prefix turned off the ampersand is ordinary text. The caption is not set again, so
    // the new width has to come from this setter alone.
    label->SetShowAccelChar(false);
    EXPECT_EQ(label->Width(), TextWidth("&Name"));
}

TEST_F(LabelFixture, EmptyCaptionKeepsALineOfHeight) {
    // A caption is set first so that clearing it is a real change. The emptied label is then as
    // wide as one space and does not collapse to nothing.
    label->SetCaption("Something");
    label->SetCaption("");
    EXPECT_EQ(label->Height(), TextHeight());
    EXPECT_EQ(label->Width(), TextWidth(" "));
}

TEST_F(LabelFixture, RightJustifiedLabelKeepsItsRightEdge) {
    label->SetAlignment(taRightJustify);
    // The right edge is 92 + 82 = 174. Each new caption changes the width, so Left has to move to
    // 174 minus that width.
    label->SetBounds(92, 9, 82, 16);
    for (const char* caption : {"Effect Delay:", "Effect Rate:", "A much longer caption", "1"}) {
        label->SetCaption(caption);
        EXPECT_EQ(label->Left() + label->Width(), 174) << caption;
        EXPECT_EQ(label->Width(), TextWidth(caption)) << caption;
    }
}

TEST_F(LabelFixture, BoundsSetByALayoutStandUntilTheCaptionChanges) {
    label->SetCaption("Effect Delay:");
    // These bounds fit no caption, so they show whether something refits the label behind the
    // layout's back. Pumping messages must not do it, and neither must setting an equal caption. A
    // different caption refits the size but keeps the corner at (20, 30).
    label->SetBounds(20, 30, 200, 40);
    Pump();
    EXPECT_EQ(label->BoundsRect(), Bounds(20, 30, 200, 40));
    label->SetCaption("Effect Delay:"); // unchanged: nothing happens
    EXPECT_EQ(label->BoundsRect(), Bounds(20, 30, 200, 40));
    label->SetCaption("Effect Rate:");
    EXPECT_EQ(label->BoundsRect(), Bounds(20, 30, TextWidth("Effect Rate:"), TextHeight()));
}

TEST_F(LabelFixture, FontChangeResizes) {
    label->SetCaption("Effect Delay:");
    const int before = label->Width();
    // The change is made on the font object, not through a label setter, so the label has to learn
    // of it from the font.
    label->Font().SetHeight(-24);
    EXPECT_GT(label->Width(), before);
    EXPECT_EQ(label->Width(), TextWidth("Effect Delay:"));
    EXPECT_EQ(label->Height(), TextHeight());
}

TEST_F(LabelFixture, ParentFontChangeResizes) {
    label->SetCaption("Effect Delay:");
    const int before = label->Width();
    // The label's own font is never touched in this test, so it still follows its parent and takes
    // the height from the form.
    form->Font().SetHeight(-24);
    EXPECT_TRUE(label->ParentFont());
    EXPECT_EQ(label->Font().Height(), -24);
    EXPECT_GT(label->Width(), before);
}

TEST_F(LabelFixture, WithoutAutoSizeTheBoxStands) {
    label->SetAutoSize(false);
    label->SetAlignment(taRightJustify);
    label->SetBounds(304, 9, 30, 18);
    for (const char* caption : {"5", "100", "A caption wider than the box"}) {
        label->SetCaption(caption);
        EXPECT_EQ(label->BoundsRect(), Bounds(304, 9, 30, 18)) << caption;
    }
    // Turning auto-sizing back on fits the box at once, without a new caption. The alignment is
    // still to the right, so the edge at 304 + 30 = 334 stays and Left moves.
    label->SetAutoSize(true);
    EXPECT_EQ(label->Width(), TextWidth("A caption wider than the box"));
    EXPECT_EQ(label->Left() + label->Width(), 334);
}

TEST_F(LabelFixture, LoadedLabelsFitOnceLoaded) {
    struct Case {
        bool autoSize;
        TAlignment alignment;
        const char* caption;
        TRect stored;
    } cases[] = {
        {true, taRightJustify, "Effect Delay:", Bounds(92, 9, 82, 16)},
        {true, taLeftJustify, "Version 1.00", Bounds(120, 48, 72, 13)},
        {false, taRightJustify, "", Bounds(304, 9, 30, 18)},
    };
    for (const Case& c : cases) {
        auto* l = new TLabel(form);
        // Between BeginLoading and Loaded the setters only store their values. If one of them
        // fitted the box early, the stored bounds would be lost before alignment and caption were
        // known; Loaded does the fitting once all of them are in.
        l->BeginLoading();
        l->SetParent(form);
        l->SetBounds(c.stored.Left, c.stored.Top, c.stored.Width(), c.stored.Height());
        l->SetAlignment(c.alignment);
        l->SetAutoSize(c.autoSize);
        l->SetCaption(c.caption);
        EXPECT_EQ(l->BoundsRect(), c.stored) << "no sizing while loading: " << c.caption;
        l->Loaded();
        // A label without auto-sizing keeps its stored box even after Loaded, here with an empty
        // caption that would otherwise shrink it.
        if (!c.autoSize) {
            EXPECT_EQ(l->BoundsRect(), c.stored);
            continue;
        }
        l->Canvas().Font().Assign(l->Font());
        EXPECT_EQ(l->Width(), l->Canvas().TextWidth(c.caption)) << c.caption;
        if (c.alignment == taRightJustify)
            EXPECT_EQ(l->BoundsRect().Right, c.stored.Right) << c.caption;
        else
            EXPECT_EQ(l->Left(), c.stored.Left) << c.caption;
    }
}

TEST_F(LabelFixture, WordWrapKeepsTheWidthAndFitsTheHeight) {
    label->SetBounds(24, 20, 240, 26);
    label->SetAlignment(taCenter);
    // Wrapping turns the fit around: the width of 240 is fixed and the height follows the number
    // of lines. The caption needs at least two lines, and the remainder check proves that the
    // height is a whole number of them.
    label->SetWordWrap(true);
    label->SetCaption(
        "Written for this platform by its own developers, with every picture our own.");
    EXPECT_EQ(label->Width(), 240);
    EXPECT_EQ(label->Left(), 24);
    EXPECT_GE(label->Height(), 2 * TextHeight());
    EXPECT_EQ(label->Height() % TextHeight(), 0);
}

TEST_F(LabelFixture, UnchangedCaptionRepaintsNothing) {
    label->SetCaption("5");
    Pump();
    // Nothing may be pending at this point, or the check after the loop could not tell an old
    // invalid area from a new one.
    ASSERT_FALSE(form->HasInvalidArea());
    const int paints = label->paints;
    for (int i = 0; i < 100; ++i)
        label->SetCaption("5");
    EXPECT_FALSE(form->HasInvalidArea());
    Pump();
    EXPECT_EQ(label->paints, paints);

    label->SetCaption("6");
    EXPECT_TRUE(form->HasInvalidArea());
    Pump();
    EXPECT_EQ(label->paints, paints + 1);
}

TEST_F(LabelFixture, OpaqueLabelFillsItsColourAndTransparentShowsTheParent) {
    auto* panel = Place(new TPanel(form), form, 0, 60, 200, 50);
    panel->SetBevelOuter(bvNone);
    panel->SetColor(clTeal);
    auto* l = new TLabel(form);
    l->SetParent(panel);
    l->SetAutoSize(false);
    l->SetBounds(10, 10, 100, 20);
    l->SetColor(clYellow);
    l->SetCaption("i");
    // The panel starts at (0, 60) and the label at (10, 10) inside it, so the label covers x 10 to
    // 109 and y 70 to 89 on the form. The point (105, 75) is near its right end.
    Pump();
    // The far right of the box holds no text.
    EXPECT_EQ(env.Pixel(form, 105, 75), ColorToPixel(clYellow));
    l->SetTransparent(true);
    Pump();
    EXPECT_EQ(env.Pixel(form, 105, 75), ColorToPixel(clTeal));
    // Taking the parent's colour replaces the yellow, so the label is opaque again but fills with
    // the panel's teal.
    l->SetParentColor(true);
    l->SetTransparent(false);
    Pump();
    EXPECT_EQ(env.Pixel(form, 105, 75), ColorToPixel(clTeal));
}

TEST_F(LabelFixture, AcceleratorFocusesTheFocusControlOnly) {
    auto* first = Place(new TBitBtn(form), form, 10, 60, 75, 25);
    auto* target = Place(new TBitBtn(form), form, 100, 60, 75, 25);
    int targetClicks = 0;
    target->OnClick = [&](TObject*) { ++targetClicks; };
    // A known control holds the focus first, so the test can tell a key that did nothing from one
    // that moved the focus.
    first->SetFocus();
    label->SetCaption("&Name");

    // Without a focus control the label takes no key: Alt+N reaches nothing here.
    env.Screen->Key(form->WindowId(), 'N', ssAlt);
    Pump();
    EXPECT_EQ(form->ActiveControl(), first);

    label->SetFocusControl(target);
    env.Screen->Key(form->WindowId(), 'N', ssAlt);
    Pump();
    EXPECT_EQ(form->ActiveControl(), target);
    EXPECT_EQ(targetClicks, 0) << "focused, not clicked";
}

TEST_F(LabelFixture, ClickOnALabelTakesNoFocus) {
    auto* button = Place(new TBitBtn(form), form, 10, 60, 75, 25);
    button->SetFocus();
    label->SetBounds(10, 10, 100, 20);
    label->SetCaption("Label");
    // Setting the caption refits the label, so the click stays two pixels inside its top left
    // corner, which does not move.
    env.Screen->Click(form->WindowId(), 12, 12);
    Pump();
    EXPECT_EQ(form->ActiveControl(), button);
}

TEST_F(LabelFixture, DrawsTextInTheFontColour) {
    // The box starts too small for the letter. The loops below read the bounds again after the
    // font and caption have resized it.
    label->SetBounds(10, 10, 10, 10);
    label->Font().SetHeight(-24);
    label->Font().SetColor(clRed);
    label->SetCaption("W");
    Pump();
    int red = 0;
    for (int y = label->Top(); y < label->Top() + label->Height(); ++y)
        for (int x = label->Left(); x < label->Left() + label->Width(); ++x)
            red += env.Pixel(form, x, y) == ColorToPixel(clRed);
    // Only exact red counts, so pixels blended at the edges of the glyph are left out. The limit
    // asks for some solid ink, not for a particular shape.
    EXPECT_GT(red, 10);
}

} // namespace
