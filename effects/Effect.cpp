/*
 * Converts effects to names and back through one table indexed by ordinal, so the table and the
 * enumeration must keep the same order.
 */
#include "effects/Effect.h"

#include "vcl/core/SysUtils.h"

#include <string>

namespace ombrix {

std::string_view EffectName(TEffect effect) {
    const auto ordinal = static_cast<size_t>(effect);
    return ordinal < EffectNames.size() ? EffectNames[ordinal] : std::string_view();
}

std::optional<TEffect> EffectFromName(std::string_view name) {
    const std::string text(name);
    // The matching index becomes the value: "viewzoomin" matches entry 5, ViewZoomIn.
    for (size_t i = 0; i < EffectNames.size(); ++i)
        if (vcl::SameText(std::string(EffectNames[i]), text)) return static_cast<TEffect>(i);
    return std::nullopt;
}

} // namespace ombrix
