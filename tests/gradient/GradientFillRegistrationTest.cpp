// TGradientFill in form descriptions: its properties read after its parent is set (the colour
// writes draw at once), written in its table order only when they differ from the defaults.

#include "gradient/GradientFillRegistration.h"
#include "gradient/GradientFill.h"
#include "support/HeadlessApp.h"
#include "vcl/core/Exceptions.h"
#include "vcl/descriptions/ComponentWriter.h"
#include "vcl/descriptions/FormReader.h"
#include "support/ThrowsWithText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ombrix::testing::ThrowsWithText;

namespace {

using namespace vcl;
using ombrix::TGradientFill;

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
    RegisterGradientFill();
    test::HeadlessApp env;
    auto* form = new TForm(env.App.get());
    ReadComponentText(kDescription, *form);
    auto* fill = dynamic_cast<TGradientFill*>(form->FindComponent("GradientFill1"));
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->BeginColor(), clTeal);
    EXPECT_EQ(fill->EndColor(), clGray);
    EXPECT_EQ(fill->FillDirection(), ombrix::fdLeftToRight);
    EXPECT_EQ(fill->NumberOfColors(), 255);
    EXPECT_TRUE(fill->AutoSize());
    EXPECT_EQ(fill->Parent()->Name(), "Panel1");
}

TEST(GradientFillRegistration, WritesDifferencesInTableOrder) {
    RegisterGradientFill();
    test::HeadlessApp env;
    auto* form = new TForm(env.App.get());
    ReadComponentText(kDescription, *form);
    const TFormObject tree = WriteComponent(*form);
    const TFormObject& object = tree.Children.at(0).Children.at(0);
    std::vector<std::string> own;
    for (const auto& p : object.Properties)
        for (const auto& published : TGradientFill::PublishedProperties)
            if (p.Name == published.Name) own.push_back(p.Name);
    std::vector<std::string> tableOrder;
    for (const auto& published : TGradientFill::PublishedProperties)
        tableOrder.emplace_back(published.Name);
    EXPECT_EQ(own, tableOrder);
    EXPECT_EQ(object.FindProperty("BeginColor")->Value, TFormValue::Ident("clTeal"));

    // A fresh one writes none of them: each default is the class's own.
    auto* fresh = new TGradientFill(form);
    fresh->SetName("Fresh");
    fresh->SetParent(form);
    const TFormObject again = WriteComponent(*form);
    for (const auto& published : TGradientFill::PublishedProperties)
        EXPECT_EQ(again.Children.at(1).FindProperty(std::string(published.Name)), nullptr)
            << published.Name;
}

TEST(GradientFillRegistration, NumberOfColorsOutsideItsByteIsAnError) {
    RegisterGradientFill();
    test::HeadlessApp env;
    auto* form = new TForm(env.App.get());
    EXPECT_TRUE(ThrowsWithText<EReadError>(
        [&] {
            ReadComponentText("object Form: TForm\n"
                              "  object GradientFill1: TGradientFill\n"
                              "    NumberOfColors = 256\n"
                              "  end\n"
                              "end\n",
                              *form);
        },
        "Line 3: value 256 out of range for property NumberOfColors of "
                               "TGradientFill (0..255)"));
}

} // namespace
