// TOmbrix in form descriptions: Effect by its value names, its own OnPaint, and its storage
// rules; the hidden images it makes belong to its parent and are not written.

#include "effects/OmbrixRegistration.h"
#include "effects/Ombrix.h"
#include "support/HeadlessApp.h"
#include "vcl/core/Exceptions.h"
#include "vcl/descriptions/ClassRegistry.h"
#include "vcl/descriptions/ComponentWriter.h"
#include "vcl/descriptions/FormReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vcl;
using ombrix::TEffect;
using ombrix::TOmbrix;

class TOmbrixTestForm : public TForm {
public:
    using TForm::TForm;
    const char* ClassName() const override { return "TOmbrixTestForm"; }
    void Painted(TObject*) { ++Paints; }
    int Paints = 0;
};

TOmbrixTestForm* NewForm(test::HeadlessApp& env) {
    RegisterOmbrix();
    Classes()
        .Register<TOmbrixTestForm>("TOmbrixTestForm", "TForm")
        .Method("Painted", &TOmbrixTestForm::Painted);
    return new TOmbrixTestForm(env.App.get());
}

TEST(OmbrixRegistration, ReadsEffectByNameAndItsOwnOnPaint) {
    test::HeadlessApp env;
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
    auto* ombrix = dynamic_cast<TOmbrix*>(form->FindComponent("Ombrix1"));
    ASSERT_NE(ombrix, nullptr);
    EXPECT_EQ(ombrix->Effect(), TEffect::WipeUpRoll);
    EXPECT_EQ(ombrix->EffectRate(), 7);
    EXPECT_EQ(ombrix->EffectDelay(), 0);
    ASSERT_TRUE(ombrix->OnPaint);
    EXPECT_FALSE(static_cast<TPaintBox*>(ombrix)->OnPaint);
    ombrix->OnPaint(ombrix);
    EXPECT_EQ(form->Paints, 1);

    // The hidden images made at Loaded are the panel's, not the form's: not written.
    const TFormObject tree = WriteComponent(*form);
    ASSERT_EQ(tree.Children.size(), 1u);
    ASSERT_EQ(tree.Children[0].Children.size(), 1u);
    const TFormObject& object = tree.Children[0].Children[0];
    EXPECT_EQ(object.Name, "Ombrix1");
    EXPECT_EQ(object.FindProperty("Effect")->Value, TFormValue::Ident("WipeUpRoll"));
    EXPECT_EQ(object.FindProperty("OnPaint")->Value, TFormValue::Ident("Painted"));
}

TEST(OmbrixRegistration, WritesByTheComponentsStorageRules) {
    test::HeadlessApp env;
    TOmbrixTestForm* form = NewForm(env);
    auto* ombrix = new TOmbrix(form);
    ombrix->SetName("Ombrix1");
    ombrix->SetParent(form);
    for (TEffect effect : {TEffect::None, TEffect::ViewExplode}) {
        ombrix->SetEffect(effect);
        const TFormObject tree = WriteComponent(*form);
        for (const auto& p : TOmbrix::PublishedProperties) {
            const TFormProperty* written = tree.Children.at(0).FindProperty(std::string(p.Name));
            EXPECT_EQ(written != nullptr, ombrix->Stored(p.Name)) << p.Name;
        }
    }
}

TEST(OmbrixRegistration, UnknownEffectNamesTheLine) {
    test::HeadlessApp env;
    TOmbrixTestForm* form = NewForm(env);
    try {
        ReadComponentText("object Form: TOmbrixTestForm\n"
                          "  object Ombrix1: TOmbrix\n"
                          "    Effect = Sparkle\n"
                          "  end\n"
                          "end\n",
                          *form);
        ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Line 3: unknown value 'Sparkle' for property "
                                              "Effect of TOmbrix (None, HideImplode, ",
                                              0),
                  0u)
            << e.what();
    }
}

} // namespace
