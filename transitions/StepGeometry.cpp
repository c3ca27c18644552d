/*
 * Turns a percentage and a picture's size into rectangles, the moving lengths taken from Portion
 * and the second curtain mirrored from the first, so that the two stay equally large.
 */
#include "transitions/StepGeometry.h"

#include <cmath>

namespace ombrix::transitions {

int Portion(int percent, int extent) {
    // Multiplying before dividing keeps the fraction: 33 percent of 50 is 1650 / 100 = 16, where
    // 33 / 100 alone would give 0.
    return percent * extent / 100;
}

int Portion(double percent, int extent) {
    const double whole = std::floor(percent);
    if (whole == percent) return Portion(static_cast<int>(whole), extent);
    return static_cast<int>(std::floor(percent * extent / 100.0));
}

TRect CentredRect(double percent, int width, int height) {
    const int w = Portion(percent, width), h = Portion(percent, height);
    TRect r;
    // Halving rounds the left margin down: 50 of 101 columns start at 51 / 2 = 25 and end at 75,
    // leaving 26.
    r.Left = (width - w) / 2;
    r.Right = r.Left + w;
    r.Top = (height - h) / 2;
    r.Bottom = r.Top + h;
    return r;
}

TRect EdgeRect(TEdge edge, double percent, int width, int height) {
    switch (edge) {
    case TEdge::Right:
        return TRect{0, 0, Portion(percent, width), height};
    case TEdge::Left:
        return TRect{width - Portion(percent, width), 0, width, height};
    case TEdge::Bottom:
        return TRect{0, 0, width, Portion(percent, height)};
    case TEdge::Top:
    default:
        return TRect{0, height - Portion(percent, height), width, height};
    }
}

TRect FirstCurtain(bool vertical, double percent, int width, int height) {
    // The extent is halved before the portion is taken, so at 100 percent a width of 101 gives a
    // curtain of 50.
    return vertical ? TRect{0, 0, width, Portion(percent, height / 2)}
                    : TRect{0, 0, Portion(percent, width / 2), height};
}

TRect SecondCurtain(bool vertical, double percent, int width, int height, int areaExtent) {
    const TRect first = FirstCurtain(vertical, percent, width, height);
    return vertical ? TRect{0, areaExtent - first.Bottom, width, areaExtent}
                    : TRect{areaExtent - first.Right, 0, areaExtent, height};
}

} // namespace ombrix::transitions
