#pragma once
// One entry of a class's property table: how a value of a form description reaches a
// component (through the component's write methods) and how the writer gets it back.

#include "vcl/descriptions/FormValue.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vcl {

class TComponent;
class TReadContext;

struct TPropertyInfo {
    std::string Name;                  // "Left", or dotted: "Font.Name", "Glyph.Data"
    std::vector<TFormValueKind> Kinds; // the kinds of value it accepts
    // Sets a value of one of Kinds; errors go through the context, which names the line.
    std::function<void(TComponent&, const TFormValue&, TReadContext&)> Read;
    // The value to write, or nothing (a picture that is empty, an event set in code); an
    // entry without Write is only ever read.
    std::function<std::optional<TFormValue>(TComponent&)> Write;
    // Equal values are not written; without a default the value is always written.
    std::optional<TFormValue> Default;
    // When set, the value is written only while this holds (a font that follows the parent's
    // is not written).
    std::function<bool(TComponent&)> Stored;
    // An entry that withdraws an inherited one: the class does not publish it, nor, for a
    // name like "Font", any "Font.<part>" entry. Descriptions naming it are refused.
    bool Hidden = false;

    // Whether this entry stands for the property name (itself or, hidden, one of its parts).
    bool Covers(const std::string& name) const;

    bool Accepts(TFormValueKind kind) const;
    // "an integer", "an identifier or an integer", ... for messages.
    std::string KindsText() const;
    // What the writer stores for this property of a component, if anything.
    std::optional<TFormValue> ValueToWrite(TComponent& component) const;

    TPropertyInfo StoredWhen(std::function<bool(TComponent&)> stored) &&;
    // Read from descriptions but never written (Name, ClientWidth).
    TPropertyInfo NotStored() &&;
};

// "an integer", "a string", ... for messages.
const char* FormValueKindText(TFormValueKind kind);

} // namespace vcl
