/*
 * Checks the shape of a caller's pixel memory and hands back the first thing wrong as an error
 * value, without throwing it. CheckSize judges an area by itself; CheckView then holds one picture
 * against that area, pointer first, then size, stride and alignment. Overlap compares the address
 * ranges of two views. No pixel is read or written here.
 */
#include "transitions/PixelView.h"

#include <cstdint>
#include <string>

namespace ombrix::transitions {

namespace {

std::string SizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

} // namespace

std::optional<ETransitionError> CheckSize(int width, int height) {
    if (width <= 0 || height <= 0)
        return ETransitionError(TErrorKind::BadSize,
                                "the size " + SizeText(width, height) + " is not positive");
    // Both sides can pass and the area still fail: 20000 x 20000 is 400000000 pixels, above
    // 268435456.
    if (width > MaxSide || height > MaxSide || 1LL * width * height > MaxPixels)
        return ETransitionError(TErrorKind::BadSize, "the size " + SizeText(width, height) +
                                                         " is too large (at most " +
                                                         std::to_string(MaxSide) + " a side and " +
                                                         std::to_string(MaxPixels) + " pixels)");
    return std::nullopt;
}

std::optional<ETransitionError> CheckView(const TConstPixelView& view, int width, int height,
                                          std::string_view name) {
    // The name becomes a text only for an error: checking allocates nothing.
    auto what = [name] { return std::string(name); };
    if (!view.Pixels) return ETransitionError(TErrorKind::BadPixels, what() + " has no pixels");
    if (view.Width != width || view.Height != height)
        return ETransitionError(TErrorKind::SizeMismatch,
                                what() + " is " + SizeText(view.Width, view.Height) +
                                    ", the transition " + SizeText(width, height));
    // For a width that CheckSize accepts, this also turns away zero and negative strides.
    if (view.Stride < 4LL * view.Width)
        return ETransitionError(TErrorKind::BadPixels, what() + "'s stride of " +
                                                           std::to_string(view.Stride) +
                                                           " bytes is shorter than a row of " +
                                                           std::to_string(4LL * view.Width));
    // Row casts to 32-bit pixels, so each row must start aligned: a stride in fours and an aligned
    // first pixel together ensure it.
    if (view.Stride % 4 != 0)
        return ETransitionError(TErrorKind::BadPixels, what() + "'s stride of " +
                                                           std::to_string(view.Stride) +
                                                           " bytes is not a multiple of 4");
    if (reinterpret_cast<std::uintptr_t>(view.Pixels) % 4 != 0)
        return ETransitionError(TErrorKind::BadPixels,
                                what() + "'s pixels do not start on a 4-byte boundary");
    return std::nullopt;
}

bool Overlap(const TConstPixelView& a, const TConstPixelView& b) {
    if (!a.Pixels || !b.Pixels || a.Width <= 0 || a.Height <= 0 || b.Width <= 0 || b.Height <= 0)
        return false;
    // The last row counts without its padding: 10 x 3 pixels at a stride of 64 span 64 * 2 + 40 =
    // 168 bytes.
    auto extent = [](const TConstPixelView& v) {
        return static_cast<std::ptrdiff_t>(v.Stride) * (v.Height - 1) + 4LL * v.Width;
    };
    const auto a0 = reinterpret_cast<std::uintptr_t>(a.Pixels);
    const auto b0 = reinterpret_cast<std::uintptr_t>(b.Pixels);
    // The ranges are half open, so a view that starts where the other ends does not overlap it.
    return a0 < b0 + extent(b) && b0 < a0 + extent(a);
}

} // namespace ombrix::transitions
