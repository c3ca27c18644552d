#pragma once
// TEffect: the transitions of TOmbrix, the engine's effect list (transitions/Effect.h):
// ordinals 0 to 20 and the names under which form descriptions and the status text write them.

#include "transitions/Effect.h"

namespace ombrix {

using TEffect = transitions::TEffect;
using transitions::EffectCount;
using transitions::EffectFromName;
using transitions::EffectName;
using transitions::EffectNames;

} // namespace ombrix
