/*
 * Builds the nesting message from MaxFormDepth, so text and limit cannot drift apart, and
 * implements property lookup and comparison, which descends through Children by way of the
 * vector's own ==.
 */
#include "vcl/descriptions/FormObject.h"

namespace vcl {

std::string FormDepthMessage() {
    std::string text = "objects nested more than ";
    text += std::to_string(MaxFormDepth);
    text += " levels deep";
    return text;
}

const TFormProperty* TFormObject::FindProperty(std::string_view name) const {
    for (const auto& property : Properties)
        if (property.Name == name) return &property;
    return nullptr;
}

bool operator==(const TFormObject& a, const TFormObject& b) {
    return a.Name == b.Name && a.ClassName == b.ClassName && a.Properties == b.Properties &&
           a.Children == b.Children;
}

} // namespace vcl
