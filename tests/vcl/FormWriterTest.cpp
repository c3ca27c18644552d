// Writing component trees as form descriptions: defaults left out, table order, nesting,
// storage rules, and round trips through the reader.

#include "FormTestClasses.h"

#include "support/ThrowsWithText.h"
#include "vcl/app/Timer.h"
#include "vcl/controls/Image.h"
#include "vcl/controls/Memo.h"
#include "vcl/controls/ScrollBar.h"
#include "vcl/descriptions/ComponentWriter.h"
#include "vcl/descriptions/FormReader.h"
#include "vcl/descriptions/FormText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using ombrix::testing::ThrowsWithText;

namespace ombrix::testing {

using namespace vcl;
namespace {

using Names = std::vector<std::string>;

// Keeps the order of object.Properties and any repeated name, so comparing the result with a list
// checks the order of writing as well as which properties are there. Properties of child objects
// are not included.
Names PropertyNames(const TFormObject& object) {
    Names names;
    for (const auto& p : object.Properties)
        names.push_back(p.Name);
    return names;
}

// Looks at direct children only, so an object inside Panel1 is not found from the form. The result
// refers into the object passed in and must not outlive it. A missing name throws rather than
// giving back an empty object, so the failure says which name was absent.
const TFormObject& Child(const TFormObject& object, const std::string& name) {
    for (const auto& c : object.Children)
        if (c.Name == name) return c;
    throw Exception("no object " + name);
}

// Must stay in the exact form the writer produces: no property at its default, and all of them in
// the writer's order, since the round trip test compares the parsed trees. The aligned controls
// already sit where alignment puts them: Memo1 has Top 272 and Height 100, which ends at the
// ClientHeight of 372, and its Width equals the ClientWidth of 338. ActiveControl names Button1
// before that object appears and from outside its panel, so reading also has to cope with a
// forward reference.
std::string RichDescription() {
    return "object TestForm: TTestForm\n"
           "  Left = 16\n"
           "  Top = 98\n"
           "  Font.Color = clWindowText\n"
           "  Font.Height = -13\n"
           "  Font.Name = 'Arial'\n"
           "  Font.Style = [fsBold]\n"
           "  OnResize = Resized\n"
           "  ClientWidth = 338\n"
           "  ClientHeight = 372\n"
           "  ActiveControl = Button1\n"
           "  BorderStyle = bsSingle\n"
           "  Caption = 'Round ''trip'''\n"
           "  PixelsPerInch = 96\n"
           "  Position = poScreenCenter\n"
           "  TextHeight = 16\n"
           "  object Panel1: TPanel\n"
           "    Left = 0\n"
           "    Top = 0\n"
           "    Width = 338\n"
           "    Height = 100\n"
           "    Align = alTop\n"
           "    TabOrder = 1\n"
           "    BevelInner = bvLowered\n"
           "    BevelWidth = 2\n"
           "    BorderStyle = bsSingle\n"
           "    object Probe1: TProbe\n"
           "      Left = 4\n"
           "      Top = 4\n"
           "      Width = 20\n"
           "      Height = 20\n"
           "      Cursor = crCross\n"
           "      First = 5\n"
           "      DrawColor = clTeal\n"
           "    end\n"
           "    object Picture: TImage\n"
           "      Left = 30\n"
           "      Top = 4\n"
           "      Width = 40\n"
           "      Height = 30\n"
           "      Picture.Data = " +
           HexOf(SmallBmp(3, 2)) +
           "\n"
           "      Stretch = True\n"
           "    end\n"
           "    object Button1: TBitBtn\n"
           "      Left = 80\n"
           "      Top = 4\n"
           "      Width = 90\n"
           "      Height = 30\n"
           "      Font.Color = clBlack\n"
           "      Font.Height = -11\n"
           "      Font.Name = 'MS Sans Serif'\n"
           "      Font.Style = [fsBold, fsItalic]\n"
           "      ParentFont = False\n"
           "      OnClick = Clicked\n"
           "      TabOrder = 0\n"
           "      Caption = '&Go'\n"
           "      Glyph.Data = " +
           HexOf(SmallBmp(4, 2)) +
           "\n"
           "      NumGlyphs = 2\n"
           "    end\n"
           "  end\n"
           "  object Label1: TLabel\n"
           "    Left = 8\n"
           "    Top = 110\n"
           "    Width = 60\n"
           "    Height = 18\n"
           "    Alignment = taRightJustify\n"
           "    AutoSize = False\n"
           "    Caption = 'Value:'\n"
           "    FocusControl = Button1\n"
           "  end\n"
           "  object Scroller: TScrollBar\n"
           "    Left = 80\n"
           "    Top = 110\n"
           "    Width = 121\n"
           "    Height = 16\n"
           "    TabOrder = 0\n"
           "    LargeChange = 4\n"
           "    Max = 20\n"
           "    Position = 5\n"
           "  end\n"
           "  object Memo1: TMemo\n"
           "    Left = 0\n"
           "    Top = 272\n"
           "    Width = 338\n"
           "    Height = 100\n"
           "    Align = alBottom\n"
           "    TabOrder = 2\n"
           "    Lines.Strings = (\n"
           "      #9#9'Title'\n"
           "      'second line')\n"
           "    ReadOnly = True\n"
           "    ScrollBars = ssVertical\n"
           "    WantTabs = True\n"
           "  end\n"
           "  object Holder: TProbeComponent\n"
           "    Tag = 3\n"
           "  end\n"
           "  object Timer1: TTimer\n"
           "    Enabled = False\n"
           "    Interval = 250\n"
           "  end\n"
           "end\n";
}

// Goes from text to form to text twice. Equal texts alone would not notice a property lost on the
// first reading, because it would be missing from both, so the first output is also compared with
// the source description and the two live trees are walked side by side.
TEST(FormWriter, ReadingWhatItWroteGivesTheSameTree) {
    FormFixture fx;
    ReadComponentText(RichDescription(), *fx.Form);
    const std::string first = WriteComponentText(*fx.Form);
    // Not owned by the application, so that it keeps the name of the first.
    auto again = std::make_unique<TTestForm>(nullptr);
    ReadComponentText(first, *again);
    const std::string second = WriteComponentText(*again);
    EXPECT_EQ(first, second);
    // The description above already holds what the writer writes, in its order.
    EXPECT_EQ(ParseFormText(first), ParseFormText(RichDescription()));

    // Fatal on a mismatch, because the loop uses one index for both forms.
    ASSERT_EQ(again->ComponentCount(), fx.Form->ComponentCount());
    for (int i = 0; i < fx.Form->ComponentCount(); ++i) {
        TComponent* a = fx.Form->Components(i);
        TComponent* b = again->Components(i);
        SCOPED_TRACE(a->Name());
        EXPECT_EQ(b->Name(), a->Name());
        EXPECT_STREQ(b->ClassName(), a->ClassName());
        // Timer1 and Holder are not controls and have no bounds, font or parent to compare.
        if (auto* ca = dynamic_cast<TControl*>(a)) {
            auto* cb = static_cast<TControl*>(b);
            EXPECT_EQ(cb->BoundsRect(), ca->BoundsRect());
            EXPECT_EQ(cb->Caption(), ca->Caption());
            // Parents are compared by name because the two trees hold different objects. For
            // controls lying directly on the form this compares the names of the forms themselves,
            // so the second form has to carry the same name as the first.
            EXPECT_EQ(cb->Parent()->Name(), ca->Parent()->Name());
            EXPECT_TRUE(cb->Font().SameAs(ca->Font()));
        }
    }
    // Compares pointers within the second form: a reference has to lead to its own Button1, not to
    // the button of the same name in the first form, which is still alive.
    EXPECT_EQ(again->ActiveControl(), again->Button1);
    EXPECT_EQ(again->Label1->FocusControl(), again->Button1);
    EXPECT_EQ(again->Button1->Glyph().Width(), 4);
    EXPECT_EQ(again->Button1->ParentFont(), false);
    EXPECT_EQ(static_cast<TMemo*>(again->FindComponent("Memo1"))->Lines().Count(), 2);
}

// Each class is created through its registered factory and written untouched, so any extra name in
// the result is a property whose initial value the writer does not take for a default.
TEST(FormWriter, FreshComponentsWriteOnlyTheirBounds) {
    struct Case {
        const char* Class;
        Names Expected;
    };
    const Names bounds = {"Left", "Top", "Width", "Height"};
    // Windowed controls write TabOrder even when nobody has set it.
    const Names windowed = {"Left", "Top", "Width", "Height", "TabOrder"};
    const Case cases[] = {
        {"TPanel", windowed}, {"TScrollBar", windowed}, {"TBitBtn", windowed}, {"TMemo", windowed},
        {"TImage", bounds},   {"TPaintBox", bounds},    {"TLabel", bounds},    {"TProbe", bounds},
        {"TTimer", {}},       {"TProbeComponent", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Class);
        // A new form for every case, so that the component under test is its only child.
        FormFixture fx;
        TComponent* component = Classes().Find(c.Class)->Factory(fx.Form);
        // The writer leaves out components without a name, so the child count below would be 0
        // without this.
        component->SetName("X");
        // A control is written under its parent, while a component such as TTimer needs none and
        // goes directly under the form.
        if (auto* control = dynamic_cast<TControl*>(component)) control->SetParent(fx.Form);
        TFormObject tree = WriteComponent(*fx.Form);
        ASSERT_EQ(tree.Children.size(), 1u);
        EXPECT_EQ(tree.Children[0].ClassName, c.Class);
        EXPECT_EQ(PropertyNames(tree.Children[0]), c.Expected);
    }
    // A form always writes its font, its client size and its design metrics.
    FormFixture fx;
    EXPECT_EQ(PropertyNames(WriteComponent(*fx.Form)),
              (Names{"Left", "Top", "Font.Color", "Font.Height", "Font.Name", "Font.Style",
                     "ClientWidth", "ClientHeight", "PixelsPerInch", "TextHeight"}));
}

// The setters run in an order unlike the expected one: Caption is set first and comes out last,
// Tag is set last and comes out first. The order of writing therefore cannot come from the order
// of the changes.
TEST(FormWriter, ChangedValuesAreWrittenInTableOrder) {
    FormFixture fx;
    auto* panel = new TPanel(fx.Form);
    panel->SetName("Panel1");
    panel->SetParent(fx.Form);
    panel->SetCaption("x");
    panel->SetBevelWidth(3);
    panel->SetColor(clRed);
    panel->SetAlign(alBottom);
    panel->SetTag(5);
    // Kept in a variable because the reference taken next points into it.
    const TFormObject tree = WriteComponent(*fx.Form);
    const TFormObject& object = tree.Children.at(0);
    EXPECT_EQ(PropertyNames(object), (Names{"Tag", "Left", "Top", "Width", "Height", "Align",
                                            "Color", "TabOrder", "BevelWidth", "Caption"}));
    EXPECT_EQ(object.FindProperty("Color")->Value, TFormValue::Ident("clRed"));
    EXPECT_EQ(object.FindProperty("Align")->Value, TFormValue::Ident("alBottom"));
    // A colour with no constant name is written as a plain number, where clRed above became an
    // identifier.
    panel->SetColor(0x123456);
    EXPECT_EQ(WriteComponent(*fx.Form).Children.at(0).FindProperty("Color")->Value,
              TFormValue::Integer(0x123456));
}

TEST(FormWriter, StorageRules) {
    FormFixture fx;
    ReadComponentText("object TestForm: TTestForm\n"
                      "  object Panel1: TPanel\n"
                      "    OnClick = Clicked\n"
                      "  end\n"
                      "  object Label1: TLabel\n"
                      "  end\n"
                      "  object Button1: TBitBtn\n"
                      "    Kind = bkOK\n"
                      "  end\n"
                      "end\n",
                      *fx.Form);
    // A handler set in code has no name to write; one bound by the description has.
    fx.Form->Label1->OnClick = [](TObject*) {};
    // Writes the whole form anew on every call, so each check sees the changes made just before
    // it. The names are copied out before the temporary tree goes away.
    auto names = [&](const char* name) {
        return PropertyNames(Child(WriteComponent(*fx.Form), name));
    };
    EXPECT_EQ(names("Panel1"), (Names{"Left", "Top", "Width", "Height", "OnClick", "TabOrder"}));
    EXPECT_EQ(names("Label1"), (Names{"Left", "Top", "Width", "Height"}));
    // A stock kind brings caption, glyph, default role and modal result with it.
    EXPECT_EQ(names("Button1"), (Names{"Left", "Top", "Width", "Height", "TabOrder", "Kind"}));
    // A font of the control's own is written whole, with ParentFont.
    fx.Form->Label1->Font().SetName("Arial");
    EXPECT_EQ(names("Label1"), (Names{"Left", "Top", "Width", "Height", "Font.Color", "Font.Height",
                                      "Font.Name", "Font.Style", "ParentFont"}));
    // Going back to the parent's font makes all five entries disappear again, although only the
    // font name had been changed.
    fx.Form->Label1->SetParentFont(true);
    EXPECT_EQ(names("Label1"), (Names{"Left", "Top", "Width", "Height"}));
}

// Ownership by the form decides whether a component is written, the parent decides where, and
// creation decides the order among siblings.
TEST(FormWriter, ChildrenNestUnderTheirParentsInCreationOrder) {
    FormFixture fx;
    auto* panel = new TPanel(fx.Form);
    panel->SetName("Panel1");
    auto* inner = new TPanel(fx.Form);
    inner->SetName("Inner");
    auto* label = new TLabel(fx.Form);
    label->SetName("Label1");
    auto* unnamed = new TLabel(fx.Form);
    auto* timer = new TTimer(fx.Form);
    timer->SetName("Timer1");
    // Owned by the panel, not by the form: not the form's to write.
    auto* foreign = new TLabel(panel);
    foreign->SetName("Foreign");
    // Label1 gets its parent before Inner does, though it was created after it. Inner is still
    // expected first, so the order of SetParent calls must not matter.
    label->SetParent(panel);
    inner->SetParent(panel);
    panel->SetParent(fx.Form);
    unnamed->SetParent(fx.Form);
    foreign->SetParent(panel);
    const TFormObject tree = WriteComponent(*fx.Form);
    // Panel1 and Timer1 only: the unnamed label also lies on the form but is left out.
    ASSERT_EQ(tree.Children.size(), 2u);
    EXPECT_EQ(tree.Children[0].Name, "Panel1");
    EXPECT_EQ(tree.Children[1].Name, "Timer1");
    ASSERT_EQ(tree.Children[0].Children.size(), 2u);
    EXPECT_EQ(tree.Children[0].Children[0].Name, "Inner");
    EXPECT_EQ(tree.Children[0].Children[1].Name, "Label1");
}

TEST(FormWriter, RefusesClassesItDoesNotKnow) {
    // Overrides ClassName so that the error can quote a name of its own, and is never registered.
    struct TUnregistered : TComponent {
        using TComponent::TComponent;
        const char* ClassName() const override { return "TUnregistered"; }
    };
    FormFixture fx;
    (new TUnregistered(fx.Form))->SetName("Odd");
    // The writer must throw instead of skipping the component, and the message has to name both
    // the component and its class.
    EXPECT_TRUE(
        ThrowsWithText<Exception>([&] { WriteComponent(*fx.Form); },
                                  "Cannot write Odd: class TUnregistered is not registered"));
}

TEST(FormWriter, AScaledFormWritesTheScreensMetrics) {
    FormFixture fx;
    // Has to come before the reading, since the description was designed at 96 and is fitted to
    // the screen's 120 while it is read.
    fx.Env.Screen->SetPixelsPerInch(120);
    ReadComponentText(RichDescription(), *fx.Form);
    const std::string first = WriteComponentText(*fx.Form);
    const TFormObject tree = ParseFormText(first);
    EXPECT_EQ(tree.FindProperty("PixelsPerInch")->Value, TFormValue::Integer(120));
    // Compared with the form's own measure rather than the 16 in the description, which belongs to
    // the 96 design.
    EXPECT_EQ(tree.FindProperty("TextHeight")->Value,
              TFormValue::Integer(fx.Form->DesignTextHeight()));
    // Read again on the same screen, it is not scaled a second time.
    auto again = std::make_unique<TTestForm>(nullptr);
    // The text now says 120, which matches the screen, so nothing is left to scale. Had the writer
    // put 96 beside bounds that were already scaled, this reading would enlarge them again and the
    // texts would differ.
    ReadComponentText(first, *again);
    EXPECT_EQ(WriteComponentText(*again), first);
}

} // namespace
} // namespace ombrix::testing
