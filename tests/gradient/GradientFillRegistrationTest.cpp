// TGradientFill in form descriptions: its properties read after its parent is set (the colour
// writes draw at once), written in its table order only when they differ from the defaults;
// what it publishes, and the inherited properties it does not.

#include "gradient/GradientFillRegistration.h"
#include "gradient/GradientFill.h"
#include "support/ComponentDescriptions.h"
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

using ombrix::testing::PublishedNames;
using ombrix::testing::ThrowsWithText;

namespace {

using namespace vcl;
using ombrix::TGradientFill;

const ombrix::testing::TOneComponentForm GradientForm{"TForm", "GradientFill1", "TGradientFill"};

// The properties stand in the reverse of the order the writer uses, so the writing test below
// can't pass by merely echoing the input. The control sits inside a panel to tell its parent from
// the form that owns it.
const char* const kDescription = "object Form: TForm\n"
                                 "  object Panel1: TPanel\n"
                                 "    Align = alClient\n"
                                 "    object GradientFill1: TGradientFill\n"
                                 "      Align = alClient\n"
                                 "      NumberOfColors = 255\n"
                                 "      FillDirection = fdLeftToRight\n"
                                 "      EndColor = clGray\n"
                                 "      BeginColor = clTeal\n"
                                 "      AutoSize = True\n"
                                 "    end\n"
                                 "  end\n"
                                 "end\n";

TEST(GradientFillRegistration, ReadsItsPropertiesWithItsParentSet) {
    // Registration comes before reading so that the reader can find the class by name. Each test
    // in this file calls it for itself and can run alone, so repeated calls within one process
    // have to be harmless.
    RegisterGradientFill();
    ombrix::testing::HeadlessApp env;
    auto* form = new TForm(env.App.get());
    ReadComponentText(kDescription, *form);
    // The lookup goes through the form, which owns the control even though Panel1 is its parent.
    auto* fill = dynamic_cast<TGradientFill*>(form->FindComponent("GradientFill1"));
    ASSERT_NE(fill, nullptr);
    // Reading the colours at all depends on the parent being set first: a colour write on a
    // control without one throws EInvalidOperation.
    EXPECT_EQ(fill->BeginColor(), clTeal);
    EXPECT_EQ(fill->EndColor(), clGray);
    EXPECT_EQ(fill->FillDirection(), ombrix::fdLeftToRight);
    EXPECT_EQ(fill->NumberOfColors(), 255);
    EXPECT_TRUE(fill->AutoSize());
    EXPECT_EQ(fill->Parent()->Name(), "Panel1");
}

// Cuts one object's text out of the written form. The colon after the name stops a longer name
// with the same beginning from matching. If the object is absent the whole text is returned, so
// the failed comparison shows what was written.
std::string WrittenObject(TForm& form, const std::string& name) {
    const std::string text = WriteComponentText(form);
    const size_t at = text.find("object " + name + ":");
    if (at == std::string::npos) return text;
    // The cut ends after the first "end\n", 4 characters long, so it suits only objects with no
    // children. It starts at the word "object", which is why the first line has no indent while
    // the others keep theirs.
    return text.substr(at, text.find("end\n", at) + 4 - at);
}

TEST(GradientFillRegistration, WritesDifferencesInTableOrder) {
    RegisterGradientFill();
    ombrix::testing::HeadlessApp env;
    auto* form = new TForm(env.App.get());
    ReadComponentText(kDescription, *form);
    // Left, Top, Width and Height come from the client alignment inside the panel, not from the
    // description. The gradient's own properties follow in table order, from AutoSize to
    // NumberOfColors.
    EXPECT_EQ(WrittenObject(*form, "GradientFill1"), "object GradientFill1: TGradientFill\n"
                                                     "      Left = 1\n"
                                                     "      Top = 1\n"
                                                     "      Width = 318\n"
                                                     "      Height = 238\n"
                                                     "      Align = alClient\n"
                                                     "      AutoSize = True\n"
                                                     "      BeginColor = clTeal\n"
                                                     "      EndColor = clGray\n"
                                                     "      FillDirection = fdLeftToRight\n"
                                                     "      NumberOfColors = 255\n"
                                                     "    end\n");

    // A fresh one writes none of them: each default is the class's own. Nor does it write a
    // colour or font of its own, which it does not publish.
    auto* fresh = new TGradientFill(form);
    fresh->SetName("Fresh");
    fresh->SetParent(form);
    fresh->SetColor(clRed);
    fresh->SetParentFont(false);
    fresh->Font().SetName("Arial");
    // Position and size are written even at their defaults, such as the width of 105. The indent
    // is two spaces less than above because this control sits directly on the form.
    EXPECT_EQ(WrittenObject(*form, "Fresh"), "object Fresh: TGradientFill\n"
                                             "    Left = 0\n"
                                             "    Top = 0\n"
                                             "    Width = 105\n"
                                             "    Height = 105\n"
                                             "  end\n");
}

TEST(GradientFillRegistration, PublishesWhatTheControlHasAndNoColourOrFont) {
    RegisterGradientFill();
    const std::vector<std::string> expected = {
        "Name",       "Tag",         "Left",           "Top",           "Width",
        "Height",     "Align",       "Cursor",         "DragCursor",    "DragMode",
        "Enabled",    "Hint",        "ParentShowHint", "PopupMenu",     "ShowHint",
        "Visible",    "OnClick",     "OnDblClick",     "OnDragDrop",    "OnDragOver",
        "OnEndDrag",  "OnMouseDown", "OnMouseMove",    "OnMouseUp",     "AutoSize",
        "BeginColor", "EndColor",    "FillDirection",  "NumberOfColors"};
    EXPECT_EQ(PublishedNames(Classes(), "TGradientFill"), expected);
}

TEST(GradientFillRegistration, PropertiesItDoesNotHaveAreUnknownWithTheirLine) {
    RegisterGradientFill();
    ombrix::testing::HeadlessApp env;
    auto* form = new TForm(env.App.get());
    const char* const lines[] = {"Color = clRed",       "Font.Name = 'Arial'",  "Font.Height = -11",
                                 "ParentColor = False", "ParentFont = False",   "IsControl = True",
                                 "OnResize = Resized",  "OnStartDrag = Started"};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(GradientForm.RefusesAsUnknown(*form, "NumberOfColors = 4", line));
        EXPECT_EQ(form->ComponentCount(), 0);
    }
}

TEST(GradientFillRegistration, NumberOfColorsOutsideItsByteIsAnError) {
    RegisterGradientFill();
    ombrix::testing::HeadlessApp env;
    auto* form = new TForm(env.App.get());
    EXPECT_TRUE(ThrowsWithText<EReadError>(
        [&] { ReadComponentText(GradientForm.Text({"NumberOfColors = 256"}), *form); },
        "Line 3: value 256 out of range for property NumberOfColors of "
        "TGradientFill (0..255)"));
}

} // namespace
