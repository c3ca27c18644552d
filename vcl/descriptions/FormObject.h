#pragma once
// One `object Name: TClass ... end` block of a form description: a neutral tree that the
// class registry later turns into real components.

#include "vcl/descriptions/FormProperty.h"

#include <string>
#include <string_view>
#include <vector>

namespace vcl {

// The most objects nested in one another (the root counts as one) that are read or written.
inline constexpr int MaxFormDepth = 64;

// "objects nested more than 64 levels deep", for the reader's and the writer's errors.
std::string FormDepthMessage();

struct TFormObject {
    std::string Name;
    std::string ClassName;
    int Line = 0;                          // of the `object` keyword; 0 for an object built in code
    std::vector<TFormProperty> Properties; // in their order in the text
    std::vector<TFormObject> Children;     // in their order in the text

    // The first property of that exact name, or nullptr.
    const TFormProperty* FindProperty(std::string_view name) const;

    // Compares what the text says, not where: the Line fields are ignored.
    friend bool operator==(const TFormObject& a, const TFormObject& b);
};

} // namespace vcl
