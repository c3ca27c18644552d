/*
 * Supplies one shared table of rectangle copies, so that separate checks can run over the same
 * geometry. Each entry pairs a source size and rectangle with a destination size and rectangle,
 * and carries a label to name it by. The table holds no expected pixels: whoever walks the list
 * has to work out the right result by other means.
 */
#pragma once
// The rectangle copies on which the canvas's copy and its blend are both checked: unscaled,
// scaled by whole and other factors, clipped by the destination, and with a source partly or
// wholly outside, empty or inverted rectangles.

#include "vcl/core/Types.h"

#include <vector>

namespace ombrix::testing {

struct CopyCase {
    const char* what;
    int srcW, srcH;
    // Left, top, right, bottom, with the right and bottom edges outside: TRect(2, 1, 10, 5) covers
    // 8 by 4 pixels. It may reach beyond the srcW by srcH bitmap.
    vcl::TRect src;
    int dstW, dstH;
    vcl::TRect dst;
};

inline const std::vector<CopyCase>& CopyGeometries() {
    using vcl::TRect;
    // Built on the first call and then kept, so callers may hold the reference while the tests
    // run. The initialisers go by position, so a new field belongs at the end of CopyCase.
    static const std::vector<CopyCase> cases = {
        {"unscaled, moved", 8, 4, TRect(0, 0, 8, 4), 12, 6, TRect(2, 1, 10, 5)},
        {"unscaled part", 8, 4, TRect(2, 1, 6, 3), 8, 4, TRect(0, 0, 4, 2)},
        {"double", 8, 4, TRect(0, 0, 8, 4), 16, 8, TRect(0, 0, 16, 8)},
        {"half", 8, 4, TRect(0, 0, 8, 4), 4, 2, TRect(0, 0, 4, 2)},
        {"odd up 3 to 7", 3, 3, TRect(0, 0, 3, 3), 7, 7, TRect(0, 0, 7, 7)},
        {"odd down 7 to 3", 7, 7, TRect(0, 0, 7, 7), 3, 3, TRect(0, 0, 3, 3)},
        {"by no whole factor", 37, 23, TRect(0, 0, 37, 23), 50, 17, TRect(0, 0, 50, 17)},
        {"strip stretched to full width", 8, 4, TRect(3, 0, 4, 4), 16, 4, TRect(0, 0, 16, 4)},
        {"only height scales", 8, 4, TRect(0, 0, 8, 2), 8, 8, TRect(0, 0, 8, 8)},
        {"one pixel to one pixel", 8, 4, TRect(5, 2, 6, 3), 3, 3, TRect(1, 1, 2, 2)},
        {"one pixel blown up", 8, 4, TRect(5, 2, 6, 3), 9, 9, TRect(0, 0, 9, 9)},
        {"clipped by destination", 8, 4, TRect(0, 0, 8, 4), 6, 3, TRect(-3, -1, 9, 5)},
        {"clipped, scaled", 8, 4, TRect(0, 0, 8, 4), 6, 3, TRect(-5, -2, 11, 6)},
        {"source partly outside", 8, 4, TRect(-4, -2, 4, 2), 8, 4, TRect(0, 0, 8, 4)},
        {"source partly outside, scaled", 8, 4, TRect(4, 2, 12, 6), 16, 8, TRect(0, 0, 16, 8)},
        {"source wholly outside", 8, 4, TRect(20, 20, 28, 24), 8, 4, TRect(0, 0, 8, 4)},
        {"empty source", 8, 4, TRect(3, 0, 3, 4), 8, 4, TRect(0, 0, 8, 4)},
        {"empty destination", 8, 4, TRect(0, 0, 8, 4), 8, 4, TRect(2, 2, 2, 4)},
        {"inverted source draws nothing", 8, 4, TRect(8, 0, 0, 4), 8, 4, TRect(0, 0, 8, 4)},
        {"inverted destination draws nothing", 8, 4, TRect(0, 0, 8, 4), 8, 4, TRect(8, 0, 0, 4)},
    };
    return cases;
}

} // namespace ombrix::testing
