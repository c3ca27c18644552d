#pragma once
// Names as the engine compares them: equal but for ASCII case ("crossfade" is Crossfade).

#include <algorithm>
#include <cctype>
#include <string_view>

namespace ombrix::transitions {

inline bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace ombrix::transitions
