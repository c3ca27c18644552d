// TKalvane in form descriptions: its properties read through their write methods, and which
// of them are written.

#include "elastic/KalvaneRegistration.h"
#include "elastic/Kalvane.h"
#include "support/HeadlessApp.h"
#include "support/ThrowsWithText.h"
#include "vcl/core/Exceptions.h"
#include "vcl/descriptions/ComponentWriter.h"
#include "vcl/descriptions/FormReader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using ombrix::testing::ThrowsWithText;

namespace {

using namespace vcl;
using namespace ombrix;

// Reads and writes the elastic panel through form descriptions. Reading goes through the property
// setters and ends with Loaded, so the state checked afterwards is what loading leaves behind and
// not merely what the text said. Writing is checked on a panel built in code, by picking out the
// lines of the properties it adds. The last test covers a bad set element, where the read has to
// fail and leave no component behind.
TEST(KalvaneRegistration, ReadsItsProperties) {
    RegisterKalvane();
    ombrix::testing::HeadlessApp env;
    auto* form = new TForm(env.App.get());
    ReadComponentText("object Form: TForm\n"
                      "  object Panel2: TKalvane\n"
                      "    Anchors = [AnchorLeft, AnchorBottom]\n"
                      "    KeepAspect = HeightBased\n"
                      "    MinDimension = 7\n"
                      "    StretchControls = True\n"
                      "    StretchFonts = True\n"
                      "    BevelOuter = bvNone\n"
                      "  end\n"
                      "end\n",
                      *form);
    auto* panel = dynamic_cast<TKalvane*>(form->FindComponent("Panel2"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Anchors(), (TAnchors{AnchorLeft, AnchorBottom}));
    EXPECT_EQ(panel->KeepAspect(), HeightBased);
    EXPECT_TRUE(panel->StretchControls());
    EXPECT_TRUE(panel->StretchFonts());
    EXPECT_EQ(panel->BevelOuter(), bvNone);
    // Loaded sets the minimum itself; a stored value does not outlive loading.
    EXPECT_EQ(panel->MinDimension(), 1);
}

// Anchors, KeepAspect and the two switches are always written; MinDimension only when not 1.
TEST(KalvaneRegistration, WritesMinDimensionOnlyWhenNotOneAndTheRestAlways) {
    RegisterKalvane();
    ombrix::testing::HeadlessApp env;
    auto* form = new TForm(env.App.get());
    form->SetName("Form");
    auto* panel = new TKalvane(form);
    panel->SetName("Panel2");
    panel->SetParent(form);
    // The written lines of the properties the panel adds, in their order.
    const auto own = [&] {
        // Reduces the form's text to the panel's added properties, without indentation, so
        // inherited properties do not affect the comparison. The order of the lines is that of the
        // text.
        std::vector<std::string> lines;
        std::istringstream text(WriteComponentText(*form));
        for (std::string line; std::getline(text, line);) {
            line.erase(0, line.find_first_not_of(' '));
            // The space after each name makes the match cover the whole property name, not just
            // the beginning of a longer one.
            for (const char* name :
                 {"Anchors ", "KeepAspect ", "MinDimension ", "StretchControls ", "StretchFonts "})
                if (line.rfind(name, 0) == 0) lines.push_back(line);
        }
        return lines;
    };
    for (int minimum : {1, 0, -5}) {
        SCOPED_TRACE(minimum);
        // 0 and -5 are stored as 1 by the setter and so leave no line, just like 1 itself. A new
        // panel holds 0 until the first write, which is why the setter runs before the text is
        // taken.
        panel->SetMinDimension(minimum);
        EXPECT_EQ(own(),
                  (std::vector<std::string>{"Anchors = []", "KeepAspect = NoAspect",
                                            "StretchControls = False", "StretchFonts = False"}));
    }
    panel->SetMinDimension(5);
    panel->SetAnchors({AnchorTop, AnchorRight});
    panel->SetKeepAspect(WidthBased);
    panel->SetStretchControls(true);
    // The minimum of 5 now takes its place between KeepAspect and StretchControls, and
    // StretchFonts is written although it is still False. The set names its elements in brackets,
    // separated by commas.
    EXPECT_EQ(own(), (std::vector<std::string>{"Anchors = [AnchorTop, AnchorRight]",
                                               "KeepAspect = WidthBased", "MinDimension = 5",
                                               "StretchControls = True", "StretchFonts = False"}));
}

TEST(KalvaneRegistration, UnknownAnchorNamesTheLine) {
    RegisterKalvane();
    ombrix::testing::HeadlessApp env;
    auto* form = new TForm(env.App.get());
    // The message gives the line of the bad element and lists the valid ones in the order of the
    // enumeration.
    EXPECT_TRUE(ThrowsWithText<EReadError>(
        [&] {
            ReadComponentText("object Form: TForm\n"
                              "  object Panel2: TKalvane\n"
                              "    Anchors = [AnchorMiddle]\n"
                              "  end\n"
                              "end\n",
                              *form);
        },
        "Line 3: unknown value 'AnchorMiddle' in the set of property Anchors "
        "of TKalvane (AnchorLeft, AnchorTop, AnchorRight, AnchorBottom)"));
    // The panel had already been started when its property failed. The count of 0 shows that the
    // failed read removed it from the form again.
    EXPECT_EQ(form->ComponentCount(), 0);
}

} // namespace
