#pragma once
// Pixel views: a caller's pixels as the engine reads and writes them. Rows of 32-bit pixels,
// the bytes B, G, R, A in memory (SDL's ARGB8888, Qt's Format_ARGB32, the platform's bitmaps),
// straight alpha, Stride bytes from the start of one row to the next. The engine never owns
// pixels; a view only says where they are.

#include "transitions/TransitionError.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace ombrix::transitions {

// One pixel as a word: 0xAARRGGBB.
using TPixel = std::uint32_t;

// The largest area the engine takes: a side of the platform's 16-bit extent, and at most 2^28
// pixels (a gigabyte a picture).
inline constexpr int MaxSide = 32767;
inline constexpr long long MaxPixels = 1LL << 28;

struct TPixelView {
    std::uint8_t* Pixels = nullptr;
    int Width = 0;
    int Height = 0;
    int Stride = 0; // bytes

    TPixel* Row(int y) const {
        return reinterpret_cast<TPixel*>(Pixels + static_cast<std::ptrdiff_t>(y) * Stride);
    }
};

struct TConstPixelView {
    const std::uint8_t* Pixels = nullptr;
    int Width = 0;
    int Height = 0;
    int Stride = 0; // bytes

    constexpr TConstPixelView() = default;
    constexpr TConstPixelView(const std::uint8_t* pixels, int width, int height, int stride)
        : Pixels(pixels), Width(width), Height(height), Stride(stride) {}
    constexpr TConstPixelView(const TPixelView& view) // NOLINT: a mutable view reads as well
        : Pixels(view.Pixels), Width(view.Width), Height(view.Height), Stride(view.Stride) {}

    const TPixel* Row(int y) const {
        return reinterpret_cast<const TPixel*>(Pixels + static_cast<std::ptrdiff_t>(y) * Stride);
    }
};

// What is wrong with width x height as a transition's area ("the size 0x50 is not positive"),
// or nothing.
std::optional<ETransitionError> CheckSize(int width, int height);

// What is wrong with view as the picture that name calls ("from", "to", "the output") of a
// width x height transition: no pixels, a stride shorter than a row or not a multiple of 4,
// pixels not on a 4-byte boundary, another size; or nothing.
std::optional<ETransitionError> CheckView(const TConstPixelView& view, int width, int height,
                                          std::string_view name);

// Whether two views share any byte of their rows' extent.
bool Overlap(const TConstPixelView& a, const TConstPixelView& b);

} // namespace ombrix::transitions
