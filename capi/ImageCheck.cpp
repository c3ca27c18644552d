/*
 * Tests the pointers in the order from, to, out, so only the first NULL one is named.
 */
#include "ImageCheck.h"

namespace ombrix::capi {

std::string MissingImage(const ombrix_image* from, const ombrix_image* to,
                         const ombrix_image* out) {
    if (!from) return "the from image is NULL";
    if (!to) return "the to image is NULL";
    if (!out) return "the out image is NULL";
    return {};
}

} // namespace ombrix::capi
