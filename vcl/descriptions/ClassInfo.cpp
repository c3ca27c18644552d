/*
 * Looks up and replaces a class's own table entries by name, ignoring case; inherited entries are
 * not considered.
 */
#include "vcl/descriptions/ClassInfo.h"

#include "vcl/core/SysUtils.h"

namespace vcl {

namespace {

// Works for const and mutable lists alike. The cast gives both returns the same pointer type, and
// front() is never evaluated, so an empty list is fine.
template <class List> auto* FindNamed(List& list, const std::string& name) {
    for (auto& entry : list)
        if (SameText(entry.Name, name)) return &entry;
    return static_cast<decltype(&list.front())>(nullptr);
}

} // namespace

void TClassInfo::AddProperty(TPropertyInfo property) {
    if (auto* existing = FindNamed(Properties, property.Name))
        *existing = std::move(property);
    else
        Properties.push_back(std::move(property));
}

const TPropertyInfo* TClassInfo::OwnProperty(const std::string& name) const {
    return FindNamed(Properties, name);
}

const TPublishedMethod* TClassInfo::OwnMethod(const std::string& name) const {
    return FindNamed(Methods, name);
}

const TPublishedField* TClassInfo::OwnField(const std::string& name) const {
    return FindNamed(Fields, name);
}

} // namespace vcl
