/*
 * Defines the one shared provider pointer, null until something is assigned to it.
 */
#include "vcl/graphics/FontProvider.h"

namespace vcl {

TFontProvider* CanvasFonts = nullptr;

} // namespace vcl
