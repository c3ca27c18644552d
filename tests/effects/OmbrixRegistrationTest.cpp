// TOmbrix in form descriptions: Effect by its value names, its own OnPaint, what it publishes
// and how it is written (Effect takes every effect of the engine's list, ReducedMotion its
// names); the hidden images it makes belong to its parent and are not written.

#include "effects/OmbrixRegistration.h"
#include "effects/Ombrix.h"
#include "support/HeadlessApp.h"
#include "support/ThrowsWithText.h"
#include "vcl/core/Exceptions.h"
#include "vcl/descriptions/ClassRegistry.h"
#include "vcl/descriptions/ComponentWriter.h"
#include "vcl/descriptions/FormReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace vcl;
using ombrix::TEffect;
using ombrix::TOmbrix;
using ombrix::testing::ThrowsWithText;

// A form with one handler that descriptions can name. ClassName returns the same name that NewForm
// registers and that the texts below use.
class TOmbrixTestForm : public TForm {
public:
    using TForm::TForm;
    const char* ClassName() const override { return "TOmbrixTestForm"; }
    // Counts its calls, so a test can tell that an event read from text really reached this form.
    void Painted(TObject*) { ++Paints; }
    int Paints = 0;
};

// Registers TOmbrix, the form class and its Painted method before any text is read, because the
// reader has to resolve those names. Tests run in one process repeat these registrations. The new
// form is handed the application and no test deletes it.
TOmbrixTestForm* NewForm(ombrix::testing::HeadlessApp& env) {
    RegisterOmbrix();
    Classes()
        .Register<TOmbrixTestForm>("TOmbrixTestForm", "TForm")
        .Method("Painted", &TOmbrixTestForm::Painted);
    return new TOmbrixTestForm(env.App.get());
}

TEST(OmbrixRegistration, ReadsEffectByNameAndItsOwnOnPaint) {
    ombrix::testing::HeadlessApp env;
    TOmbrixTestForm* form = NewForm(env);
    ReadComponentText("object Form: TOmbrixTestForm\n"
                      "  object Panel1: TPanel\n"
                      "    object Ombrix1: TOmbrix\n"
                      "      Left = 48\n"
                      "      Top = 40\n"
                      "      Effect = WipeUpRoll\n"
                      "      EffectRate = 7\n"
                      "      EffectDelay = 0\n"
                      "      OnPaint = Painted\n"
                      "    end\n"
                      "  end\n"
                      "end\n",
                      *form);
    // The cast gives null both when no such component was read and when it is of another class, so
    // one check covers the two.
    auto* ombrix = dynamic_cast<TOmbrix*>(form->FindComponent("Ombrix1"));
    ASSERT_NE(ombrix, nullptr);
    EXPECT_EQ(ombrix->Effect(), TEffect::WipeUpRoll);
    EXPECT_EQ(ombrix->EffectRate(), 7);
    EXPECT_EQ(ombrix->EffectDelay(), 0);
    ASSERT_TRUE(ombrix->OnPaint);
    // Both classes have an OnPaint. The one in the text must land in TOmbrix's own event and leave
    // the paint box's empty.
    EXPECT_FALSE(static_cast<TPaintBox*>(ombrix)->OnPaint);
    // Calling the event directly, without any painting, shows that the name was bound to Painted
    // of this very form.
    ombrix->OnPaint(ombrix);
    EXPECT_EQ(form->Paints, 1);

    // The hidden images made at Loaded are the panel's, not the form's: not written.
    const TFormObject tree = WriteComponent(*form);
    // These sizes are asserted because the children are indexed right after. They also carry the
    // check on the hidden images, which would otherwise turn up as further children of the panel.
    ASSERT_EQ(tree.Children.size(), 1u);
    ASSERT_EQ(tree.Children[0].Children.size(), 1u);
    const TFormObject& object = tree.Children[0].Children[0];
    EXPECT_EQ(object.Name, "Ombrix1");
    // The values are compared as identifiers, the unquoted form in which the description gave
    // them.
    EXPECT_EQ(object.FindProperty("Effect")->Value, TFormValue::Ident("WipeUpRoll"));
    EXPECT_EQ(object.FindProperty("OnPaint")->Value, TFormValue::Ident("Painted"));
}

TEST(OmbrixRegistration, WritesEffectOnlyWhenNotNoneAndRateAndDelayAlways) {
    ombrix::testing::HeadlessApp env;
    TOmbrixTestForm* form = NewForm(env);
    form->SetName("Form");
    auto* ombrix = new TOmbrix(form);
    ombrix->SetName("Ombrix1");
    ombrix->SetParent(form);
    // OnPaint set in code names no method: not written.
    ombrix->OnPaint = [](TObject*) {};
    const std::string head = "  object Ombrix1: TOmbrix\n"
                             "    Left = 0\n"
                             "    Top = 0\n"
                             "    Width = 105\n"
                             "    Height = 105\n";
    // Cuts the text at the component, so the form's own properties do not matter; the form's
    // closing "end" stays in. If the component is missing the whole text is returned, and the
    // failed comparison then shows it.
    const auto written = [&] {
        const std::string text = WriteComponentText(*form);
        const size_t at = text.find("  object Ombrix1");
        return at == std::string::npos ? text : text.substr(at);
    };
    // A new component has the effect None, which is left out, while rate and delay are written
    // even at their initial 5.
    EXPECT_EQ(written(), head + "    EffectRate = 5\n"
                                "    EffectDelay = 5\n"
                                "  end\n"
                                "end\n");
    ombrix->SetEffect(TEffect::ViewExplode);
    // Zero and a negative delay are kept as set and written unchanged.
    ombrix->SetEffectRate(0);
    ombrix->SetEffectDelay(-1);
    EXPECT_EQ(written(), head + "    Effect = ViewExplode\n"
                                "    EffectRate = 0\n"
                                "    EffectDelay = -1\n"
                                "  end\n"
                                "end\n");
}

// Effect takes every effect of the engine's list by name; ReducedMotion is written only when
// not the default, and read by its names alone.
TEST(OmbrixRegistration, ReadsAndWritesTheMixingEffectsAndReducedMotion) {
    ombrix::testing::HeadlessApp env;
    TOmbrixTestForm* form = NewForm(env);
    // Serves as input and as expected output, so its lines must stand in the writer's order and
    // indentation, with the bounds a new component has.
    const std::string object = "  object Ombrix1: TOmbrix\n"
                               "    Left = 0\n"
                               "    Top = 0\n"
                               "    Width = 105\n"
                               "    Height = 105\n"
                               "    Effect = SoftWipeDown\n"
                               "    EffectRate = 5\n"
                               "    EffectDelay = 5\n"
                               "    ReducedMotion = rmCut\n"
                               "  end\n";
    ReadComponentText("object Form: TOmbrixTestForm\n" + object + "end\n", *form);
    auto* ombrix = dynamic_cast<TOmbrix*>(form->FindComponent("Ombrix1"));
    ASSERT_NE(ombrix, nullptr);
    EXPECT_EQ(ombrix->Effect(), TEffect::SoftWipeDown);
    EXPECT_EQ(ombrix->ReducedMotion(), ombrix::rmCut);
    // Looks for the object as one unbroken piece of the text, so an extra property written between
    // its lines would fail here too.
    EXPECT_NE(WriteComponentText(*form).find(object), std::string::npos);
    ombrix->SetReducedMotion(ombrix::rmFollowDesktop);
    EXPECT_EQ(WriteComponentText(*form).find("ReducedMotion"), std::string::npos);

    // A number is refused just like an unknown name.
    for (const char* value : {"rmSometimes", "2"}) {
        SCOPED_TRACE(value);
        EXPECT_THROW(ReadComponentText(std::string("object Form: TOmbrixTestForm\n"
                                                   "  object Ombrix1: TOmbrix\n"
                                                   "    ReducedMotion = ") +
                                           value + "\n  end\nend\n",
                                       *form),
                     EReadError);
    }
}

// What the registry publishes for TOmbrix: the paint box's properties and events, then its
// own, in the table the writer follows.
TEST(OmbrixRegistration, PublishesThePaintBoxsPropertiesAndItsOwn) {
    // The table comes from the registry alone, so neither an application nor a form is needed.
    RegisterOmbrix();
    const TClassInfo* info = Classes().Find("TOmbrix");
    ASSERT_NE(info, nullptr);
    std::vector<std::string> names;
    for (const TPropertyInfo* p : Classes().PropertyTable(*info))
        names.push_back(p->Name);
    // Compared in full and in order, so publishing, removing or moving a property means changing
    // this list. The parts of Font are separate entries, and OnPaint stands once although both
    // classes have such an event.
    const std::vector<std::string> expected = {
        "Name",        "Tag",         "Left",           "Top",         "Width",
        "Height",      "Align",       "Color",          "Cursor",      "DragCursor",
        "DragMode",    "Enabled",     "Font.Color",     "Font.Height", "Font.Name",
        "Font.Style",  "Font.Size",   "Font.Charset",   "Font.Pitch",  "Hint",
        "ParentColor", "ParentFont",  "ParentShowHint", "PopupMenu",   "ShowHint",
        "Visible",     "OnClick",     "OnDblClick",     "OnDragDrop",  "OnDragOver",
        "OnMouseDown", "OnMouseMove", "OnMouseUp",      "OnPaint",     "Effect",
        "EffectRate",  "EffectDelay", "ReducedMotion"};
    EXPECT_EQ(names, expected);
}

TEST(OmbrixRegistration, PropertiesItDoesNotHaveAreUnknownWithTheirLine) {
    ombrix::testing::HeadlessApp env;
    TOmbrixTestForm* form = NewForm(env);
    for (const char* property : {"IsControl = False", "OnResize = Painted", "OnStartDrag = Painted",
                                 "OnEndDrag = Painted"}) {
        SCOPED_TRACE(property);
        // Takes the characters up to the first space, so "IsControl = False" gives "IsControl". An
        // entry without a space would make strchr return null, so keep one in any entry added.
        const std::string name(property, std::strchr(property, ' '));
        EXPECT_TRUE(ThrowsWithText<EReadError>(
            [&] {
                ReadComponentText(std::string("object Form: TOmbrixTestForm\n"
                                              "  object Ombrix1: TOmbrix\n"
                                              "    EffectRate = 7\n"
                                              "    ") +
                                      property + "\n  end\nend\n",
                                  *form);
            },
            "Line 4: unknown property '" + name + "' of TOmbrix"));
    }
}

TEST(OmbrixRegistration, UnknownEffectNamesTheLine) {
    ombrix::testing::HeadlessApp env;
    TOmbrixTestForm* form = NewForm(env);
    // Caught by hand because the message goes on with the list of effect names, and just its
    // beginning is to be compared.
    try {
        ReadComponentText("object Form: TOmbrixTestForm\n"
                          "  object Ombrix1: TOmbrix\n"
                          "    Effect = Sparkle\n"
                          "  end\n"
                          "end\n",
                          *form);
        // Without this the test would pass if the reader accepted the unknown effect.
        ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
        // Searching backwards from position 0 can match at the very start alone, so a result of 0
        // means the message begins with this text. Effects added after HideImplode do not disturb
        // it.
        EXPECT_EQ(std::string(e.what()).rfind("Line 3: unknown value 'Sparkle' for property "
                                              "Effect of TOmbrix (None, HideImplode, ",
                                              0),
                  0u)
            << e.what();
    }
}

} // namespace
