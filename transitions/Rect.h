#pragma once
// TRect: a rectangle of pixel positions in a transition's area, Right and Bottom exclusive: the
// pixel kernels' box, with what the engine asks of it besides.

#include "pixels/Box.h"

#include <algorithm>

namespace ombrix::transitions {

struct TRect : pixels::TBox {
    constexpr bool IsEmpty() const { return Empty(); }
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
