#pragma once
// The checks of an ombrix_image handed in through the C interface, with the texts that name
// what is wrong.

#include "ombrix/ombrix.h"

#include <string>

namespace ombrix::capi {

// An empty text when image (named name in the text) is a picture of width x height with
// stride room for its rows; else what is wrong with it.
std::string CheckImage(const ombrix_image* image, const char* name, int width, int height);

// The same for from, to and out, and that out is neither of the others.
std::string CheckImages(const ombrix_image* from, const ombrix_image* to, const ombrix_image* out,
                        int width, int height);

} // namespace ombrix::capi
