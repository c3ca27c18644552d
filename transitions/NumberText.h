#pragma once
// A number as error texts show it: the shortest of %g ("0.5", "1e+09", "nan").

#include <cstdio>
#include <string>

namespace ombrix::transitions {

inline std::string NumberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace ombrix::transitions
