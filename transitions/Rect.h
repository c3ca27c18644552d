#pragma once
// TRect: a rectangle of pixel positions in a transition's area, Right and Bottom exclusive.

#include <algorithm>

namespace ombrix::transitions {

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr long long Area() const { return IsEmpty() ? 0 : 1LL * Width() * Height(); }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

// The common part, or (0, 0, 0, 0) when there is none.
constexpr TRect Intersect(const TRect& a, const TRect& b) {
    const TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                  std::min(a.Bottom, b.Bottom)};
    return r.IsEmpty() ? TRect{} : r;
}

// The smallest rectangle holding both; an empty one is left out.
constexpr TRect Union(const TRect& a, const TRect& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    return TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                 std::max(a.Bottom, b.Bottom)};
}

} // namespace ombrix::transitions
