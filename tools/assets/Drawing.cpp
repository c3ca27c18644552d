/*
 * Colour arithmetic and pixel painting on a canvas of doubles. The shape helpers loop over pixels
 * and pass each one to blend or addLight, which do the clipping, so shapes may overhang the edges.
 * Values can climb past 255 while light adds up; toByte limits them when quantise makes bytes.
 */
#include "assets/Drawing.h"

namespace assets {

Colour operator+(Colour a, Colour b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
Colour operator*(Colour a, double k) {
    return {a.r * k, a.g * k, a.b * k};
}
Colour mix(Colour a, Colour b, double t) {
    return a * (1.0 - t) + b * t;
}

std::uint8_t toByte(double v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0)));
}
Rgb8 quantise(Colour c) {
    return {toByte(c.r), toByte(c.g), toByte(c.b)};
}
Colour toColour(Rgb8 c) {
    return {double(c.r), double(c.g), double(c.b)};
}

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}
// e0 and e1 must differ, since their difference is the divisor. A quarter of the way along gives
// 0.0625 * 2.5 = 0.156.
double smoothstep(double e0, double e1, double x) {
    const double t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0 - 2.0 * t);
}

void blend(Canvas& g, int x, int y, Colour c, double a) {
    if (g.contains(x, y) && a > 0) g.at(x, y) = mix(g.at(x, y), c, clamp01(a));
}

void addLight(Canvas& g, int x, int y, Colour c, double k) {
    if (g.contains(x, y) && k > 0) g.at(x, y) = g.at(x, y) + c * k;
}

void blendRect(Canvas& g, int x0, int y0, int x1, int y1, Colour c, double a) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            blend(g, x, y, c, a);
}

void fillCircle(Canvas& g, double cx, double cy, double r, Colour c, double alpha) {
    for (int y = int(std::floor(cy - r - 1)); y <= int(std::ceil(cy + r + 1)); ++y)
        for (int x = int(std::floor(cx - r - 1)); x <= int(std::ceil(cx + r + 1)); ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // With r = 5, a pixel centre at distance 4.5 is fully covered, at 5 half and at 5.5
            // not at all.
            blend(g, x, y, c, alpha * clamp01(r - d + 0.5));
        }
}

void glow(Canvas& g, double cx, double cy, double reach, Colour c, double strength) {
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            addLight(g, x, y, c, strength * std::exp(-d / reach));
        }
}

} // namespace assets
