#pragma once
// One property value of a form description, as the text spells it: a number, a string, an
// identifier, a set, a string list or binary data. Binding it to a real property is done
// elsewhere; this type only keeps what the text said.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

enum class TFormValueKind { Integer, Float, String, Ident, Set, StringList, Binary };

// "Integer", "Float", ... for messages.
const char* FormValueKindName(TFormValueKind kind);

// A Pascal identifier ([A-Za-z_][A-Za-z0-9_]*); with `dotted`, also `A.B.C`.
bool IsFormIdentifier(std::string_view text, bool dotted);

class TFormValue {
public:
    TFormValue() = default; // Integer 0

    // The factories keep the value writable: Float must be finite, Ident a (dotted)
    // identifier, Set items too; otherwise they throw vcl::Exception.
    static TFormValue Integer(int64_t value);
    static TFormValue Float(double value);
    static TFormValue String(std::string bytes);
    static TFormValue Ident(std::string name);
    static TFormValue Set(std::vector<std::string> items);
    static TFormValue StringList(std::vector<std::string> items);
    static TFormValue Binary(std::vector<uint8_t> bytes);

    TFormValueKind Kind() const { return FKind; }

    // Each accessor throws vcl::EReadError when the value is of another kind;
    // AsFloat also accepts an Integer, since "Ratio = 2" is written without a point.
    int64_t AsInteger() const;
    double AsFloat() const;
    const std::string& AsString() const;
    const std::string& AsIdent() const;
    const std::vector<std::string>& AsSet() const;
    const std::vector<std::string>& AsStringList() const;
    const std::vector<uint8_t>& AsBinary() const;

    friend bool operator==(const TFormValue&, const TFormValue&) = default;

private:
    void Require(TFormValueKind kind) const;
    static TFormValue Text(TFormValueKind kind, std::string text);
    static TFormValue Items(TFormValueKind kind, std::vector<std::string> items);

    // One member per payload; those a kind does not use stay empty, so that the defaulted
    // comparison compares exactly what the kind holds.
    TFormValueKind FKind = TFormValueKind::Integer;
    int64_t FInteger = 0;
    double FFloat = 0;
    std::string FText;               // String, Ident
    std::vector<std::string> FItems; // Set, StringList
    std::vector<uint8_t> FBytes;     // Binary
};

} // namespace vcl
