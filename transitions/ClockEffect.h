#pragma once
// ClockWipe: a hand sweeps clockwise from twelve o'clock about the centre, and to shows in the
// sector it has passed. Both edges of the sector are antialiased over a pixel.

#include "transitions/ShapeEffect.h"

namespace ombrix::transitions {

class TClockShape;
using TClockEffect = TShapeEffectOf<TClockShape>;
extern template class TShapeEffectOf<TClockShape>;

} // namespace ombrix::transitions
