#pragma once
// The mixing transitions by name, in the order they follow the component's 21 effects
// (ordinal 21 on): fades, dissolve, pushes, iris and clock wipes, diagonal wipes, blinds,
// pixelize and soft wipes.

#include "transitions/MixEffect.h"

#include <memory>
#include <span>
#include <string_view>

namespace ombrix::transitions {

// The names, in order.
std::span<const std::string_view> MixEffectNames();
// The index in MixEffectNames of a name, ignoring case; -1 for none.
int FindMixEffect(std::string_view name);
// A new effect of that index; null outside the list.
std::unique_ptr<TMixEffect> MakeMixEffect(int index);

} // namespace ombrix::transitions
