/*
 * Converts between form values and the types of real properties, for the Read and Write functions
 * that the property templates build. The reading side checks kind, range or name and reports most
 * errors through the context, so that the message names the property. The writing side returns a
 * form value, or nullopt where there is nothing to store. Component names are resolved by a fixup
 * after the whole description is read, because a reference may name a component that comes later
 * in the text.
 */
#include "vcl/descriptions/PropertyHelpers.h"

#include "vcl/core/Exceptions.h"
#include "vcl/core/Strings.h"
#include "vcl/core/SysUtils.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Icon.h"

namespace vcl {

namespace properties {

void ThrowWrongClass(const TComponent& component) {
    throw Exception(std::string("Property table entry does not fit the class ") +
                    component.ClassName());
}

// Both bounds are allowed: with 0..255, 255 passes and 256 fails. The check is done in 64 bits,
// before a caller narrows the number.
int64_t ReadInteger(const TFormValue& value, const TReadContext& context, int64_t min,
                    int64_t max) {
    int64_t v = value.AsInteger();
    if (v < min || v > max)
        context.Fail("value " + std::to_string(v) + " out of range for " + context.PropertyText() +
                     " (" + std::to_string(min) + ".." + std::to_string(max) + ")");
    return v;
}

bool ReadBool(const TFormValue& value, const TReadContext& context) {
    const std::string& name = value.AsIdent();
    if (SameText(name, "True")) return true;
    if (SameText(name, "False")) return false;
    context.Fail("unknown value '" + name + "' for " + context.PropertyText() + " (True or False)");
}

TFormValue BoolValue(bool value) {
    return TFormValue::Ident(value ? "True" : "False");
}

namespace {

std::string NamesText(const TEnumNames& names) {
    std::string text;
    for (const auto& n : names) {
        if (!text.empty()) text += ", ";
        text += n.Name;
    }
    return text;
}

// The first match wins, without regard to case. The pointer leads into names, so it is valid only
// while that table is unchanged.
const TEnumName* FindName(const TEnumNames& names, const std::string& name) {
    for (const auto& n : names)
        if (SameText(n.Name, name)) return &n;
    return nullptr;
}

} // namespace

// An integer is checked only for the 32-bit range, not against the table, so a number without a
// name is accepted too. Without acceptIntegers it falls through to AsIdent, which raises the
// wrong-kind error.
int64_t ReadNamed(const TFormValue& value, const TEnumNames& names, bool acceptIntegers,
                  const TReadContext& context) {
    if (acceptIntegers && value.Kind() == TFormValueKind::Integer)
        return ReadInteger(value, context, MinInt32, MaxInt32);
    const std::string& name = value.AsIdent();
    if (const TEnumName* n = FindName(names, name)) return n->Value;
    context.Fail("unknown value '" + name + "' for " + context.PropertyText() + " (" +
                 NamesText(names) + ")");
}

// When several names share a value, the first in the table is the one written, so table order
// decides the spelling.
TFormValue NamedValue(int64_t value, const TEnumNames& names) {
    for (const auto& n : names)
        if (n.Value == value) return TFormValue::Ident(n.Name);
    return TFormValue::Integer(value);
}

// Masks are combined with OR, so a repeated element changes nothing and an empty set gives 0.
// Elements with masks 1 and 4 give 5.
int64_t ReadSet(const TFormValue& value, const TEnumNames& names, const TReadContext& context) {
    int64_t bits = 0;
    for (const std::string& item : value.AsSet()) {
        const TEnumName* n = FindName(names, item);
        if (!n)
            context.Fail("unknown value '" + item + "' in the set of " + context.PropertyText() +
                         " (" + NamesText(names) + ")");
        bits |= n->Value;
    }
    return bits;
}

TFormValue SetValue(int64_t bits, const TEnumNames& names) {
    std::vector<std::string> items;
    // An element is written only if all bits of its mask are present. A zero mask would match any
    // value, hence the extra test. With masks 1, 2 and 4, bits 5 yield the first and third names.
    // Items come out in table order, so equal masks give equal values when compared with a
    // default.
    for (const auto& n : names)
        if ((bits & n.Value) == n.Value && n.Value != 0) items.emplace_back(n.Name);
    return TFormValue::Set(std::move(items));
}

TColor ReadColor(const TFormValue& value, const TReadContext& context) {
    if (value.Kind() == TFormValueKind::Integer)
        return static_cast<TColor>(ReadInteger(value, context, MinInt32, MaxInt32));
    TColor color = 0;
    if (!IdentToColor(value.AsIdent(), color))
        context.Fail("unknown colour '" + value.AsIdent() + "' for " + context.PropertyText());
    return color;
}

TFormValue ColorValue(TColor color) {
    std::string name = ColorToIdent(color);
    // A colour without a name is kept as its number, which ReadColor accepts back.
    return name.empty() ? TFormValue::Integer(color) : TFormValue::Ident(name);
}

// The leading bytes choose the class: "BM" opens a BMP file, and 0, 0, 1, 0 an ICO file. Each size
// test stands before the indexing it protects, so data of one byte ends in the error branch.
std::unique_ptr<TGraphic> ReadGraphic(const TFormValue& value, bool allowIcon,
                                      const TReadContext& context) {
    const std::vector<uint8_t>& bytes = value.AsBinary();
    if (bytes.empty()) return nullptr;
    std::unique_ptr<TGraphic> graphic;
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
        graphic = std::make_unique<TBitmap>();
    else if (allowIcon && bytes.size() >= 4 && bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 1 &&
             bytes[3] == 0)
        graphic = std::make_unique<TIcon>();
    else
        context.Fail("the data of " + context.PropertyText() + " is not " +
                     (allowIcon ? "a bitmap or an icon" : "a bitmap"));
    graphic->LoadFromBytes(bytes.data(), bytes.size());
    return graphic;
}

std::optional<TFormValue> GraphicValue(const TGraphic* graphic) {
    if (!graphic || graphic->Empty()) return std::nullopt;
    return TFormValue::Binary(graphic->SaveToBytes());
}

// The lines are fetched before BeginUpdate, so a value of the wrong kind raises with the list
// untouched. After that, EndUpdate has to run on both paths, or the list would stay in its
// updating state. Existing lines are replaced, not appended to.
void ReadStrings(TStrings& strings, const TFormValue& value) {
    const std::vector<std::string>& lines = value.AsStringList();
    strings.BeginUpdate();
    try {
        strings.Clear();
        for (const std::string& line : lines)
            strings.Add(line);
    } catch (...) {
        strings.EndUpdate();
        throw;
    }
    strings.EndUpdate();
}

std::optional<TFormValue> StringsValue(const TStrings& strings) {
    if (strings.Count() == 0) return std::nullopt;
    return TFormValue::StringList(strings.Items());
}

// The signature is compared before binding, since the caller casts the returned any to its exact
// event type. A null eventType skips that comparison. methodName is set only on success and takes
// the published spelling, which is what EventProperty later writes back.
std::any ReadMethod(const TFormValue& value, const std::type_info* eventType,
                    const TReadContext& context, std::string& methodName) {
    const std::string& name = value.AsIdent();
    const TPublishedMethod* method = context.FindMethod(name);
    if (!method)
        context.Fail("unknown method '" + name + "' for " + context.PropertyText() + ": " +
                     context.RootClass().Name + " publishes no method of that name");
    if (eventType && *method->Type != *eventType)
        context.Fail("method " + method->Name + " of " + context.RootClass().Name +
                     " does not fit the event " + context.PropertyName());
    std::any handler = method->Bind(context.Root());
    if (!handler.has_value())
        context.Fail("method " + method->Name + " is not a method of this form");
    methodName = method->Name;
    return handler;
}

// Components found through the root come first; the root's own name is tried only after that
// search fails.
TComponent& ResolveComponent(const std::string& name, const TReadContext& context) {
    TComponent& root = context.Root();
    if (TComponent* found = root.FindComponent(name)) return *found;
    if (SameText(root.Name(), name)) return root;
    context.Fail("unknown component '" + name + "' for " + context.PropertyText());
}

void ThrowWrongReference(const std::string& name, const TReadContext& context) {
    context.Fail("component " + name + " cannot be the " + context.PropertyText());
}

} // namespace properties

TPropertyInfo IgnoredEventProperty(std::string name) {
    TPropertyInfo p;
    p.Name = std::move(name);
    p.Kinds = {TFormValueKind::Ident};
    // The lookup runs only for its errors: a name the root does not publish still fails, and the
    // bound handler is dropped. Write stays unset.
    p.Read = [](TComponent&, const TFormValue& v, TReadContext& context) {
        std::string method;
        properties::ReadMethod(v, nullptr, context, method);
    };
    return p;
}

TPropertyInfo IgnoredProperty(std::string name, std::vector<TFormValueKind> kinds) {
    TPropertyInfo p;
    p.Name = std::move(name);
    p.Kinds = std::move(kinds);
    // Read is an empty function rather than an unset one, so it can be called like any other
    // entry's.
    p.Read = [](TComponent&, const TFormValue&, TReadContext&) {};
    return p;
}

} // namespace vcl
