// TKalvane in form descriptions: its properties read through their write methods and written
// by the panel's own storage rules.

#include "elastic/KalvaneRegistration.h"
#include "elastic/Kalvane.h"
#include "support/HeadlessApp.h"
#include "vcl/core/Exceptions.h"
#include "vcl/descriptions/ComponentWriter.h"
#include "vcl/descriptions/FormReader.h"
#include "support/ThrowsWithText.h"

#include <gtest/gtest.h>

#include <string>

using ombrix::testing::ThrowsWithText;

namespace {

using namespace vcl;
using namespace ombrix;

const TFormObject& OnlyChild(const TFormObject& root) {
    return root.Children.at(0);
}

TEST(KalvaneRegistration, ReadsItsProperties) {
    RegisterKalvane();
    test::HeadlessApp env;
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

TEST(KalvaneRegistration, WritesByThePanelsStorageRules) {
    RegisterKalvane();
    test::HeadlessApp env;
    auto* form = new TForm(env.App.get());
    auto* panel = new TKalvane(form);
    panel->SetName("Panel2");
    panel->SetParent(form);
    panel->SetMinDimension(1);
    auto written = [&] { return OnlyChild(WriteComponent(*form)); };
    for (int minimum : {1, 0, 5}) {
        SCOPED_TRACE(minimum);
        panel->SetMinDimension(minimum);
        const TFormObject object = written();
        for (const auto& rule : TKalvane::PropertyStorage)
            EXPECT_EQ(object.FindProperty(rule.Name) != nullptr, panel->IsStored(rule.Name))
                << rule.Name;
    }
    panel->SetAnchors({AnchorTop, AnchorRight});
    panel->SetKeepAspect(WidthBased);
    const TFormObject object = written();
    EXPECT_EQ(object.FindProperty("Anchors")->Value, TFormValue::Set({"AnchorTop", "AnchorRight"}));
    EXPECT_EQ(object.FindProperty("KeepAspect")->Value, TFormValue::Ident("WidthBased"));
    EXPECT_EQ(object.FindProperty("MinDimension")->Value, TFormValue::Integer(5));
    EXPECT_EQ(object.FindProperty("StretchFonts")->Value, TFormValue::Ident("False"));
}

TEST(KalvaneRegistration, UnknownAnchorNamesTheLine) {
    RegisterKalvane();
    test::HeadlessApp env;
    auto* form = new TForm(env.App.get());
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
    EXPECT_EQ(form->ComponentCount(), 0);
}

} // namespace
