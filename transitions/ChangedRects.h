#pragma once
// TChangedRects: the rectangles of a caller's buffer that a render wrote, so that the caller
// uploads only those (an SDL texture, a QImage, a Wayland buffer). Pixels outside them are
// untouched. It holds up to Capacity rectangles; past that, each more is merged into the one
// whose union with it covers the least else. It never allocates.

#include "transitions/Rect.h"

#include <array>
#include <span>

namespace ombrix::transitions {

class TChangedRects {
public:
    static constexpr int Capacity = 32;

    void Clear();
    void Add(const TRect& rect);

    std::span<const TRect> Rects() const {
        return {FRects.data(), static_cast<std::size_t>(FCount)};
    }
    // The rectangle around all of them.
    TRect Bounds() const { return FBounds; }
    bool Empty() const { return FCount == 0; }

private:
    std::array<TRect, Capacity> FRects{};
    int FCount = 0;
    TRect FBounds;
};

} // namespace ombrix::transitions
