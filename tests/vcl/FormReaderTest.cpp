// Reading form descriptions into components: every kind of value, the order of the work
// (parent before properties, properties in file order, Loaded after everything), events,
// references, tab orders, the scaling to the screen's resolution, errors and bad input.

#include "FormTestClasses.h"

#include "support/ThrowsWithText.h"
#include "vcl/app/Timer.h"
#include "vcl/controls/Image.h"
#include "vcl/controls/Memo.h"
#include "vcl/controls/ScrollBar.h"
#include "vcl/core/SysUtils.h"
#include "vcl/descriptions/DesignedForm.h"
#include "vcl/descriptions/FormReader.h"
#include "vcl/descriptions/FormScaling.h"
#include "vcl/descriptions/Resources.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using ombrix::testing::ErrorText;
using ombrix::testing::ThrowsWithText;

namespace ombrix::testing {

using namespace vcl;
namespace {

// "" when the text reads, else the error's message.
std::string ReadError(TComponent& root, const std::string& text) {
    // The text is read into a root that already exists, so a test can look at the same object
    // after a read that failed.
    return ErrorText<EReadError>([&] { ReadComponentText(text, root); });
}

// A form holding one object X of the class, whose properties start on line 3.
std::string OneObject(const std::string& className, const std::string& properties) {
    return "object TestForm: TTestForm\n  object X: " + className + "\n" + properties +
           "  end\nend\n";
}

// A missing X and an X of another class both end in the exception, because dynamic_cast of null
// gives null. It throws because the function must return a reference, and gtest's ASSERT macros
// work only in functions that return void.
template <class T> T& X(TTestForm& form) {
    auto* x = dynamic_cast<T*>(form.FindComponent("X"));
    if (!x) throw Exception("no X of the expected class");
    return *x;
}

// One row of the table: the class of X, its property lines, and a check that runs on the form
// after the text was read without error.
struct ValueCase {
    const char* Class;
    std::string Properties;
    std::function<void(TTestForm&)> Check;
};

TEST(FormReader, ReadsEveryKindOfValue) {
    // Three pixels wide and two high, which the TImage row below checks after the bytes have gone
    // through the hexadecimal text and back.
    const std::vector<uint8_t> picture = SmallBmp(3, 2);
    const ValueCase cases[] = {
        {"TPanel", "    BevelWidth = 3\n",
         [](TTestForm& f) { EXPECT_EQ(X<TPanel>(f).BevelWidth(), 3); }},
        {"TPanel", "    Font.Height = -20\n",
         [](TTestForm& f) {
             // A negative height must arrive with its sign. Setting one part of the font also has
             // to detach the panel from its parent's font, hence the ParentFont check.
             EXPECT_EQ(X<TPanel>(f).Font().Height(), -20);
             EXPECT_FALSE(X<TPanel>(f).ParentFont());
         }},
        {"TPanel", "    Font.Name = 'Arial'\n",
         [](TTestForm& f) { EXPECT_EQ(X<TPanel>(f).Font().Name(), "Arial"); }},
        {"TPanel", "    Caption = 'It''s'#9'ok' +\n      ' joined'\n",
         [](TTestForm& f) { EXPECT_EQ(X<TPanel>(f).Caption(), "It's\tok joined"); }},
        {"TPanel", "    Align = alClient\n",
         [](TTestForm& f) { EXPECT_EQ(X<TPanel>(f).Align(), alClient); }},
        {"TPanel", "    Visible = False\n",
         [](TTestForm& f) { EXPECT_FALSE(X<TPanel>(f).Visible()); }},
        {"TPanel", "    Enabled = false\n",
         [](TTestForm& f) { EXPECT_FALSE(X<TPanel>(f).Enabled()); }},
        {"TPanel", "    Color = clTeal\n",
         [](TTestForm& f) { EXPECT_EQ(X<TPanel>(f).Color(), clTeal); }},
        {"TPanel", "    Color = 255\n",
         [](TTestForm& f) { EXPECT_EQ(X<TPanel>(f).Color(), clRed); }},
        {"TPanel", "    Color = clBtnShadow\n",
         [](TTestForm& f) { EXPECT_EQ(X<TPanel>(f).Color(), clBtnShadow); }},
        {"TPanel", "    Font.Style = [fsBold, fsStrikeOut]\n",
         [](TTestForm& f) { EXPECT_EQ(X<TPanel>(f).Font().Style(), fsBold | fsStrikeOut); }},
        {"TPanel", "    Font.Style = [fsItalic]\n    Font.Style = []\n",
         [](TTestForm& f) { EXPECT_EQ(X<TPanel>(f).Font().Style(), 0); }},
        {"TPanel", "    Tag = -7\n", [](TTestForm& f) { EXPECT_EQ(X<TPanel>(f).Tag(), -7); }},
        {"TPanel", "    Hint = 'help'\n    ShowHint = True\n",
         [](TTestForm& f) {
             EXPECT_EQ(X<TPanel>(f).Hint(), "help");
             EXPECT_TRUE(X<TPanel>(f).ShowHint());
         }},
        {"TPanel", "    DragMode = dmAutomatic\n    DragCursor = crDrag\n    PopupMenu = Menu1\n",
         [](TTestForm&) {}},
        {"TProbe", "    Cursor = crHourGlass\n",
         [](TTestForm& f) { EXPECT_EQ(X<TProbe>(f).Cursor(), -11); }},
        {"TProbe", "    Cursor = -3\n", [](TTestForm& f) { EXPECT_EQ(X<TProbe>(f).Cursor(), -3); }},
        {"TMemo", "    Lines.Strings = (\n      'one'\n      ''\n      #9'three')\n",
         [](TTestForm& f) {
             // The empty string has to stay as a line of its own, and #9 directly before a quoted
             // part belongs to the same string, so three lines come out and not two or four.
             EXPECT_EQ(X<TMemo>(f).Lines().Items(),
                       (std::vector<std::string>{"one", "", "\tthree"}));
         }},
        {"TImage", "    Picture.Data = " + HexOf(picture) + "\n",
         [](TTestForm& f) {
             TPicture& p = X<TImage>(f).Picture();
             // These two stop the check early, because row 1, column 2 exists only in a picture of
             // at least 3 by 2 pixels.
             ASSERT_EQ(p.Width(), 3);
             ASSERT_EQ(p.Height(), 2);
             EXPECT_EQ(p.Bitmap()->ScanLine(1)[2], static_cast<TPixel>(80 << 16 | 40 << 8 | 200));
         }},
        {"TBitBtn", "    Glyph.Data = " + HexOf(SmallBmp(4, 2)) + "\n    NumGlyphs = 2\n",
         [](TTestForm& f) {
             // The width stays 4 with NumGlyphs at 2: the property gives the whole strip, not the
             // 2 pixels of a single glyph.
             EXPECT_EQ(X<TBitBtn>(f).Glyph().Width(), 4);
             EXPECT_EQ(X<TBitBtn>(f).NumGlyphs(), 2);
         }},
        {"TBitBtn", "    Kind = bkOK\n",
         [](TTestForm& f) {
             // Neither Caption nor Default is in the text; both have to follow from setting Kind.
             EXPECT_EQ(X<TBitBtn>(f).Caption(), "OK");
             EXPECT_TRUE(X<TBitBtn>(f).Default());
         }},
        {"TBitBtn", "    ModalResult = mrCancel\n",
         [](TTestForm& f) { EXPECT_EQ(X<TBitBtn>(f).ModalResult(), mrCancel); }},
        {"TBitBtn", "    ModalResult = 1\n",
         [](TTestForm& f) { EXPECT_EQ(X<TBitBtn>(f).ModalResult(), mrOk); }},
        // Min, Max and Position are checked only once loaded, in whatever order they came.
        {"TScrollBar", "    Position = 15\n    Max = 20\n    Min = 10\n",
         [](TTestForm& f) {
             EXPECT_EQ(X<TScrollBar>(f).Min(), 10);
             EXPECT_EQ(X<TScrollBar>(f).Max(), 20);
             EXPECT_EQ(X<TScrollBar>(f).Position(), 15);
         }},
        {"TScrollBar", "    Kind = sbVertical\n",
         [](TTestForm& f) { EXPECT_EQ(X<TScrollBar>(f).Kind(), sbVertical); }},
        {"TLabel", "    WordWrap = True\n    Alignment = taCenter\n",
         [](TTestForm& f) {
             EXPECT_TRUE(X<TLabel>(f).WordWrap());
             EXPECT_EQ(X<TLabel>(f).Alignment(), taCenter);
         }},
        {"TTimer", "    Interval = 250\n    Enabled = False\n",
         [](TTestForm& f) {
             EXPECT_EQ(X<TTimer>(f).Interval(), 250);
             EXPECT_FALSE(X<TTimer>(f).Enabled());
         }},
    };
    for (const ValueCase& c : cases) {
        // The checks are shared lambdas without any text of their own, so the trace tells which
        // row a failure belongs to.
        SCOPED_TRACE(c.Properties);
        // Each row gets a new form, since every description here creates a component named X and a
        // second X in the same form would be refused.
        FormFixture fx;
        // The check needs X to exist, so a failed read ends the whole test here and the rows after
        // it don't run.
        ASSERT_EQ(ReadError(*fx.Form, OneObject(c.Class, c.Properties)), "");
        c.Check(*fx.Form);
    }
}

// A whole description and the complete message expected for it, line number included.
struct ErrorCase {
    std::string Text;
    std::string Message;
};

TEST(FormReader, ErrorsNameTheLineAndLeaveNothingBehind) {
    const std::string form = "object TestForm: TTestForm\n";
    const ErrorCase cases[] = {
        {form + "  object X: TNoSuch\n  end\nend\n", "Line 2: unknown class 'TNoSuch'"},
        {OneObject("TPanel", "    Foo = 1\n"), "Line 3: unknown property 'Foo' of TPanel"},
        {OneObject("TPanel", "    Left = 1\n    Font.Foo = 1\n"),
         "Line 4: unknown property 'Font.Foo' of TPanel"},
        {OneObject("TPanel", "    Left = 'ten'\n"),
         "Line 3: property Left of TPanel takes an integer, not a string"},
        {OneObject("TPanel", "    Color = 'red'\n"),
         "Line 3: property Color of TPanel takes an identifier or an integer, not a string"},
        {OneObject("TPanel", "    Align = alMiddle\n"),
         "Line 3: unknown value 'alMiddle' for property Align of TPanel (alNone, alTop, alBottom, "
         "alLeft, alRight, alClient)"},
        {OneObject("TPanel", "    Visible = Maybe\n"),
         "Line 3: unknown value 'Maybe' for property Visible of TPanel (True or False)"},
        {OneObject("TPanel", "    Color = clPlaid\n"),
         "Line 3: unknown colour 'clPlaid' for property Color of TPanel"},
        {OneObject("TPanel", "    Font.Style = [fsBold, fsWide]\n"),
         "Line 3: unknown value 'fsWide' in the set of property Font.Style of TPanel (fsBold, "
         "fsItalic, fsUnderline, fsStrikeOut)"},
        {OneObject("TTimer", "    Interval = 70000\n"),
         "Line 3: value 70000 out of range for property Interval of TTimer (0..65535)"},
        {OneObject("TPanel", "    Left = 99999999999\n"),
         "Line 3: value 99999999999 out of range for property Left of TPanel "
         "(-2147483648..2147483647)"},
        {OneObject("TBitBtn", "    OnClick = Nowhere\n"),
         "Line 3: unknown method 'Nowhere' for property OnClick of TBitBtn: TTestForm publishes "
         "no method of that name"},
        {OneObject("TBitBtn", "    OnClick = Pressed\n"),
         "Line 3: method Pressed of TTestForm does not fit the event OnClick"},
        {OneObject("TPanel", "    OnDragDrop = Nowhere\n"),
         "Line 3: unknown method 'Nowhere' for property OnDragDrop of TPanel: TTestForm "
         "publishes no method of that name"},
        {form + "  ActiveControl = Nobody\nend\n",
         "Line 2: unknown component 'Nobody' for property ActiveControl of TTestForm"},
        {form + "  ActiveControl = Label1\n  object Label1: TLabel\n  end\nend\n",
         "Line 2: component Label1 cannot be the property ActiveControl of TTestForm"},
        {form + "  object Panel1: TPanel\n  end\n  object Panel1: TPanel\n  end\nend\n",
         "Line 4: A component named Panel1 already exists"},
        {form + "  object Panel1: TLabel\n  end\nend\n",
         "Line 2: field Panel1 of TTestForm cannot hold a TLabel"},
        {OneObject("TImage", "    Picture.Data = {424D00000000}\n"),
         "Line 3: Bitmap image is not valid"},
        {OneObject("TImage", "    Picture.Data = {0102}\n"),
         "Line 3: the data of property Picture.Data of TImage is not a bitmap or an icon"},
        {OneObject("TBitBtn", "    Glyph.Data = {00000100}\n"),
         "Line 3: the data of property Glyph.Data of TBitBtn is not a bitmap"},
        {form + "  object L: TLabel\n    object M: TLabel\n    end\n  end\nend\n",
         "Line 3: control M needs a windowed parent, and L is a TLabel"},
        {form + "  object Other: TForm\n  end\nend\n",
         "Line 2: class TForm cannot be created by a form description"},
        {form + "  object X: TControl\n  end\nend\n",
         "Line 2: class TControl cannot be created by a form description"},
        {"object X: TPanel\nend\n", "Line 1: a TPanel cannot be read into a TTestForm"},
        {"object X: TNoSuchForm\nend\n", "Line 1: unknown class 'TNoSuchForm'"},
        // Checked when the scroll bar is loaded, after the whole description.
        {OneObject("TScrollBar", "    Min = 10\n    Max = 5\n"),
         "Line 2: Scroll bar property out of range"},
        // The text layer's own errors come through unchanged.
        {form + "  Left = \nend\n",
         "Line 2: expected a value for property Left, found end of line"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.Text);
        FormFixture fx;
        // This expects and does not assert, so the state of the form is still checked when the
        // message differs.
        EXPECT_EQ(ReadError(*fx.Form, c.Text), c.Message);
        // Several rows fail late. ActiveControl = Label1 is rejected only after Label1 was
        // created, because references wait for the end of the description, and that label has to
        // be removed again.
        EXPECT_EQ(fx.Form->ComponentCount(), 0);
        EXPECT_EQ(fx.Form->Panel1, nullptr);
        EXPECT_EQ(fx.Form->Label1, nullptr);
        // Parent and owner are separate links, so the list of child controls is checked as well as
        // the list of owned components.
        EXPECT_EQ(fx.Form->ControlCount(), 0);
        // The form outlives the failed read, so the loading state has to end on this path too.
        EXPECT_FALSE(fx.Form->IsLoading());
    }
}

TEST(FormReader, ParentIsSetBeforeTheProperties) {
    FormFixture fx;
    // The size is fixed before reading so that the pixel looked at below, row 5 and column 5, lies
    // inside the form's surface.
    fx.Form->SetClientSize(200, 200);
    ASSERT_EQ(ReadError(*fx.Form, "object TestForm: TTestForm\n"
                                  "  object Panel1: TPanel\n"
                                  "    Left = 0\n"
                                  "    Top = 0\n"
                                  "    BevelOuter = bvNone\n"
                                  "    object Probe1: TProbe\n"
                                  "      DrawColor = clRed\n"
                                  "      First = 1\n"
                                  "    end\n"
                                  "  end\n"
                                  "end\n"),
              "");
    // The probes log their parent at each write. Had Probe1 been given its parent after its
    // properties, the first two entries would not say Panel1. At Loaded the form owns 2
    // components, Panel1 and Probe1.
    const std::vector<std::string> expected = {
        "Probe1.DrawColor parent=Panel1 loading", "Probe1.First parent=Panel1 loading",
        "Probe1.Loaded parent=Panel1 loading owned=2", "TestForm.Loaded parent=none loading"};
    EXPECT_EQ(ProbeLog(), expected);
    // The colour was drawn on the form's surface at once, while reading.
    EXPECT_EQ(fx.Form->SurfaceView().Pixels[5 * fx.Form->SurfaceView().Stride + 5],
              ColorToPixel(clRed));
}

TEST(FormReader, PropertiesAreSetInFileOrderThroughTheirWriteMethods) {
    FormFixture fx;
    // Second is given twice with First between them, so sorting the properties or merging the
    // repeated one would change the log.
    ASSERT_EQ(ReadError(*fx.Form, OneObject("TProbe", "    Second = 2\n    First = 1\n"
                                                      "    Second = 3\n")),
              "");
    // Three writes are expected for three lines: the repeated property is neither an error nor
    // skipped.
    const std::vector<std::string> expected = {
        "X.Second parent=TestForm loading", "X.First parent=TestForm loading",
        "X.Second parent=TestForm loading", "X.Loaded parent=TestForm loading owned=1",
        "TestForm.Loaded parent=none loading"};
    EXPECT_EQ(ProbeLog(), expected);
    // The last write wins, 3 over 2.
    EXPECT_EQ(X<TProbe>(*fx.Form).Second(), 3);
    // A font set on the control, then ParentFont again: the later line wins.
    fx.Renew();
    // The first line detaches the panel from the form's font with a height of -20; the second must
    // undo that.
    ASSERT_EQ(ReadError(*fx.Form, OneObject("TPanel", "    Font.Height = -20\n"
                                                      "    ParentFont = True\n")),
              "");
    EXPECT_TRUE(X<TPanel>(*fx.Form).ParentFont());
    // Compared with the form's height and not a fixed number: the -20 has to be gone completely.
    EXPECT_EQ(X<TPanel>(*fx.Form).Font().Height(), fx.Form->Font().Height());
}

TEST(FormReader, LoadedRunsOnceOnEveryComponentAfterTheWholeDescription) {
    FormFixture fx;
    // Probe2 sits inside Panel1 and Holder isn't a control, so the order of Loaded is tested
    // across nesting levels and kinds of component.
    ASSERT_EQ(ReadError(*fx.Form, "object TestForm: TTestForm\n"
                                  "  object Probe1: TProbe\n"
                                  "    First = 1\n"
                                  "  end\n"
                                  "  object Holder: TProbeComponent\n"
                                  "  end\n"
                                  "  object Panel1: TPanel\n"
                                  "    object Probe2: TProbe\n"
                                  "      Second = 2\n"
                                  "    end\n"
                                  "  end\n"
                                  "end\n"),
              "");
    // Creation order, the root last; each still loading when called, with all four made.
    const std::vector<std::string> expected = {
        "Probe1.First parent=TestForm loading",          "Probe2.Second parent=Panel1 loading",
        "Probe1.Loaded parent=TestForm loading owned=4", "Holder.Loaded loading",
        "Probe2.Loaded parent=Panel1 loading owned=4",   "TestForm.Loaded parent=none loading",
    };
    EXPECT_EQ(ProbeLog(), expected);
    // The log shows the components still loading inside Loaded, so the flag can only be cleared
    // after those calls; here it must be off for each of them.
    for (int i = 0; i < fx.Form->ComponentCount(); ++i)
        EXPECT_FALSE(fx.Form->Components(i)->IsLoading());
    EXPECT_FALSE(fx.Form->IsLoading());
    // The field and the lookup by name must lead to the same object, and the form itself owns it.
    EXPECT_EQ(fx.Form->Holder, fx.Form->FindComponent("Holder"));
    EXPECT_EQ(fx.Form->Holder->Owner(), fx.Form);
}

TEST(FormReader, EventsBindToTheFormsMethodsByName) {
    FormFixture fx;
    // The method is written clicked here and Clicked in other tests. Both have to bind, so method
    // names are matched without regard to case.
    ASSERT_EQ(ReadError(*fx.Form, "object TestForm: TTestForm\n"
                                  "  OnResize = Resized\n"
                                  "  object Button1: TBitBtn\n"
                                  "    OnClick = clicked\n"
                                  "    OnMouseDown = Pressed\n"
                                  "  end\n"
                                  "end\n"),
              "");
    // Button1 is never assigned by the test; the reader fills the field because the object in the
    // text has the same name.
    TBitBtn* button = fx.Form->Button1;
    ASSERT_NE(button, nullptr);
    button->Click();
    EXPECT_EQ(fx.Form->Clicks, 1);
    EXPECT_EQ(fx.Form->LastSender, button);
    // The handler is called directly, with no mouse message involved. Of the arguments 1, 0, 3, 4
    // the form records the first and the last two, which gives 1@3,4.
    button->OnMouseDown(button, 1, 0, 3, 4);
    EXPECT_EQ(fx.Form->LastMouse, "1@3,4");
    // Not while loading; on a size change afterwards.
    EXPECT_EQ(fx.Form->Resizes, 0);
    // Ten pixels are added to the present width so that the size really changes, and one change
    // must give exactly one OnResize.
    fx.Form->SetClientSize(fx.Form->ClientWidth() + 10, fx.Form->ClientHeight());
    EXPECT_EQ(fx.Form->Resizes, 1);
}

TEST(FormReader, TimerEventsTickThroughTheMessageLoop) {
    FormFixture fx;
    ASSERT_EQ(
        ReadError(*fx.Form, OneObject("TTimer", "    Interval = 50\n    OnTimer = Clicked\n")), "");
    // The loop ends at the first tick and gives up after five rounds, so a timer that never fires
    // shows up as a failed check below.
    for (int i = 0; i < 5 && fx.Form->Clicks == 0; ++i)
        fx.Env.App->ProcessMessages();
    // Above zero is enough: the test is about the event arriving with the timer as its sender, not
    // about how many ticks came.
    EXPECT_GT(fx.Form->Clicks, 0);
    EXPECT_EQ(fx.Form->LastSender, fx.Form->FindComponent("X"));
}

TEST(FormReader, ReferencesAreResolvedAfterTheWholeDescription) {
    FormFixture fx;
    ASSERT_EQ(ReadError(*fx.Form, "object TestForm: TTestForm\n"
                                  "  ActiveControl = Button1\n"
                                  "  object Label1: TLabel\n"
                                  "    FocusControl = Button1\n"
                                  "  end\n"
                                  "  object Panel1: TPanel\n"
                                  "    object Button1: TBitBtn\n"
                                  "    end\n"
                                  "  end\n"
                                  "end\n"),
              "");
    ASSERT_NE(fx.Form->Button1, nullptr);
    EXPECT_EQ(fx.Form->ActiveControl(), fx.Form->Button1);
    EXPECT_EQ(fx.Form->Label1->FocusControl(), fx.Form->Button1);
    // Button1 is a child of Panel1 but is found by name through the form, so references work
    // across nesting levels.
    EXPECT_EQ(fx.Form->Panel1->ControlCount(), 1);
}

TEST(FormReader, TabOrdersLandWhereStoredWhateverTheTextOrder) {
    FormFixture fx;
    // When A's TabOrder of 2 is read, A is the only panel and there is no place 2 yet. After the
    // whole text the order by stored number is B at 0, C at 1, A at 2.
    ASSERT_EQ(ReadError(*fx.Form, "object TestForm: TTestForm\n"
                                  "  object A: TPanel\n    TabOrder = 2\n  end\n"
                                  "  object B: TPanel\n    TabOrder = 0\n  end\n"
                                  "  object C: TPanel\n    TabOrder = 1\n  end\n"
                                  "end\n"),
              "");
    std::vector<std::string> order;
    for (TWinControl* w : fx.Form->TabList())
        order.push_back(w->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"B", "C", "A"}));
}

TEST(FormReader, ASecondFormOfTheSameDescriptionGetsAUniqueName) {
    FormFixture fx;
    const std::string text = "object TestForm: TTestForm\nend\n";
    ASSERT_EQ(ReadError(*fx.Form, text), "");
    // The application is passed as the owner, which is why the test does not delete this form.
    auto* second = new TTestForm(fx.Env.App.get());
    ASSERT_EQ(ReadError(*second, text), "");
    EXPECT_EQ(fx.Form->Name(), "TestForm");
    // A clash between forms is solved by a suffix and the first form keeps its name, while two
    // components of one name inside a form are an error.
    EXPECT_EQ(second->Name(), "TestForm_1");
}

// Designed at 96 pixels per inch with a text height of 16; the scaling starts from these two
// numbers. Label1 has a font of its own, and AutoSize is off so that its bounds come from the
// scaling and not from fitting the caption. The font is named so that the test can measure the
// same one.
const char* const kScaledForm = "object TestForm: TTestForm\n"
                                "  Left = 10\n"
                                "  Top = 20\n"
                                "  ClientWidth = 300\n"
                                "  ClientHeight = 200\n"
                                "  Font.Height = -13\n"
                                "  Font.Name = 'Arial'\n"
                                "  PixelsPerInch = 96\n"
                                "  TextHeight = 16\n"
                                "  object Panel1: TPanel\n"
                                "    Left = 8\n"
                                "    Top = 16\n"
                                "    Width = 100\n"
                                "    Height = 50\n"
                                "    object Label1: TLabel\n"
                                "      Left = 4\n"
                                "      Top = 6\n"
                                "      Width = 30\n"
                                "      Height = 10\n"
                                "      AutoSize = False\n"
                                "      Font.Height = -11\n"
                                "      Font.Name = 'Arial'\n"
                                "    end\n"
                                "  end\n"
                                "end\n";

TEST(FormReader, ScalesAFormDesignedAtAnotherResolution) {
    // Factors of 1.25 and 1.5 against the design resolution of 96.
    for (int ppi : {120, 144}) {
        SCOPED_TRACE(ppi);
        FormFixture fx;
        // The resolution has to be set before the read, because the form is scaled as part of it.
        fx.Env.Screen->SetPixelsPerInch(ppi);
        ASSERT_EQ(ReadError(*fx.Form, kScaledForm), "");
        // The font first follows the screen, then everything follows the text in it.
        TFont font;
        font.SetName("Arial");
        // At 120 pixels per inch this is -13 * 120 / 96 = -16.25 before rounding.
        font.SetHeight(MulDiv(-13, ppi, 96));
        // The height is measured and not written down as a number, since it depends on the font
        // that is really used.
        const int th = FontTextHeight(font);
        ASSERT_NE(th, 16) << "the text height must change for this to show anything";
        // Positions and sizes follow the ratio of text heights, not of resolutions. With a th of
        // 20, a width of 300 would become 375 and a Left of 8 would become 10.
        auto s = [th](int v) { return MulDiv(v, th, 16); };
        TTestForm& f = *fx.Form;
        EXPECT_EQ(f.Font().Height(), font.Height());
        EXPECT_EQ(f.PixelsPerInch(), ppi);
        // The form now reports the measured height in place of the 16 from the text, matching its
        // new size.
        EXPECT_EQ(f.DesignTextHeight(), th);
        // The form's position on the screen is not scaled; only its client area and contents are.
        EXPECT_EQ(f.Left(), 10);
        EXPECT_EQ(f.Top(), 20);
        EXPECT_EQ(f.ClientWidth(), s(300));
        EXPECT_EQ(f.ClientHeight(), s(200));
        EXPECT_EQ(f.Panel1->BoundsRect(), Bounds(s(8), s(16), s(100), s(50)));
        EXPECT_EQ(f.Label1->BoundsRect(), Bounds(s(4), s(6), s(30), s(10)));
        // Label1's own font goes by the text height ratio like the bounds, whereas the form's font
        // went by the resolution. With a th of 20, -11 becomes -13.75 before rounding.
        EXPECT_EQ(f.Label1->Font().Height(), s(-11));
        // The panel takes its font from the form, scaled already.
        EXPECT_EQ(f.Panel1->Font().Height(), font.Height());
    }
}

TEST(FormReader, DoesNotScaleAtTheDesignResolutionOrWithoutDesignMetrics) {
    struct Case {
        int ScreenPpi;
        std::string Text;
    };
    std::string withoutPpi = kScaledForm;
    // 21 is the length of that line with its indentation and line break. Both numbers must change
    // together if the line in kScaledForm does. TextHeight stays in the text, so this also shows
    // that it does not cause scaling alone.
    withoutPpi.erase(withoutPpi.find("  PixelsPerInch = 96\n"), 21);
    // The first case has the design metrics but a screen of the same resolution, the second
    // another resolution but no PixelsPerInch to compare it with.
    const Case cases[] = {{96, kScaledForm}, {120, withoutPpi}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ScreenPpi);
        FormFixture fx;
        fx.Env.Screen->SetPixelsPerInch(c.ScreenPpi);
        ASSERT_EQ(ReadError(*fx.Form, c.Text), "");
        // All values must be exactly those in the text, the form's font included, even on the
        // screen with 120 pixels per inch.
        EXPECT_EQ(fx.Form->Font().Height(), -13);
        EXPECT_EQ(fx.Form->ClientWidth(), 300);
        EXPECT_EQ(fx.Form->Panel1->BoundsRect(), Bounds(8, 16, 100, 50));
        EXPECT_EQ(fx.Form->Label1->Font().Height(), -11);
    }
}

// Shared by the two tests below. It mixes nesting, events, references that point forward, a set
// and a component that is not a control, so that damage can hit many paths of the reader. Keep
// each property on one line with " = " before the value, and end the text with a line break: the
// mutation loop relies on both.
const char* const kSample = "object TestForm: TTestForm\n"
                            "  Left = 16\n"
                            "  Top = 98\n"
                            "  ClientWidth = 338\n"
                            "  ClientHeight = 200\n"
                            "  Caption = 'Sample'\n"
                            "  Font.Height = -13\n"
                            "  Font.Style = [fsBold]\n"
                            "  ActiveControl = Button1\n"
                            "  OnResize = Resized\n"
                            "  object Panel1: TPanel\n"
                            "    Align = alTop\n"
                            "    Height = 60\n"
                            "    BevelInner = bvLowered\n"
                            "    TabOrder = 0\n"
                            "    object Probe1: TProbe\n"
                            "      DrawColor = clTeal\n"
                            "      Cursor = crCross\n"
                            "    end\n"
                            "    object Button1: TBitBtn\n"
                            "      Caption = '&Go'\n"
                            "      OnClick = Clicked\n"
                            "    end\n"
                            "  end\n"
                            "  object Label1: TLabel\n"
                            "    Top = 70\n"
                            "    Caption = 'Value:'\n"
                            "    FocusControl = Button1\n"
                            "  end\n"
                            "  object Holder: TProbeComponent\n"
                            "    Tag = 3\n"
                            "  end\n"
                            "end\n";

TEST(FormReader, TruncatedDescriptionsReadOrFailCleanly) {
    FormFixture fx;
    const std::string sample = kSample;
    int read = 0;
    // Starts with the empty text and ends with the complete one, cutting after every character, so
    // also inside names, strings and sets.
    for (size_t n = 0; n <= sample.size(); ++n) {
        // A prefix that reads leaves its components behind, so each attempt needs a fresh form for
        // the count below to mean anything.
        fx.Renew();
        const std::string error = ReadError(*fx.Form, sample.substr(0, n));
        if (error.empty()) {
            ++read;
        } else {
            // rfind with position 0 can match only at the start, so this tests that the message
            // begins with a line number.
            EXPECT_EQ(error.rfind("Line ", 0), 0u) << error;
            EXPECT_EQ(fx.Form->ComponentCount(), 0);
        }
    }
    // The whole text, and the text without its final line break.
    EXPECT_EQ(read, 2);
}

TEST(FormReader, MutatedValuesReadOrFailCleanly) {
    FormFixture fx;
    const std::string sample = kSample;
    // One or more values for each kind the text knows: identifier, integer, string, set, list and
    // binary data. Most are therefore of the wrong kind for a given property, and 99999999999 does
    // not fit into 32 bits.
    const char* const replacements[] = {"Wrong",    "99999999999", "-1",   "'text'", "[]",
                                        "[fsBold]", "()",          "{00}", "{424D}", "0"};
    size_t lineStart = 0;
    while (lineStart < sample.size()) {
        // This is always found because the sample ends with a line break. Without it lineEnd would
        // be npos, lineEnd + 1 would wrap to 0 and the loop would start again for ever.
        const size_t lineEnd = sample.find('\n', lineStart);
        // The search does not stop at the end of the line, so on an object or end line it finds a
        // later property; the comparison with lineEnd skips those lines.
        const size_t eq = sample.find(" = ", lineStart);
        if (eq != std::string::npos && eq < lineEnd)
            for (const char* value : replacements) {
                // Keeps everything up to and including " = " and everything from the line break
                // on, so one value changes and the line count stays the same: "  Left = 16"
                // becomes "  Left = Wrong".
                std::string text = sample.substr(0, eq + 3) + value + sample.substr(lineEnd);
                fx.Renew();
                const std::string error = ReadError(*fx.Form, text);
                // Some replacements are valid, such as 0 or -1 for Left, so a read without error
                // is accepted as it is.
                if (!error.empty()) {
                    EXPECT_EQ(error.rfind("Line ", 0), 0u) << error;
                    EXPECT_EQ(fx.Form->ComponentCount(), 0);
                    // With FocusControl = Wrong the failure comes after Button1 was created, so
                    // its field has to be cleared again.
                    EXPECT_EQ(fx.Form->Button1, nullptr);
                }
            }
        lineStart = lineEnd + 1;
    }
}

// A form laid out by a description stored in the program, as the demonstration's are.
class TDesignedTestForm : public TForm {
public:
    // The description is read in the constructor's body. The default member initialisers have run
    // by then, so the nullptr of Panel1 cannot overwrite the pointer that the reader stores.
    explicit TDesignedTestForm(TComponent* owner) : TForm(owner) {
        InitInheritedComponent(*this, "TDesignedTestForm", [](TClassBuilder<TDesignedTestForm>& c) {
            // These strings are what the text is matched against: the object named Panel1 fills
            // the pointer, and OnClick = Clicked finds the method. A field that is not listed here
            // would stay null.
            c.Field("Panel1", &TDesignedTestForm::Panel1)
                .Method("Clicked", &TDesignedTestForm::Clicked);
        });
    }
    const char* ClassName() const override { return "TDesignedTestForm"; }
    TPanel* Panel1 = nullptr;
    // The single TObject* parameter is the sender, the signature that OnClick takes.
    void Clicked(TObject*) { ++Clicks; }
    int Clicks = 0;
};

// Has no registered resource, so its constructor is expected to throw. The builder function is
// empty because there are no fields or methods to bind.
class TMissingDescriptionForm : public TForm {
public:
    explicit TMissingDescriptionForm(TComponent* owner) : TForm(owner) {
        InitInheritedComponent(*this, "TMissingDescriptionForm", [](auto&) {});
    }
};

TEST(FormResources, FormsReadTheResourceNamedLikeTheirClass) {
    // Static, because the registration takes a pointer and a length and can still be looked up
    // after this test has returned.
    static const char kText[] = "object Designed: TDesignedTestForm\n"
                                "  Caption = 'From a resource'\n"
                                "  object Panel1: TPanel\n"
                                "    OnClick = Clicked\n"
                                "  end\n"
                                "end\n";
    // The - 1 leaves out the terminating zero; with it the resource would be one character longer
    // than the text it is compared with below.
    RegisterResource("tdesignedtestform", kText, sizeof kText - 1);
    // Registered in lower case and found in upper case: resource names ignore case.
    EXPECT_EQ(FindResource("TDESIGNEDTESTFORM"), std::string_view(kText));
    // An unknown name gives an empty view here; the exception comes only when a form needs the
    // resource.
    EXPECT_EQ(FindResource("TNoSuchResource"), std::string_view());

    HeadlessApp env;
    TDesignedTestForm* form = nullptr;
    // CreateForm takes the class from the type of the variable and stores the new form in it.
    env.App->CreateForm(form);
    // The name comes from the object line of the text, not from the class or the resource.
    EXPECT_EQ(form->Name(), "Designed");
    EXPECT_EQ(form->Caption(), "From a resource");
    ASSERT_NE(form->Panel1, nullptr);
    form->Panel1->Click();
    EXPECT_EQ(form->Clicks, 1);
    // The first form created through the application becomes its main form.
    EXPECT_EQ(env.App->MainForm(), form);

    // Without a resource the constructor fails and CreateForm leaves no form behind.
    const int before = env.App->ComponentCount();
    TMissingDescriptionForm* missing = nullptr;
    // The message shows the class name in upper case, the form in which it was looked up.
    EXPECT_TRUE(ThrowsWithText<EResNotFound>([&] { env.App->CreateForm(missing); },
                                             "Resource TMISSINGDESCRIPTIONFORM not found"));
    // The base class had already been given its owner when the constructor threw, so the count
    // shows that the unfinished form was taken off the application's list again.
    EXPECT_EQ(env.App->ComponentCount(), before);
}

} // namespace
} // namespace ombrix::testing
