#include "transitions/DiagonalEffect.h"

#include "transitions/CoverageRow.h"

#include <cmath>

namespace ombrix::transitions {

void TDiagonalEffect::RenderBetween(const TMixTarget& target, double progress) const {
    const int w = target.Width, h = target.Height;
    const bool fromRight = FCorner == TCorner::TopRight || FCorner == TCorner::BottomRight;
    const bool fromBottom = FCorner == TCorner::BottomLeft || FCorner == TCorner::BottomRight;
    // A pixel's distance from the corner along the edge's normal, in pixels: u / w + v / h
    // scaled by the length of that gradient, where u and v count from the corner.
    const double norm = std::hypot(1.0 / w, 1.0 / h);
    const double ax = 1.0 / (w * norm), ay = 1.0 / (h * norm);
    const double nearest = 0.5 * (ax + ay), farthest = (w - 0.5) * ax + (h - 0.5) * ay;
    // The edge runs from half a pixel before the corner's pixel to half a pixel past the
    // opposite one.
    const double edge = nearest - 0.5 + progress * (farthest - nearest + 1);
    for (int y = 0; y < h; ++y) {
        const double v = (fromBottom ? h - 1 - y : y) + 0.5;
        // Along the row the distance is a * x + b.
        const double a = fromRight ? -ax : ax;
        const double b = (fromRight ? (w - 0.5) * ax : 0.5 * ax) + v * ay;
        const double x1 = (edge - 1 - b) / a, x2 = (edge + 1 - b) / a;
        const std::array<TBand, 1> bands{
            TBand{int(std::floor(std::min(x1, x2))) - 1, int(std::ceil(std::max(x1, x2))) + 1}};
        WriteCoverageRow(target, y, bands,
                         [&](int x) { return std::clamp(edge - (a * x + b) + 0.5, 0.0, 1.0); });
    }
}

} // namespace ombrix::transitions
