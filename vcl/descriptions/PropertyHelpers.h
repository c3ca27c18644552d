#pragma once
// Typed helpers that make a property-table entry one line: each takes the property's name,
// its read method, its write method (member pointers or lambdas over the class T) and its
// default, and does the checking, the errors and the conversions to and from form values.
//
//   IntProperty<TControl>("Left", &TControl::Left, &TControl::SetLeft)     // always stored
//   BoolProperty<TControl>("Visible", &TControl::Visible, &TControl::SetVisible, true)
//   EnumProperty<TControl>("Align", &TControl::Align, &TControl::SetAlign, AlignNames, alNone)
//   EventProperty<TControl>("OnClick", &TControl::OnClick)

#include "vcl/core/Component.h"
#include "vcl/descriptions/BoundMethod.h"
#include "vcl/descriptions/ClassInfo.h"
#include "vcl/descriptions/PropertyInfo.h"
#include "vcl/descriptions/ReadContext.h"
#include "vcl/graphics/Colors.h"

#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace vcl {

class TGraphic;
class TStrings;

// One identifier of an enumeration or set and its value (for a set: its bit mask).
struct TEnumName {
    const char* Name;
    int64_t Value;
};
using TEnumNames = std::vector<TEnumName>;

// What the property templates below call: the checks, the conversions and the errors.
namespace properties {

[[noreturn]] void ThrowWrongClass(const TComponent& component);
template <class T> T& As(TComponent& component) {
    T* typed = dynamic_cast<T*>(&component);
    if (!typed) ThrowWrongClass(component);
    return *typed;
}
template <class T, class Get> using Result = std::decay_t<std::invoke_result_t<Get, T&>>;

int64_t ReadInteger(const TFormValue& value, const TReadContext& context, int64_t min, int64_t max);
bool ReadBool(const TFormValue& value, const TReadContext& context);
TFormValue BoolValue(bool value);
// An identifier of names; with acceptIntegers also a plain 32-bit integer.
int64_t ReadNamed(const TFormValue& value, const TEnumNames& names, bool acceptIntegers,
                  const TReadContext& context);
// The name of the value, or the integer when it has none.
TFormValue NamedValue(int64_t value, const TEnumNames& names);
int64_t ReadSet(const TFormValue& value, const TEnumNames& names, const TReadContext& context);
TFormValue SetValue(int64_t bits, const TEnumNames& names);
TColor ReadColor(const TFormValue& value, const TReadContext& context);
TFormValue ColorValue(TColor color);
// A BMP file's bytes (with allowIcon also an ICO file's); nullptr for empty data.
std::unique_ptr<TGraphic> ReadGraphic(const TFormValue& value, bool allowIcon,
                                      const TReadContext& context);
std::optional<TFormValue> GraphicValue(const TGraphic* graphic);
void ReadStrings(TStrings& strings, const TFormValue& value);
std::optional<TFormValue> StringsValue(const TStrings& strings);
// The root's method named by value, bound to the root; eventType nullptr accepts any
// signature.
std::any ReadMethod(const TFormValue& value, const std::type_info* eventType,
                    const TReadContext& context, std::string& methodName);
// The component of the root named so (or the root itself).
TComponent& ResolveComponent(const std::string& name, const TReadContext& context);
[[noreturn]] void ThrowWrongReference(const std::string& name, const TReadContext& context);

} // namespace properties

constexpr int64_t MinInt32 = std::numeric_limits<int32_t>::min();
constexpr int64_t MaxInt32 = std::numeric_limits<int32_t>::max();

template <class T, class Get, class Set>
TPropertyInfo IntProperty(std::string name, Get get, Set set,
                          std::optional<int64_t> defaultValue = std::nullopt,
                          int64_t min = MinInt32, int64_t max = MaxInt32) {
    TPropertyInfo p;
    p.Name = std::move(name);
    p.Kinds = {TFormValueKind::Integer};
    p.Read = [set, min, max](TComponent& c, const TFormValue& v, TReadContext& context) {
        std::invoke(set, properties::As<T>(c), properties::ReadInteger(v, context, min, max));
    };
    p.Write = [get](TComponent& c) -> std::optional<TFormValue> {
        return TFormValue::Integer(static_cast<int64_t>(std::invoke(get, properties::As<T>(c))));
    };
    if (defaultValue) p.Default = TFormValue::Integer(*defaultValue);
    return p;
}

template <class T, class Get, class Set>
TPropertyInfo BoolProperty(std::string name, Get get, Set set,
                           std::optional<bool> defaultValue = std::nullopt) {
    TPropertyInfo p;
    p.Name = std::move(name);
    p.Kinds = {TFormValueKind::Ident};
    p.Read = [set](TComponent& c, const TFormValue& v, TReadContext& context) {
        std::invoke(set, properties::As<T>(c), properties::ReadBool(v, context));
    };
    p.Write = [get](TComponent& c) -> std::optional<TFormValue> {
        return properties::BoolValue(std::invoke(get, properties::As<T>(c)));
    };
    if (defaultValue) p.Default = properties::BoolValue(*defaultValue);
    return p;
}

// Strings are stored when they differ from the default, the empty string unless given.
template <class T, class Get, class Set>
TPropertyInfo StringProperty(std::string name, Get get, Set set,
                             std::optional<std::string> defaultValue = std::string()) {
    TPropertyInfo p;
    p.Name = std::move(name);
    p.Kinds = {TFormValueKind::String};
    p.Read = [set](TComponent& c, const TFormValue& v, TReadContext&) {
        std::invoke(set, properties::As<T>(c), v.AsString());
    };
    p.Write = [get](TComponent& c) -> std::optional<TFormValue> {
        return TFormValue::String(std::string(std::invoke(get, properties::As<T>(c))));
    };
    if (defaultValue) p.Default = TFormValue::String(*defaultValue);
    return p;
}

// An enumeration by its identifiers; the write method gets the enumeration type that the
// read method returns.
template <class T, class Get, class Set>
TPropertyInfo EnumProperty(std::string name, Get get, Set set, TEnumNames names,
                           std::optional<properties::Result<T, Get>> defaultValue = std::nullopt) {
    using E = properties::Result<T, Get>;
    TPropertyInfo p;
    p.Name = std::move(name);
    p.Kinds = {TFormValueKind::Ident};
    p.Read = [set, names](TComponent& c, const TFormValue& v, TReadContext& context) {
        std::invoke(set, properties::As<T>(c),
                    static_cast<E>(properties::ReadNamed(v, names, false, context)));
    };
    p.Write = [get, names](TComponent& c) -> std::optional<TFormValue> {
        return properties::NamedValue(static_cast<int64_t>(std::invoke(get, properties::As<T>(c))),
                                      names);
    };
    if (defaultValue)
        p.Default = properties::NamedValue(static_cast<int64_t>(*defaultValue), names);
    return p;
}

// An integer that may also be given by name (Cursor = crHourGlass or Cursor = -11).
template <class T, class Get, class Set>
TPropertyInfo NamedIntProperty(std::string name, Get get, Set set, TEnumNames names,
                               std::optional<int64_t> defaultValue = std::nullopt) {
    TPropertyInfo p;
    p.Name = std::move(name);
    p.Kinds = {TFormValueKind::Ident, TFormValueKind::Integer};
    p.Read = [set, names](TComponent& c, const TFormValue& v, TReadContext& context) {
        std::invoke(set, properties::As<T>(c), properties::ReadNamed(v, names, true, context));
    };
    p.Write = [get, names](TComponent& c) -> std::optional<TFormValue> {
        return properties::NamedValue(static_cast<int64_t>(std::invoke(get, properties::As<T>(c))),
                                      names);
    };
    if (defaultValue) p.Default = properties::NamedValue(*defaultValue, names);
    return p;
}

// A set as a bit mask: names give each element's bit; the write method gets the mask.
template <class T, class Get, class Set>
TPropertyInfo SetProperty(std::string name, Get get, Set set, TEnumNames names,
                          std::optional<int64_t> defaultValue = std::nullopt) {
    TPropertyInfo p;
    p.Name = std::move(name);
    p.Kinds = {TFormValueKind::Set};
    p.Read = [set, names](TComponent& c, const TFormValue& v, TReadContext& context) {
        std::invoke(set, properties::As<T>(c), properties::ReadSet(v, names, context));
    };
    p.Write = [get, names](TComponent& c) -> std::optional<TFormValue> {
        return properties::SetValue(static_cast<int64_t>(std::invoke(get, properties::As<T>(c))),
                                    names);
    };
    if (defaultValue) p.Default = properties::SetValue(*defaultValue, names);
    return p;
}

// A colour by name (clTeal, clBtnFace) or as an integer; written by name when it has one.
template <class T, class Get, class Set>
TPropertyInfo ColorProperty(std::string name, Get get, Set set,
                            std::optional<TColor> defaultValue = std::nullopt) {
    TPropertyInfo p;
    p.Name = std::move(name);
    p.Kinds = {TFormValueKind::Ident, TFormValueKind::Integer};
    p.Read = [set](TComponent& c, const TFormValue& v, TReadContext& context) {
        std::invoke(set, properties::As<T>(c), properties::ReadColor(v, context));
    };
    p.Write = [get](TComponent& c) -> std::optional<TFormValue> {
        return properties::ColorValue(std::invoke(get, properties::As<T>(c)));
    };
    if (defaultValue) p.Default = properties::ColorValue(*defaultValue);
    return p;
}

// An event bound to the root form's published method of that name; the read method returns
// the event (a std::function), the write method takes one. Written when bound by a
// description.
template <class T, class Get, class Set>
TPropertyInfo EventProperty(std::string name, Get get, Set set) {
    using Event = properties::Result<T, Get>;
    TPropertyInfo p;
    p.Name = std::move(name);
    p.Kinds = {TFormValueKind::Ident};
    p.Read = [set](TComponent& c, const TFormValue& v, TReadContext& context) {
        std::string method;
        std::any handler = properties::ReadMethod(v, &typeid(Event), context, method);
        std::invoke(set, properties::As<T>(c),
                    Event(TBoundMethod<Event>{method, std::any_cast<Event>(handler)}));
    };
    p.Write = [get](TComponent& c) -> std::optional<TFormValue> {
        const Event& event = std::invoke(get, properties::As<T>(c));
        if (const std::string* method = BoundMethodName(event)) return TFormValue::Ident(*method);
        return std::nullopt;
    };
    return p;
}

// An event held in a public member (TControl::OnClick).
template <class T, class Event> TPropertyInfo EventProperty(std::string name, Event T::*member) {
    return EventProperty<T>(
        std::move(name), [member](T& t) -> const Event& { return t.*member; },
        [member](T& t, Event e) { t.*member = std::move(e); });
}

// An event the platform has no use for (drag and drop): the method must exist; nothing is
// bound and nothing written.
TPropertyInfo IgnoredEventProperty(std::string name);
// A property accepted for compatibility and ignored (DragMode, PopupMenu).
TPropertyInfo IgnoredProperty(std::string name, std::vector<TFormValueKind> kinds);

// A reference to another component of the root by name, resolved once the whole description
// has been read; the read method returns a pointer to the referenced class. Written when set.
template <class T, class Get, class Set>
TPropertyInfo ComponentRefProperty(std::string name, Get get, Set set) {
    using Ref = std::remove_pointer_t<properties::Result<T, Get>>;
    TPropertyInfo p;
    p.Name = std::move(name);
    p.Kinds = {TFormValueKind::Ident};
    p.Read = [set](TComponent& c, const TFormValue& v, TReadContext& context) {
        T* target = &properties::As<T>(c);
        std::string refName = v.AsIdent();
        context.AddFixup([target, refName, set, &context] {
            TComponent& found = properties::ResolveComponent(refName, context);
            Ref* typed = dynamic_cast<Ref*>(&found);
            if (!typed) properties::ThrowWrongReference(refName, context);
            std::invoke(set, *target, typed);
        });
    };
    p.Write = [get](TComponent& c) -> std::optional<TFormValue> {
        Ref* ref = std::invoke(get, properties::As<T>(c));
        if (!ref || ref->Name().empty()) return std::nullopt;
        return TFormValue::Ident(ref->Name());
    };
    return p;
}

// Binary data holding a BMP file's bytes (with allowIcon an ICO file's too): the read method
// returns the TGraphic* held (or nullptr), the write method takes a std::unique_ptr<TGraphic>
// (nullptr for empty data). Written when a picture is held.
template <class T, class Get, class Set>
TPropertyInfo GraphicDataProperty(std::string name, Get get, Set set, bool allowIcon = false) {
    TPropertyInfo p;
    p.Name = std::move(name);
    p.Kinds = {TFormValueKind::Binary};
    p.Read = [set, allowIcon](TComponent& c, const TFormValue& v, TReadContext& context) {
        std::invoke(set, properties::As<T>(c), properties::ReadGraphic(v, allowIcon, context));
    };
    p.Write = [get](TComponent& c) -> std::optional<TFormValue> {
        return properties::GraphicValue(std::invoke(get, properties::As<T>(c)));
    };
    return p;
}

// A string list (Lines.Strings): the read method returns the TStrings to fill. Written when
// it holds lines.
template <class T, class Get> TPropertyInfo StringsProperty(std::string name, Get get) {
    TPropertyInfo p;
    p.Name = std::move(name);
    p.Kinds = {TFormValueKind::StringList};
    p.Read = [get](TComponent& c, const TFormValue& v, TReadContext&) {
        properties::ReadStrings(std::invoke(get, properties::As<T>(c)), v);
    };
    p.Write = [get](TComponent& c) -> std::optional<TFormValue> {
        const TStrings& strings = std::invoke(get, properties::As<T>(c));
        return properties::StringsValue(strings);
    };
    return p;
}

} // namespace vcl
