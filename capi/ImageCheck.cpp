#include "ImageCheck.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace ombrix::capi {

namespace {

std::string Size(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// Whether the bytes of a's rows and b's rows overlap (images already checked: sizes above
// zero, strides that hold their rows).
bool Overlap(const ombrix_image& a, const ombrix_image& b) {
    const auto start = [](const ombrix_image& image) {
        return reinterpret_cast<uintptr_t>(image.pixels);
    };
    const auto end = [&](const ombrix_image& image) {
        return start(image) +
               static_cast<uintptr_t>(image.height - 1) * static_cast<uintptr_t>(image.stride) +
               static_cast<uintptr_t>(image.width) * 4;
    };
    return start(a) < end(b) && start(b) < end(a);
}

} // namespace

std::string CheckImage(const ombrix_image* image, const char* name, int width, int height) {
    if (!image) return std::string("the ") + name + " image is NULL";
    if (!image->pixels) return std::string("the ") + name + " image's pixels are NULL";
    if (image->width != width || image->height != height)
        return std::string("the ") + name + " image is " + Size(image->width, image->height) +
               ", the transition " + Size(width, height);
    if (image->stride < 0 || static_cast<int64_t>(image->stride) < int64_t{4} * image->width)
        return std::string("the ") + name + " image's stride is " + std::to_string(image->stride) +
               " bytes, less than 4 x its width (" + std::to_string(int64_t{4} * image->width) +
               ")";
    return {};
}

std::string CheckImages(const ombrix_image* from, const ombrix_image* to, const ombrix_image* out,
                        int width, int height) {
    for (const auto& [image, name] : {std::pair{from, "from"}, {to, "to"}, {out, "out"}}) {
        std::string error = CheckImage(image, name, width, height);
        if (!error.empty()) return error;
    }
    if (Overlap(*out, *from) || Overlap(*out, *to))
        return "the out image shares pixels with the from or to image";
    return {};
}

} // namespace ombrix::capi
