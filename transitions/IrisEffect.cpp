#include "transitions/IrisEffect.h"

#include "transitions/CoverageRow.h"

#include <cmath>

namespace ombrix::transitions {

void TIrisEffect::RenderBetween(const TMixTarget& target, double progress) const {
    const double cx = target.Width / 2.0, cy = target.Height / 2.0;
    // From the centre to the farthest pixel centre; the radius runs from half a pixel inside
    // the centre to half a pixel beyond that, so that the first and last shares are 0 and 1.
    const double far = std::hypot(cx - 0.5, cy - 0.5);
    const double share = FOpen ? progress : 1 - progress;
    const double radius = share * (far + 1) - 0.5;
    for (int y = 0; y < target.Height; ++y) {
        const double dy = y + 0.5 - cy;
        // The edge's band on each side: between the radii half a pixel in and out, widened by
        // a pixel.
        const double inner = radius - 0.5, outer = radius + 0.5;
        const double in = inner > std::abs(dy) ? std::sqrt(inner * inner - dy * dy) : 0;
        const double out = outer > std::abs(dy) ? std::sqrt(outer * outer - dy * dy) : 0;
        std::array<TBand, 2> bands{};
        if (out > 0) {
            bands[0] = {int(std::floor(cx - out - 1.5)), int(std::ceil(cx - in + 0.5))};
            bands[1] = {int(std::floor(cx + in - 1.5)), int(std::ceil(cx + out + 0.5))};
        }
        const double dy2 = dy * dy;
        WriteCoverageRow(target, y, bands, [&](int x) {
            const double dx = x + 0.5 - cx;
            const double inside = std::clamp(radius - std::sqrt(dx * dx + dy2) + 0.5, 0.0, 1.0);
            return FOpen ? inside : 1 - inside;
        });
    }
}

} // namespace ombrix::transitions
