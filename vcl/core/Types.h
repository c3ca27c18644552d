#pragma once
// Basic value types of the platform: points, rectangles and 16-bit geometry.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>

namespace vcl {

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Control geometry is signed 16-bit, as on the original platform; wider values saturate.
constexpr int16_t Saturate16(long long v) {
    return static_cast<int16_t>(std::clamp<long long>(v, std::numeric_limits<int16_t>::min(),
                                                      std::numeric_limits<int16_t>::max()));
}

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Left, Top, Right, Bottom; Right and Bottom are exclusive.
struct TRect {
    int16_t Left = 0;
    int16_t Top = 0;
    int16_t Right = 0;
    int16_t Bottom = 0;

    constexpr TRect() = default;
    constexpr TRect(long long l, long long t, long long r, long long b)
        : Left(Saturate16(l)), Top(Saturate16(t)), Right(Saturate16(r)), Bottom(Saturate16(b)) {}

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr bool Contains(int x, int y) const {
        return x >= Left && x < Right && y >= Top && y < Bottom;
    }
    constexpr TRect Offset(int dx, int dy) const {
        return TRect(Left + dx, Top + dy, Right + dx, Bottom + dy);
    }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

constexpr TRect Rect(long long l, long long t, long long r, long long b) {
    return TRect(l, t, r, b);
}
constexpr TRect Bounds(long long l, long long t, long long w, long long h) {
    return TRect(l, t, l + w, t + h);
}

// Intersection; empty results are normalised to (0, 0, 0, 0).
constexpr TRect Intersect(const TRect& a, const TRect& b) {
    TRect r(std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom));
    return r.IsEmpty() ? TRect() : r;
}

// Smallest rectangle holding both; an empty operand is ignored.
constexpr TRect Union(const TRect& a, const TRect& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    return TRect(std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                 std::max(a.Bottom, b.Bottom));
}

} // namespace vcl
