// The demonstration's stored descriptions read into its forms hold every stored value: what
// the forms write back matches the resources property for property.

#include "demo/DemoProgram.h"
#include "support/HeadlessApp.h"
#include "vcl/app/Screen.h"
#include "vcl/descriptions/ComponentWriter.h"
#include "vcl/descriptions/FormText.h"
#include "vcl/descriptions/Resources.h"
#include "vcl/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

using vcl::TFormObject;

std::map<std::string, const TFormObject*> ByName(const TFormObject& root) {
    std::map<std::string, const TFormObject*> all;
    auto walk = [&all](auto&& self, const TFormObject& o) -> void {
        all[o.Name] = &o;
        for (const auto& c : o.Children)
            self(self, c);
    };
    walk(walk, root);
    return all;
}

// Names, classes and nesting, without the properties.
std::string Shape(const TFormObject& o) {
    std::string text = o.Name + ":" + o.ClassName + "(";
    for (const auto& c : o.Children)
        text += Shape(c) + " ";
    return text + ")";
}

// Values that legitimately come back otherwise: a form writes its client size instead of its
// outer size, keeps no icon, and labels that size themselves to their text follow the fonts
// of this machine.
// Pictures are written in the bitmap's own file format: the same pixels, maybe other bytes.
void ExpectSamePicture(const vcl::TFormValue& a, const vcl::TFormValue& b) {
    vcl::TBitmap first, second;
    first.LoadFromBytes(a.AsBinary().data(), a.AsBinary().size());
    second.LoadFromBytes(b.AsBinary().data(), b.AsBinary().size());
    ASSERT_EQ(first.Width(), second.Width());
    ASSERT_EQ(first.Height(), second.Height());
    for (int y = 0; y < first.Height(); ++y)
        for (int x = 0; x < first.Width(); ++x)
            ASSERT_EQ(first.ScanLine(y)[x], second.ScanLine(y)[x]) << x << "," << y;
}

bool MayDiffer(const TFormObject& object, const std::string& property) {
    if (object.ClassName == "TForm1" || object.ClassName == "TAboutBox")
        return property == "Width" || property == "Height" || property == "Icon.Data";
    if (object.ClassName == "TLabel") {
        const vcl::TFormProperty* autoSize = object.FindProperty("AutoSize");
        const bool sizes = !autoSize || autoSize->Value != vcl::TFormValue::Ident("False");
        return sizes && (property == "Left" || property == "Width" || property == "Height");
    }
    return false;
}

// What a stored value comes back as: the About box's memo also shows the screen's
// reduced-motion setting, and a blank line, below its title.
vcl::TFormValue Expected(const TFormObject& object, const vcl::TFormProperty& property) {
    if (object.Name != "Memo1" || property.Name != "Lines.Strings") return property.Value;
    std::vector<std::string> lines = property.Value.AsStringList();
    lines.insert(lines.begin() + 2, {vcl::Screen->MotionDescription(), ""});
    return vcl::TFormValue::StringList(lines);
}

TEST(DemoDescriptions, WrittenBackTheyHoldEveryStoredValue) {
    ombrix::testing::HeadlessApp env;
    TDemoForms forms = CreateDemoForms(*env.App);
    const std::pair<vcl::TCustomForm*, const char*> cases[] = {{forms.Form1, "TFORM1"},
                                                               {forms.AboutBox, "TABOUTBOX"}};
    for (const auto& [form, resource] : cases) {
        SCOPED_TRACE(resource);
        const TFormObject stored = vcl::ParseFormText(vcl::FindResource(resource));
        const TFormObject written = vcl::WriteComponent(*form);
        EXPECT_EQ(Shape(written), Shape(stored));
        const auto writtenObjects = ByName(written);
        for (const auto& [name, object] : ByName(stored)) {
            auto it = writtenObjects.find(name);
            ASSERT_NE(it, writtenObjects.end()) << name;
            const TFormObject& out = *it->second;
            std::set<std::string> storedNames;
            for (const auto& p : object->Properties) {
                storedNames.insert(p.Name);
                if (MayDiffer(*object, p.Name)) continue;
                const vcl::TFormProperty* back = out.FindProperty(p.Name);
                ASSERT_NE(back, nullptr) << name << "." << p.Name << " not written";
                SCOPED_TRACE(name + "." + p.Name);
                if (p.Value.Kind() == vcl::TFormValueKind::Binary)
                    ExpectSamePicture(back->Value, p.Value);
                else
                    EXPECT_EQ(back->Value, Expected(*object, p));
            }
            for (const auto& p : out.Properties) {
                if (storedNames.count(p.Name) || MayDiffer(out, p.Name)) continue;
                EXPECT_TRUE(p.Name == "ClientWidth" || p.Name == "ClientHeight")
                    << name << "." << p.Name << " written but not stored";
            }
        }
    }
    // The main form's outer size 346 x 399 is the client size 338 x 372.
    const TFormObject main = vcl::WriteComponent(*forms.Form1);
    EXPECT_EQ(main.FindProperty("ClientWidth")->Value, vcl::TFormValue::Integer(338));
    EXPECT_EQ(main.FindProperty("ClientHeight")->Value, vcl::TFormValue::Integer(372));
    // The icon went to the main window.
    const auto* window = env.Screen->Find(forms.Form1->WindowId());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->IconWidth, 32);
}

} // namespace
