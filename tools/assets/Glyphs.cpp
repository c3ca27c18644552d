// The button glyphs and the program icon.

#include "assets/Pictures.h"

#include <cmath>
#include <numbers>
#include <string_view>
#include <utility>

namespace assets {

namespace {

// Parses pixel art: one string per row, each character looked up in `legend` (char, index).
IndexGrid pixelArt(const std::vector<std::string_view>& rows,
                   const std::vector<std::pair<char, std::uint8_t>>& legend) {
    IndexGrid g(int(rows.front().size()), int(rows.size()), Olive);
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x)
            for (const auto& [ch, index] : legend)
                if (rows[std::size_t(y)][std::size_t(x)] == ch) g.at(x, y) = index;
    return g;
}

// The classic disabled look for a palettised glyph: every dark pixel becomes a gray pixel
// with a white highlight one pixel down and to the right; light pixels vanish.
IndexGrid embossIndexed(const IndexGrid& normal, std::uint8_t background) {
    auto isShape = [&](int x, int y) {
        if (!normal.contains(x, y) || normal.at(x, y) == background) return false;
        const Rgb8 c = kVgaPalette[normal.at(x, y)];
        return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b < 128;
    };
    IndexGrid out(normal.width(), normal.height(), background);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            if (isShape(x, y))
                out.at(x, y) = Gray;
            else if (isShape(x - 1, y - 1))
                out.at(x, y) = White;
        }
    return out;
}

// Places two equally sized images side by side (normal | disabled).
template <typename T> Grid<T> sideBySide(const Grid<T>& a, const Grid<T>& b) {
    Grid<T> out(a.width() + b.width(), a.height());
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            out.at(x, y) = a.at(x, y);
        for (int x = 0; x < b.width(); ++x)
            out.at(a.width() + x, y) = b.at(x, y);
    }
    return out;
}

// Distance from (px, py) to the segment (ax, ay)-(bx, by).
double segmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double vx = bx - ax, vy = by - ay;
    const double t = clamp01(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy));
    return std::hypot(px - (ax + t * vx), py - (ay + t * vy));
}

// Coverage (0 or 1) of the question mark at a point of an 18x18 cell; `grow` widens the
// strokes (used for the dark rim).
double questionMarkCoverage(double px, double py, double grow) {
    const double cx = 9.0, cy = 6.2, r = 3.8, half = 1.25 + grow;
    const double pi = std::numbers::pi;
    // Hook: an arc from the upper left, over the top and down the right-hand side.
    // Screen angles: 0 right, pi/2 down, pi left, 3pi/2 up.
    const double a0 = 1.05 * pi, a1 = 2.25 * pi;
    const double dx = px - cx, dy = py - cy;
    double a = std::atan2(dy, dx);
    if (a < a0) a += 2 * pi;
    double dist;
    if (a <= a1)
        dist = std::abs(std::hypot(dx, dy) - r);
    else // round cap at the start of the hook
        dist = std::hypot(px - (cx + r * std::cos(a0)), py - (cy + r * std::sin(a0)));
    // Stem: from the end of the hook in to the middle, then straight down.
    const double ex = cx + r * std::cos(a1), ey = cy + r * std::sin(a1);
    dist = std::min(dist, segmentDistance(px, py, ex, ey, cx, ey + 1.6));
    dist = std::min(dist, segmentDistance(px, py, cx, ey + 1.6, cx, 10.8));
    const bool stroke = dist <= half;
    const bool dot = std::hypot(px - cx, py - 15.1) <= 1.5 + grow;
    return stroke || dot ? 1.0 : 0.0;
}

// Samples a coverage function over one pixel (4x4).
template <typename F> double pixelCoverage(int x, int y, F f) {
    double sum = 0;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            sum += f(x + (i + 0.5) / 4, y + (j + 0.5) / 4);
    return sum / 16;
}

} // namespace

IndexGrid drawRedrawGlyph() {
    // k film, w sprocket holes and frame light, r runner (near limbs), m its far limbs,
    // . olive (transparent)
    const IndexGrid normal = pixelArt(
        {
            "................",
            "kkkkkkkkkkkkkkkk",
            "kwwkkwwkkwwkkwwk",
            "kkkkkkkkkkkkkkkk",
            "wwkwwwwwwrrwwkww",
            "wwkwwwwwwrrwwkww",
            "wwkwwwmrrrwrwkww",
            "wwkwwmwwrrrwwkww",
            "wwkwwwwwrrwwwkww",
            "wwkwwwwmwrrrwkww",
            "wwkwwwmwwwwrwkww",
            "wwkwwmwwwwwrrkww",
            "kkkkkkkkkkkkkkkk",
            "kwwkkwwkkwwkkwwk",
            "kkkkkkkkkkkkkkkk",
            "................",
        },
        {{'k', Black}, {'w', White}, {'r', Red}, {'m', Maroon}});
    return sideBySide(normal, embossIndexed(normal, Olive));
}

Canvas drawMoreInfoGlyph() {
    const int N = 18;
    const Colour olive = toColour(kVgaPalette[Olive]);
    const Colour face = toColour(kVgaPalette[Silver]);
    Canvas normal(N, N, olive), disabled(N, N, olive);
    Grid<double> body(N, N), outline(N, N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            body.at(x, y) = pixelCoverage(
                x, y, [](double u, double v) { return questionMarkCoverage(u, v, 0.0); });
            outline.at(x, y) = pixelCoverage(
                x, y, [](double u, double v) { return questionMarkCoverage(u, v, 0.6); });
        }
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Normal: dark teal rim, teal body lit from the upper left.
            if (outline.at(x, y) > 0.05) {
                const double light = clamp01((18.0 - x - y) / 18.0);
                const Colour fill = mix(Colour{0, 110, 110}, Colour{40, 200, 190}, light);
                Colour c = mix(face, Colour{0, 60, 64}, outline.at(x, y));
                c = mix(c, fill, body.at(x, y));
                normal.at(x, y) = c;
            }
            // Disabled: white shape offset by one pixel, gray shape on top.
            const double shadow = (x > 0 && y > 0) ? body.at(x - 1, y - 1) : 0.0;
            if (body.at(x, y) > 0.05 || shadow > 0.05) {
                Colour c = mix(face, Colour{255, 255, 255}, shadow);
                c = mix(c, Colour{128, 128, 128}, body.at(x, y));
                disabled.at(x, y) = c;
            }
        }
    return sideBySide(normal, disabled);
}

// program-icon: a gilt picture frame whose picture bursts out of its centre: concentric
// rectangles fly apart, their sides separated at the corners.
IndexGrid drawProgramIcon() {
    const int N = 32;
    IndexGrid g(N, N, Navy);
    // The frame: black outline, a yellow/olive bevel lit from the upper left, a reversed
    // inner bevel and a black edge around the picture.
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const int ring = std::min({x, y, N - 1 - x, N - 1 - y});
            const bool lit = x + y < N - 1; // upper-left half, split along the mitre
            switch (ring) {
            case 0:
                g.at(x, y) = Black;
                break;
            case 1:
                g.at(x, y) = lit ? Yellow : Olive;
                break;
            case 2:
                g.at(x, y) = lit ? Olive : Yellow;
                break;
            case 3:
                g.at(x, y) = Black;
                break;
            default:
                break;
            }
        }
    // Rectangle outlines around the centre (16, 16), spaced wider and wider as they fly
    // outwards, from white-hot to red.
    struct Band {
        double inner, outer;
        std::uint8_t colour;
    };
    const std::array<Band, 5> bands{{{0.0, 1.0, White},
                                     {2.0, 3.0, Yellow},
                                     {4.5, 5.5, Yellow},
                                     {7.0, 8.0, Red},
                                     {10.0, 11.0, Red}}};
    for (int y = 4; y < N - 4; ++y)
        for (int x = 4; x < N - 4; ++x) {
            const double ax = std::abs(x + 0.5 - 16.0), ay = std::abs(y + 0.5 - 16.0);
            const double d = std::max(ax, ay), across = std::min(ax, ay);
            for (std::size_t i = 0; i < bands.size(); ++i) {
                const Band& band = bands[i];
                if (d <= band.inner || d > band.outer) continue;
                if (i > 0 && d - across < 1.5) continue; // gap at the corners
                g.at(x, y) = band.colour;
            }
        }
    return g;
}

} // namespace assets
