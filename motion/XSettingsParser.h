#pragma once
// Reads one integer setting out of the bytes of an XSettings manager's _XSETTINGS_SETTINGS
// property. The bytes come from another program and are trusted for nothing: every length is
// checked against what is there, and anything malformed ends the search with no answer.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace ombrix::motion {

// The value of the integer setting called name, if the property holds one; nullopt when it
// does not, when the setting has another type, or when the property is malformed up to it.
std::optional<int32_t> FindXSettingsInteger(std::span<const std::byte> property,
                                            std::string_view name);

} // namespace ombrix::motion
