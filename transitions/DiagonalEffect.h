#pragma once
// DiagonalTopLeft, DiagonalTopRight, DiagonalBottomLeft and DiagonalBottomRight: to comes in
// from the named corner behind a straight edge parallel to the other diagonal, which sweeps to
// the opposite corner. The edge is antialiased over a pixel.

#include "transitions/ShapeEffect.h"

namespace ombrix::transitions {

class TDiagonalShape;
using TDiagonalEffect = TShapeEffectOf<TDiagonalShape>;
extern template class TShapeEffectOf<TDiagonalShape>;

} // namespace ombrix::transitions
