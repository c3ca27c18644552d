/*
 * Matches a property entry against a name or a kind of value, and decides whether a component's
 * value gets written. A missing Write or a false Stored settles that before the value is fetched;
 * Default is compared last. The two modifiers at the end change an expiring entry and move it out.
 */
#include "vcl/descriptions/PropertyInfo.h"

#include "vcl/core/SysUtils.h"

#include <algorithm>

namespace vcl {

const char* FormValueKindText(TFormValueKind kind) {
    switch (kind) {
    case TFormValueKind::Integer:
        return "an integer";
    case TFormValueKind::Float:
        return "a number";
    case TFormValueKind::String:
        return "a string";
    case TFormValueKind::Ident:
        return "an identifier";
    case TFormValueKind::Set:
        return "a set";
    case TFormValueKind::StringList:
        return "a string list";
    case TFormValueKind::Binary:
        return "binary data";
    }
    return "a value";
}

bool TPropertyInfo::Accepts(TFormValueKind kind) const {
    return std::find(Kinds.begin(), Kinds.end(), kind) != Kinds.end();
}

std::string TPropertyInfo::KindsText() const {
    std::string text;
    for (size_t i = 0; i < Kinds.size(); ++i) {
        if (i > 0) text += " or ";
        text += FormValueKindText(Kinds[i]);
    }
    return text.empty() ? "nothing" : text;
}

std::optional<TFormValue> TPropertyInfo::ValueToWrite(TComponent& component) const {
    if (!Write) return std::nullopt;
    if (Stored && !Stored(component)) return std::nullopt;
    std::optional<TFormValue> value = Write(component);
    // Without a Default nothing is compared, so even a zero or an empty string is written.
    if (value && Default && *value == *Default) return std::nullopt;
    return value;
}

bool TPropertyInfo::Covers(const std::string& name) const {
    if (SameText(Name, name)) return true;
    // A hidden "Font" covers "Font.Name", where name[4] is the dot, but not "FontSize"; the size
    // test keeps that index in range.
    return Hidden && name.size() > Name.size() && name[Name.size()] == '.' &&
           SameText(Name, name.substr(0, Name.size()));
}

TPropertyInfo TPropertyInfo::StoredWhen(std::function<bool(TComponent&)> stored) && {
    Stored = std::move(stored);
    return std::move(*this);
}

TPropertyInfo TPropertyInfo::NotStored() && {
    Write = nullptr;
    return std::move(*this);
}

} // namespace vcl
