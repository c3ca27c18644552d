#pragma once
// TBox: a rectangle of pixel positions in plain ints, Right and Bottom exclusive.

#include <algorithm>

namespace ombrix::pixels {

struct TBox {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool Empty() const { return Right <= Left || Bottom <= Top; }
    friend constexpr bool operator==(const TBox&, const TBox&) = default;
};

// The common part; it may be empty (Empty() then holds).
constexpr TBox Clip(const TBox& a, const TBox& b) {
    return TBox{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                std::min(a.Bottom, b.Bottom)};
}

} // namespace ombrix::pixels
