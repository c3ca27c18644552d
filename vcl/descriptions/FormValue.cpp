/*
 * Keeps a property value as a kind tag plus one payload member. The factories set the tag and fill
 * only the member that kind uses, and the accessors check the tag through Require before they hand
 * the member out. Content that a description could not spell is refused with Exception when the
 * value is built, while asking for the wrong kind raises EReadError when it is read.
 */
#include "vcl/descriptions/FormValue.h"

#include "vcl/core/Exceptions.h"

#include <cmath>

namespace vcl {

const char* FormValueKindName(TFormValueKind kind) {
    switch (kind) {
    case TFormValueKind::Integer:
        return "Integer";
    case TFormValueKind::Float:
        return "Float";
    case TFormValueKind::String:
        return "String";
    case TFormValueKind::Ident:
        return "Ident";
    case TFormValueKind::Set:
        return "Set";
    case TFormValueKind::StringList:
        return "StringList";
    case TFormValueKind::Binary:
        return "Binary";
    }
    // Reached only by a number cast to the enumeration, since each enumerator returns above.
    return "?";
}

namespace {

bool IsIdentStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsIdentChar(char c) {
    return IsIdentStart(c) || (c >= '0' && c <= '9');
}

void RequireIdentifier(const std::string& name, const char* role) {
    if (!IsFormIdentifier(name, true))
        throw Exception("'" + name + "' is not a valid identifier for " + role);
}

} // namespace

// atStart means that a part still has to begin, so ending with it set rejects both empty text and
// a trailing dot. With dotted, "Font.Name" passes while "Font.", ".Name" and "A..B" fail. The
// ranges are plain ASCII, so the locale has no influence.
bool IsFormIdentifier(std::string_view text, bool dotted) {
    bool atStart = true;
    for (char c : text) {
        if (atStart) {
            if (!IsIdentStart(c)) return false;
            atStart = false;
        } else if (c == '.' && dotted) {
            atStart = true;
        } else if (!IsIdentChar(c)) {
            return false;
        }
    }
    return !atStart;
}

// FKind is left alone because a default value is already an Integer.
TFormValue TFormValue::Integer(int64_t value) {
    TFormValue v;
    v.FInteger = value;
    return v;
}

TFormValue TFormValue::Float(double value) {
    // NaN is also unequal to itself, so a value holding it would not even compare equal to its own
    // copy.
    if (!std::isfinite(value))
        throw Exception("A form value cannot hold an infinite or NaN number");
    TFormValue v;
    v.FKind = TFormValueKind::Float;
    v.FFloat = value;
    return v;
}

TFormValue TFormValue::Text(TFormValueKind kind, std::string text) {
    TFormValue v;
    v.FKind = kind;
    v.FText = std::move(text);
    return v;
}

TFormValue TFormValue::Items(TFormValueKind kind, std::vector<std::string> items) {
    TFormValue v;
    v.FKind = kind;
    v.FItems = std::move(items);
    return v;
}

TFormValue TFormValue::String(std::string bytes) {
    return Text(TFormValueKind::String, std::move(bytes));
}

TFormValue TFormValue::Ident(std::string name) {
    // The check has to precede the move, which may leave name empty.
    RequireIdentifier(name, "a form value");
    return Text(TFormValueKind::Ident, std::move(name));
}

TFormValue TFormValue::Set(std::vector<std::string> items) {
    // An empty list passes and gives the empty set.
    for (const auto& item : items)
        RequireIdentifier(item, "a set element");
    return Items(TFormValueKind::Set, std::move(items));
}

TFormValue TFormValue::StringList(std::vector<std::string> items) {
    return Items(TFormValueKind::StringList, std::move(items));
}

TFormValue TFormValue::Binary(std::vector<uint8_t> bytes) {
    TFormValue v;
    v.FKind = TFormValueKind::Binary;
    v.FBytes = std::move(bytes);
    return v;
}

void TFormValue::Require(TFormValueKind kind) const {
    if (FKind != kind)
        throw EReadError(std::string("Form value is ") + FormValueKindName(FKind) + ", not " +
                         FormValueKindName(kind));
}

int64_t TFormValue::AsInteger() const {
    Require(TFormValueKind::Integer);
    return FInteger;
}

double TFormValue::AsFloat() const {
    // Integers beyond 2^53 may be rounded by this conversion.
    if (FKind == TFormValueKind::Integer) return static_cast<double>(FInteger);
    Require(TFormValueKind::Float);
    return FFloat;
}

// The reference points into this value, so it must not outlive it; the same goes for the other
// accessors that return references.
const std::string& TFormValue::AsString() const {
    Require(TFormValueKind::String);
    return FText;
}

const std::string& TFormValue::AsIdent() const {
    Require(TFormValueKind::Ident);
    return FText;
}

const std::vector<std::string>& TFormValue::AsSet() const {
    Require(TFormValueKind::Set);
    return FItems;
}

const std::vector<std::string>& TFormValue::AsStringList() const {
    Require(TFormValueKind::StringList);
    return FItems;
}

const std::vector<uint8_t>& TFormValue::AsBinary() const {
    Require(TFormValueKind::Binary);
    return FBytes;
}

} // namespace vcl
