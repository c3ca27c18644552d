#pragma once
// The first check of the images handed in through the C interface: that each is there. The
// engine checks the rest (pixels, sizes, strides, overlap) with texts of its own.

#include "ombrix/ombrix.h"

#include <string>

namespace ombrix::capi {

// An empty text when from, to and out are all there; else which one is NULL.
std::string MissingImage(const ombrix_image* from, const ombrix_image* to, const ombrix_image* out);

} // namespace ombrix::capi
