/*
 * Builds message texts by replacing one placeholder; %s wins even over an earlier %d, and a
 * pattern with neither stays unchanged.
 */
#include "vcl/core/Exceptions.h"

namespace vcl {

std::string FormatMessage(const char* pattern, const std::string& argument) {
    std::string text = pattern;
    auto at = text.find("%s");
    if (at == std::string::npos) at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, argument);
    return text;
}

} // namespace vcl
