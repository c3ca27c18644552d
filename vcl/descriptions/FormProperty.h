#pragma once
// One `Name = value` line of a form description.

#include "vcl/descriptions/FormValue.h"

#include <string>

namespace vcl {

struct TFormProperty {
    std::string Name; // possibly dotted: "Font.Name"
    TFormValue Value;
    int Line = 0; // where it was read; 0 for a property built in code

    // Compares what the text says, not where it said it: Line is ignored.
    friend bool operator==(const TFormProperty& a, const TFormProperty& b) {
        return a.Name == b.Name && a.Value == b.Value;
    }
};

} // namespace vcl
