// The class registry's property tables: inherited entries, entries replaced in their place,
// and entries a class withdraws (a whole "Font", one event), which its descendants may publish
// again.

#include "vcl/descriptions/ClassRegistry.h"
#include "support/ComponentDescriptions.h"
#include "vcl/core/Component.h"
#include "vcl/descriptions/PropertyHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ombrix::testing {

using namespace vcl;
namespace {

class TBase : public TComponent {
public:
    using TComponent::TComponent;
    int Value() const { return FValue; }
    void SetValue(int v) { FValue = v; }

private:
    int FValue = 0;
};
class TMiddle : public TBase {
public:
    using TBase::TBase;
};
class TLeaf : public TMiddle {
public:
    using TMiddle::TMiddle;
};

TPropertyInfo Int(const char* name) {
    return IntProperty<TBase>(name, &TBase::Value, &TBase::SetValue);
}

struct Registry {
    TClassRegistry R;
    Registry() {
        R.Register<TBase>("TBase", "")
            .Add(Int("Left"))
            .Add(Int("Color"))
            .Add(Int("Font.Name"))
            .Add(Int("Font.Size"))
            .Add(Int("Fontish"))
            .Add(Int("OnResize"));
        R.Register<TMiddle>("TMiddle", "TBase").Hide({"Font", "OnResize"}).Add(Int("Own"));
        R.Register<TLeaf>("TLeaf", "TMiddle").Add(Int("OnResize")).Add(Int("Color"));
    }
    std::vector<std::string> Table(const char* name) const {
        return ombrix::testing::PublishedNames(R, name);
    }
    bool Has(const char* className, const char* property) const {
        return R.FindProperty(*R.Find(className), property) != nullptr;
    }
};

TEST(ClassRegistry, WithdrawnEntriesLeaveTheTableAndTheLookUp) {
    const Registry r;
    using Names = std::vector<std::string>;
    EXPECT_EQ(r.Table("TBase"),
              (Names{"Left", "Color", "Font.Name", "Font.Size", "Fontish", "OnResize"}));
    // "Font" withdraws its parts, not a property that only starts alike.
    EXPECT_EQ(r.Table("TMiddle"), (Names{"Left", "Color", "Fontish", "Own"}));
    // Published again by a descendant: at the end, as a new entry; Color replaced in place.
    EXPECT_EQ(r.Table("TLeaf"), (Names{"Left", "Color", "Fontish", "Own", "OnResize"}));

    const struct {
        const char* Class;
        const char* Property;
        bool Found;
    } cases[] = {
        {"TBase", "Font.Name", true},    {"TBase", "OnResize", true},
        {"TMiddle", "Font.Name", false}, {"TMiddle", "font.size", false},
        {"TMiddle", "Font", false},      {"TMiddle", "OnResize", false},
        {"TMiddle", "Fontish", true},    {"TMiddle", "Color", true},
        {"TLeaf", "Font.Name", false},   {"TLeaf", "OnResize", true},
        {"TLeaf", "Own", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(r.Has(c.Class, c.Property), c.Found) << c.Class << "." << c.Property;
}

} // namespace
} // namespace ombrix::testing
