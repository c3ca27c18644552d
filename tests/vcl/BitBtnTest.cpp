/*
 * Drives a bitmap button inside a headless application and checks its clicks, painting and layout.
 * The fixture puts the button and a scroll bar on a form; tests send mouse and key input through
 * the simulated screen, pump messages so that handlers and repaints run, then read the click
 * counter or pixels of the form. A table of inputs is run against an enabled and a disabled
 * button. The later tests build their own form to check the OK kind, modal results and the placing
 * of glyph and caption.
 */
#include "vcl/controls/BitBtn.h"
#include "TestGlyph.h"
#include "support/HeadlessApp.h"
#include "vcl/controls/ScrollBar.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

using namespace vcl;
using ombrix::testing::MakeGlyph;
using ombrix::testing::Place;

namespace {

constexpr TPixel Face = 0xC0C0C0, Shadow = 0x808080, White = 0xFFFFFF;

// The "Redraw" button: 81 x 38 at (20, 20) with a two-image glyph, beside a scroll bar
// that can hold the focus without wanting Enter.
struct BitBtnFixture : ::testing::Test {
    // Declaration order matters: members are initialised from top to bottom, so the environment
    // comes before the form and the form before the controls placed on it.
    ombrix::testing::HeadlessApp env;
    TForm* form = env.ShownForm(240, 120);
    TBitBtn* button = Place(new TBitBtn(form), form, 20, 20, 81, 38);
    TScrollBar* other = Place(new TScrollBar(form), form, 20, 80, 121, 16);
    int clicks = 0;

    // Focus goes to the scroll bar so that a test starts with the button unfocused. The final pump
    // handles pending paints, which the tests of the invalid area rely on.
    BitBtnFixture() {
        button->SetCaption("&Redraw");
        MakeGlyph(button->Glyph());
        button->SetNumGlyphs(2);
        button->OnClick = [this](TObject*) { ++clicks; };
        other->SetFocus();
        Pump();
    }
    int Window() const { return form->WindowId(); }
    void Pump() { env.App->ProcessMessages(); }
    // Button coordinates to the form's.
    void Down(int x, int y) {
        // Adds the button's corner: (40, 19) goes out as (60, 39) on the form, while x = 140 lies
        // beyond the 81-pixel width.
        env.Screen->MouseDown(Window(), 20 + x, 20 + y);
        Pump();
    }
    void Move(int x, int y) {
        env.Screen->MouseMove(Window(), 20 + x, 20 + y);
        Pump();
    }
    void Up(int x, int y) {
        env.Screen->MouseUp(Window(), 20 + x, 20 + y);
        Pump();
    }
    void Key(uint16_t key, uint16_t shift = 0) {
        env.Screen->Key(Window(), key, shift);
        Pump();
    }
    TPixel At(int x, int y) const { return env.Pixel(form, 20 + x, 20 + y); }
    // An image is 16 pixels wide, so 8 in from its corner is the middle. Offsets from here
    // translate to glyph pixels: -4 is pixel 4 and +4 is pixel 12.
    TPoint GlyphCentre() {
        TPoint p = button->Layout().GlyphPos;
        return TPoint{p.X + 8, p.Y + 8};
    }
};

struct ClickCase {
    const char* name;
    std::function<void(BitBtnFixture&)> input;
    int clicks; // when enabled; a disabled button never clicks
};

const ClickCase ClickCases[] = {
    {"mouse down and up inside",
     [](auto& f) {
         f.Down(40, 19);
         f.Up(40, 19);
     },
     1},
    {"mouse up outside",
     [](auto& f) {
         f.Down(40, 19);
         f.Up(140, 19);
     },
     0},
    {"out and back in",
     [](auto& f) {
         f.Down(40, 19);
         f.Move(140, 19);
         f.Move(40, 19);
         f.Up(41, 19);
     },
     1},
    {"down outside, up inside",
     [](auto& f) {
         // Sent straight to the screen because Down would add the button's corner; (5, 5) is on
         // the form but outside the button.
         f.env.Screen->MouseDown(f.Window(), 5, 5);
         f.Up(40, 19);
     },
     0},
    {"right button",
     [](auto& f) {
         f.env.Screen->Click(f.Window(), 60, 39, mbRight);
         f.Pump();
     },
     0},
    {"Space while focused",
     [](auto& f) {
         f.button->SetFocus();
         f.Key(VK_SPACE);
     },
     1},
    {"Space while not focused", [](auto& f) { f.Key(VK_SPACE); }, 0},
    {"typed space",
     [](auto& f) {
         f.button->SetFocus();
         // Text input, not the VK_SPACE key event that clicks in the case above; with the same
         // focus it must leave the count at 0.
         f.env.Screen->Type(f.Window(), " ");
         f.Pump();
     },
     0},
    {"Enter while focused",
     [](auto& f) {
         f.button->SetFocus();
         f.Key(VK_RETURN);
     },
     1},
    {"Enter elsewhere, not default", [](auto& f) { f.Key(VK_RETURN); }, 0},
    {"Enter elsewhere, default",
     [](auto& f) {
         // Focus stays on the scroll bar, so being the default is what brings Enter to the button.
         f.button->SetDefault(true);
         f.Key(VK_RETURN);
     },
     1},
    {"Alt+accelerator", [](auto& f) { f.Key('R', ssAlt); }, 1},
    {"Alt+other letter", [](auto& f) { f.Key('X', ssAlt); }, 0},
    {"accelerator without Alt", [](auto& f) { f.Key('R'); }, 0},
};

class BitBtnClicks : public BitBtnFixture,
                     public ::testing::WithParamInterface<std::tuple<ClickCase, bool>> {};

TEST_P(BitBtnClicks, ClickOnlyFromItsInputs) {
    const auto& [c, enabled] = GetParam();
    // Set before the input runs, so the disabled runs also cover a button that is asked to take
    // the focus while disabled.
    button->SetEnabled(enabled);
    c.input(*this);
    EXPECT_EQ(clicks, enabled ? c.clicks : 0);
}

INSTANTIATE_TEST_SUITE_P(Inputs, BitBtnClicks,
                         ::testing::Combine(::testing::ValuesIn(ClickCases), ::testing::Bool()),
                         [](const auto& info) {
                             std::string name;
                             // Test names may hold just letters, digits and underscores, so
                             // "Alt+accelerator" with true becomes Alt_accelerator_enabled. The
                             // cast keeps isalnum defined for negative char values.
                             for (const char* p = std::get<0>(info.param).name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name + (std::get<1>(info.param) ? "_enabled" : "_disabled");
                         });

TEST_F(BitBtnFixture, DisabledWhileFocusedTakesNoKeys) {
    // Focus comes first: the case is a button that already holds it when it is disabled.
    button->SetFocus();
    button->SetEnabled(false);
    Key(VK_SPACE);
    Key(VK_RETURN);
    Key('R', ssAlt);
    EXPECT_EQ(clicks, 0);
}

TEST_F(BitBtnFixture, DisabledButtonShowsTheSecondImage) {
    const TPoint c = GlyphCentre();
    EXPECT_EQ(At(c.X, c.Y), ColorToPixel(clRed));
    // Six pixels up and left of the centre is glyph pixel 2, outside the square that covers 4 to
    // 11.
    EXPECT_EQ(At(c.X - 6, c.Y - 6), Face) << "olive is transparent";
    button->SetEnabled(false);
    Pump();
    EXPECT_EQ(At(c.X, c.Y), ColorToPixel(clBlue));
    EXPECT_EQ(At(c.X - 6, c.Y - 6), Face);
}

TEST_F(BitBtnFixture, SingleImageGlyphIsEmbossedWhenDisabled) {
    button->SetNumGlyphs(1);
    // With one image the whole bitmap is the glyph, so the second half has to be cut off too.
    button->Glyph().SetWidth(16); // the red square alone
    button->SetEnabled(false);
    Pump();
    const TPoint c = GlyphCentre();
    EXPECT_EQ(At(c.X, c.Y), Shadow);
    // +4 is glyph pixel 12, just past the square's last pixel 11, so the highlight shifted by one
    // reaches it and the shadow does not. At the centre the two overlap and the shadow shows.
    EXPECT_EQ(At(c.X + 4, c.Y + 4), White) << "highlight one pixel below the shape's corner";
}

TEST_F(BitBtnFixture, WritingTheSameEnabledRepaintsNothing) {
    // Holds because the fixture pumped; otherwise the next check could not tell a new repaint from
    // an old one.
    ASSERT_FALSE(form->HasInvalidArea());
    button->SetEnabled(true);
    EXPECT_FALSE(form->HasInvalidArea());
    button->SetEnabled(false);
    EXPECT_TRUE(form->HasInvalidArea());
    // Uses up the repaint that the real change asked for before the same value is written again.
    Pump();
    button->SetEnabled(false);
    EXPECT_FALSE(form->HasInvalidArea());
}

TEST_F(BitBtnFixture, PressedLookWhileHeldInside) {
    // Taken before the press, so the offsets below count from the unpressed position.
    const TPoint c = GlyphCentre();
    Down(40, 19);
    // Focused now: two frame lines, then the face; pressed, its top row is shadow.
    EXPECT_EQ(At(40, 2), Shadow);
    // The square (glyph pixels 4..11) moved down-right by one.
    EXPECT_EQ(At(c.X + 4, c.Y + 4), ColorToPixel(clRed));
    // The square now covers 5 to 12, which leaves pixel 4 bare.
    EXPECT_EQ(At(c.X - 4, c.Y - 4), Face);
    Move(140, 19);
    EXPECT_EQ(At(40, 2), White) << "raised again outside";
    Move(40, 19);
    EXPECT_EQ(At(40, 2), Shadow);
    Up(40, 19);
    // The button keeps the focus after the release, so row 2 is still the top row of the face.
    EXPECT_EQ(At(40, 2), White);
    EXPECT_EQ(At(c.X - 4, c.Y - 4), ColorToPixel(clRed));
    EXPECT_EQ(At(c.X + 4, c.Y + 4), Face);
}

TEST_F(BitBtnFixture, FocusRectangleAroundTheCaption) {
    const TRect text = button->Layout().TextRect;
    // Reads the row one pixel above the caption and two pixels beyond it at both ends, where the
    // focus rectangle's top edge runs. Comparing whole rows avoids depending on the rectangle's
    // pattern.
    auto row = [&] {
        std::vector<TPixel> pixels;
        for (int x = text.Left - 2; x < text.Right + 2; ++x)
            pixels.push_back(At(x, text.Top - 1));
        return pixels;
    };
    const auto unfocused = row();
    button->SetFocus();
    Pump();
    EXPECT_NE(row(), unfocused);
    other->SetFocus();
    Pump();
    EXPECT_EQ(row(), unfocused);
}

TEST(BitBtn, KindOkIsTheDefaultButtonWithAStockGlyph) {
    ombrix::testing::HeadlessApp env;
    TForm* form = env.ShownForm(200, 100);
    auto* ok = Place(new TBitBtn(form), form, 60, 40, 77, 27);
    ok->SetKind(bkOK);
    EXPECT_EQ(ok->Kind(), bkOK);
    EXPECT_EQ(ok->Caption(), "OK");
    EXPECT_TRUE(ok->Default());
    EXPECT_TRUE(ok->IsDefaultButton());
    EXPECT_EQ(ok->ModalResult(), mrOk);
    EXPECT_EQ(ok->NumGlyphs(), 2);
    ASSERT_EQ(ok->Glyph().Width(), 36);
    ASSERT_EQ(ok->Glyph().Height(), 18);
    EXPECT_EQ(ok->Glyph().ScanLine(17)[0], ColorToPixel(clOlive));
    // Counts over the two 18-wide halves of the bitmap; a comparison adds 1 when it is true.
    int green = 0, grey = 0;
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 18; ++x) {
            green += ok->Glyph().ScanLine(y)[x] == ColorToPixel(clGreen);
            grey += ok->Glyph().ScanLine(y)[18 + x] == ColorToPixel(clGray);
        }
    EXPECT_GT(green, 20);
    EXPECT_EQ(grey, green) << "the disabled image has the same shape";

    // The kind is custom once the glyph is replaced.
    MakeGlyph(ok->Glyph());
    EXPECT_EQ(ok->Kind(), bkCustom);
}

TEST(BitBtn, KindOkKeepsALoadedCaption) {
    ombrix::testing::HeadlessApp env;
    TForm* form = env.ShownForm(200, 100);
    auto* ok = new TBitBtn(form);
    ok->BeginLoading();
    // Set before the kind and while loading; outside loading, setting the kind puts "OK" here, as
    // the test above shows.
    ok->SetCaption("&Done");
    ok->SetKind(bkOK);
    ok->Loaded();
    EXPECT_EQ(ok->Caption(), "&Done");
}

TEST(BitBtn, ClickSetsTheModalResultOfAModalForm) {
    ombrix::testing::HeadlessApp env;
    auto* dialog = new TForm(env.App.get());
    dialog->SetClientSize(200, 100);
    auto* ok = Place(new TBitBtn(dialog), dialog, 60, 40, 77, 27);
    ok->SetKind(bkOK);
    // ShowModal does not return until the dialog is done, so the click is scheduled beforehand on
    // the simulated clock. (90, 50) falls inside the button, which spans 60 to 136 across and 40
    // to 66 down.
    env.Screen->At(env.Screen->Now() + 100000,
                   [&] { env.Screen->Click(dialog->WindowId(), 90, 50); });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_FALSE(dialog->Visible());

    // On a modeless form the result is left alone.
    dialog->Show();
    env.App->ProcessMessages();
    env.Screen->Click(dialog->WindowId(), 90, 50);
    env.App->ProcessMessages();
    EXPECT_EQ(dialog->ModalResult(), mrOk) << "unchanged since the modal run";
    // The check above would also hold if the click had set mrOk again; starting from mrNone tells
    // the two apart.
    dialog->SetModalResult(mrNone);
    env.Screen->Click(dialog->WindowId(), 90, 50);
    env.App->ProcessMessages();
    EXPECT_EQ(dialog->ModalResult(), mrNone);
}

// Glyph 18 wide, caption "OK", button 77 wide: where Margin and Spacing put them.
TEST(BitBtn, MarginAndSpacingPlaceGlyphAndCaption) {
    ombrix::testing::HeadlessApp env;
    TForm* form = env.ShownForm(200, 100);
    auto* ok = Place(new TBitBtn(form), form, 10, 10, 77, 27);
    ok->SetKind(bkOK);
    // Measures with the button's own font, since textW has to match the width the layout uses.
    ok->Canvas().Font().Assign(ok->Font());
    const int textW = ok->Canvas().TextWidth("OK");
    struct Case {
        int margin, spacing;
        // Expected gaps: left of the glyph, between glyph and caption, right of the caption.
        int left, between, right;
    };
    // The width left for the three gaps. With a caption 20 wide it is 39: margin 2 and automatic
    // spacing leave 37, split into 18 and 19, and two automatic values give 13, 13 and 13.
    const int free = 77 - 18 - textW;
    // A value of -1 leaves that gap to the layout. With Margin -1 and Spacing 4, the 35 pixels
    // left of those 39 go 18 to the left and 17 to the right.
    const Case cases[] = {
        {2, -1, 2, (free - 2) / 2, free - 2 - (free - 2) / 2},
        {5, 3, 5, 3, free - 8},
        {-1, 4, (free - 4 + 1) / 2, 4, free - 4 - (free - 4 + 1) / 2},
        {-1, -1, free / 3, free / 3, free - 2 * (free / 3)},
        {0, 0, 0, 0, free},
    };
    for (const Case& c : cases) {
        ok->SetMargin(c.margin);
        ok->SetSpacing(c.spacing);
        const auto layout = ok->Layout();
        SCOPED_TRACE("Margin " + std::to_string(c.margin) + ", Spacing " +
                     std::to_string(c.spacing));
        EXPECT_EQ(layout.GlyphPos.X, c.left);
        EXPECT_EQ(layout.TextRect.Left - (layout.GlyphPos.X + 18), c.between);
        EXPECT_EQ(77 - layout.TextRect.Right, c.right);
        // The 9 spare rows are halved rounding up, which puts 5 above the glyph.
        EXPECT_EQ(layout.GlyphPos.Y, (27 - 18 + 1) / 2);
    }
}

TEST(BitBtn, WithoutGlyphTheCaptionIsCentred) {
    ombrix::testing::HeadlessApp env;
    TForm* form = env.ShownForm(200, 100);
    auto* b = new TBitBtn(form);
    b->SetParent(form);
    b->SetCaption("Button");
    const auto layout = b->Layout();
    // No size is set, so 75 stands for the default width; a difference of 1 allows for an odd
    // leftover pixel.
    EXPECT_LE(std::abs(layout.TextRect.Left - (75 - layout.TextRect.Right)), 1);
}

} // namespace
