#pragma once
// TEffect: the transitions of TOmbrix, the engine's effect list (transitions/Effect.h): its own
// twenty-one (ordinals 0 to 20) and the mixing effects after them, under the names that form
// descriptions and the status text write them with.

#include "transitions/Effect.h"

namespace ombrix {

using TEffect = transitions::TEffect;
using transitions::AllEffectCount;
using transitions::AllEffectNames;
using transitions::EffectCount;
using transitions::EffectFromName;
using transitions::EffectName;
using transitions::EffectNames;
using transitions::IsMixEffect;

} // namespace ombrix
