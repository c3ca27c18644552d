#include "transitions/ClockEffect.h"

#include "transitions/CoverageRow.h"

#include <cmath>
#include <numbers>

namespace ombrix::transitions {

namespace {

double Clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// The pixels of a row where a line's signed distance a * x + b lies within reach of 0: its
// antialiased band, widened by a pixel on each side.
TBand BandOf(double a, double b, int width) {
    if (std::abs(a) < 1e-9) return std::abs(b) < 1 ? TBand{0, width} : TBand{};
    const double x1 = (-1 - b) / a, x2 = (1 - b) / a;
    return {int(std::floor(std::min(x1, x2))) - 1, int(std::ceil(std::max(x1, x2))) + 1};
}

} // namespace

void TClockEffect::RenderBetween(const TMixTarget& target, double progress) const {
    const double cx = target.Width / 2.0, cy = target.Height / 2.0;
    const double angle = progress * 2 * std::numbers::pi;
    const double sine = std::sin(angle), cosine = std::cos(angle);
    const bool beyondHalf = angle > std::numbers::pi;
    for (int y = 0; y < target.Height; ++y) {
        const double vy = y + 0.5 - cy;
        // Signed distances, positive on the swept side: from the twelve o'clock line
        // (vx) and from the hand's line (-sin * vy - cos * vx), as a * x + b along the row.
        const double a0 = 1, b0 = 0.5 - cx;
        const double ah = -cosine, bh = -sine * vy - cosine * (0.5 - cx);
        std::array<TBand, 2> bands{BandOf(a0, b0, target.Width), BandOf(ah, bh, target.Width)};
        WriteCoverageRow(target, y, bands, [&](int x) {
            const double vx = x + 0.5 - cx;
            const double d0 = a0 * x + b0, dh = ah * x + bh;
            const bool inside = beyondHalf ? d0 >= 0 || dh >= 0 : d0 >= 0 && dh >= 0;
            // The distance to the sector's edge: to the nearer of its two rays, or to the
            // centre for a point behind a ray (the lines alone would blur the sector's thin
            // start across the centre to the six o'clock side).
            const double centre = std::hypot(vx, vy);
            const double ray0 = -vy >= 0 ? std::abs(vx) : centre;
            const double rayh = vx * sine - vy * cosine >= 0 ? std::abs(dh) : centre;
            const double distance = std::min(ray0, rayh);
            return Clamp01((inside ? distance : -distance) + 0.5);
        });
    }
}

} // namespace ombrix::transitions
