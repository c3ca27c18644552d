#pragma once
// Compositing pixels whose top byte is straight (not premultiplied) alpha over opaque pixels,
// by the kernels of the pixels library (pixels/AlphaBlend.h): each channel becomes
// d + (s - d) * a / 255, rounded to the nearest, halves up; the destination's top byte is kept.

#include "pixels/AlphaBlend.h"
#include "vcl/graphics/Colors.h"

namespace vcl {

using ombrix::pixels::BlendPixel;
// dest[i] = source[i] composited over under[i], for n pixels; under may be dest itself.
using ombrix::pixels::BlendRow;

} // namespace vcl
