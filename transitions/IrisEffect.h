#pragma once
// CircleOpen and CircleClose: to shows inside a circle about the centre that grows from a
// point until it covers the corners (open), or from stays inside one that shrinks to a point
// (close). The edge is antialiased over a pixel.

#include "transitions/ShapeEffect.h"

namespace ombrix::transitions {

class TIrisShape;
using TIrisEffect = TShapeEffectOf<TIrisShape>;
extern template class TShapeEffectOf<TIrisShape>;

} // namespace ombrix::transitions
