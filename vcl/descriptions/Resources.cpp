#include "vcl/descriptions/Resources.h"

#include "vcl/core/SysUtils.h"

#include <map>

namespace vcl {

namespace {

// Function-local, so that registrations from static initialisers of any unit find it built.
std::map<std::string, std::string_view>& Table() {
    static std::map<std::string, std::string_view> table;
    return table;
}

} // namespace

void RegisterResource(const std::string& name, const void* data, size_t size) {
    Table()[UpperCase(name)] = std::string_view(static_cast<const char*>(data), size);
}

std::string_view FindResource(const std::string& name) {
    auto it = Table().find(UpperCase(name));
    return it == Table().end() ? std::string_view() : it->second;
}

std::vector<std::string> ResourceNames() {
    std::vector<std::string> names;
    for (const auto& entry : Table())
        names.push_back(entry.first);
    return names;
}

} // namespace vcl
