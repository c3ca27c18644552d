#pragma once
// Form descriptions stored in the program by name. The build embeds each file (the CMake
// function ombrix_embed_resources in cmake/EmbedResources.cmake) and registers it at start-up;
// names are matched without regard to case, as resource names are.

#include "vcl/core/Exceptions.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

class EResNotFound : public Exception {
public:
    explicit EResNotFound(const std::string& name)
        : Exception(FormatMessage("Resource %s not found", name)) {}
};

// The bytes must stay valid for the program's lifetime; a second registration of a name
// replaces the first.
void RegisterResource(const std::string& name, const void* data, size_t size);
// The resource's bytes, or an empty view when no resource has that name.
std::string_view FindResource(const std::string& name);
// The names registered, upper case, sorted.
std::vector<std::string> ResourceNames();

} // namespace vcl
