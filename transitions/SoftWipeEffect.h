#pragma once
// SoftWipeRight, SoftWipeLeft, SoftWipeUp and SoftWipeDown: the wipes of the same names' Roll
// variants (uncovered from the left edge towards the right, and so on), behind an edge that
// blends the two pictures over a tenth of the width (or height).

#include "transitions/ShapeEffect.h"

namespace ombrix::transitions {

class TSoftWipeShape;
using TSoftWipeEffect = TShapeEffectOf<TSoftWipeShape>;
extern template class TShapeEffectOf<TSoftWipeShape>;

} // namespace ombrix::transitions
