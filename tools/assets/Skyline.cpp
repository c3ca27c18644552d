// skyline.bmp: a city at dusk.

#include "assets/Noise.h"
#include "assets/Pictures.h"

#include <cmath>
#include <numbers>

namespace assets {

namespace {

// The stops run in rising t from 0 to 1, and the first one not below t closes the interval to
// blend in. At t = 0.5 that is the stop at 0.62, so the colour lies between those at 0.35 and
// 0.62, with smoothstep giving about 0.58 of the second. A new stop must keep the order.
Colour duskSky(double y, double horizon) {
    struct Stop {
        double t;
        Colour c;
    };
    static const std::array<Stop, 5> stops{{{0.00, {10, 14, 48}},
                                            {0.35, {38, 36, 100}},
                                            {0.62, {120, 60, 110}},
                                            {0.84, {225, 105, 80}},
                                            {1.00, {255, 170, 80}}}};
    const double t = clamp01(y / horizon);
    for (std::size_t i = 1; i < stops.size(); ++i)
        if (t <= stops[i].t)
            return mix(stops[i - 1].c, stops[i].c, smoothstep(stops[i - 1].t, stops[i].t, t));
    return stops.back().c;
}

enum class Roof { Flat, Gable, Stepped, Dome, Antenna, Spire };

// x is the left column and may be negative or leave the building running past the right edge of
// the picture. The height counts the body only; roofs other than Flat rise above it.
struct Building {
    int x, width, height;
    Roof roof;
};

// Draws one silhouette standing on the ground line `base`.
void drawBuilding(Canvas& img, const Building& b, int base, Colour c) {
    const int top = base - b.height;
    fillRect(img, b.x, top, b.x + b.width, base, c);
    const double mid = b.x + b.width / 2.0;
    switch (b.roof) {
    case Roof::Flat:
        fillRect(img, b.x - 1, top, b.x + b.width + 1, top + 1, c); // cornice
        break;
    case Roof::Gable: {
        // Dividing by 2 * rise + 1 keeps the inset below half the width, so the top row never
        // vanishes: a width of 14 ends at inset 6, two pixels wide, and a width of 15 at inset 7,
        // one pixel wide.
        const int rise = b.width / 2;
        for (int k = 1; k <= rise; ++k) {
            const int inset = k * b.width / (2 * rise + 1);
            fillRect(img, b.x + inset, top - k, b.x + b.width - inset, top - k + 1, c);
        }
        break;
    }
    case Roof::Stepped:
        fillRect(img, b.x + 2, top - 4, b.x + b.width - 2, top, c);
        fillRect(img, b.x + 5, top - 8, b.x + b.width - 5, top - 4, c);
        break;
    case Roof::Dome:
        // The circle is centred on the body's top row, so only its upper half shows; the lower
        // half falls on the body in the same colour. For a width of 24 the radius is 10 and the
        // finial starts 15 rows above the top.
        fillCircle(img, mid, top + 0.5, b.width / 2.0 - 2, c);
        fillRect(img, int(mid) - 1, top - b.width / 2 - 3, int(mid) + 1, top, c);
        break;
    case Roof::Antenna:
        fillRect(img, b.x + 3, top - 5, b.x + b.width - 3, top, c);
        fillRect(img, int(mid) - 1, top - 9, int(mid) + 1, top - 5, c);
        fillRect(img, int(mid), top - 24, int(mid) + 1, top - 9, c);
        break;
    case Roof::Spire: {
        for (int k = 0; k < 14; ++k) {
            // Multiplying before dividing keeps the integer taper fine: a width of 22 gives half
            // widths 11, 10, 9 and so on down to 0. An odd width adds its middle column back in
            // the call below.
            const int half = std::max(0, (b.width / 2) * (14 - k) / 14);
            fillRect(img, int(mid) - half, top - k, int(mid) + half + (b.width % 2), top - k + 1,
                     c);
        }
        break;
    }
    }
}

// Lit windows in a regular grid; which ones are lit comes from an integer hash.
void drawWindows(Canvas& img, const Building& b, int base, int seed, int litPercent,
                 double brightness) {
    const int top = base - b.height;
    int row = 0;
    // Windows are three rows high and two columns wide, with two pixels between them either way.
    for (int y = top + 3; y + 2 < base - 3; y += 5, ++row) {
        int col = 0;
        for (int x = b.x + 2; x + 2 <= b.x + b.width - 2; x += 4, ++col) {
            // The hash depends only on seed, column and row, so windows draw nothing from the
            // generator that lays out the back buildings, and changing them leaves that layout as
            // it is.
            const std::uint32_t h = hash3(seed, col, row, 0x771Du);
            if (int(h % 100u) >= litPercent) continue;
            // Of the six values, three give yellow light, two orange and one a cold blue.
            const int hue = int((h >> 8) % 6u);
            const Colour c = hue < 3   ? Colour{255, 214, 120}
                             : hue < 5 ? Colour{255, 180, 90}
                                       : Colour{200, 225, 255};
            blendRect(img, x, y, x + 2, y + 3, c, brightness);
        }
    }
}

} // namespace

// Paints from back to front, each step over the last: sky, stars, sun, clouds, two rows of
// buildings, then the water. The water copies the finished scene, so whatever should be reflected
// has to be drawn before it.
Canvas drawSkyline() {
    const int W = 240, H = 180;
    const int horizon = 142; // top of the water
    Canvas img(W, H);
    for (int y = 0; y < horizon; ++y)
        for (int x = 0; x < W; ++x)
            img.at(x, y) = duskSky(y + 0.5, horizon);

    // The first stars in the deep blue at the top.
    Rng starRng(0xD05Cu);
    for (int i = 0; i < 40; ++i) {
        const int x = starRng.range(0, W - 1), y = starRng.range(0, 45);
        // Stars fade towards the horizon: the strength can reach 0.7 in row 0 but only about 0.3
        // in row 45.
        addLight(img, x, y, Colour{230, 230, 255}, 0.25 + 0.45 * starRng.unit() * (1 - y / 50.0));
    }

    // The setting sun with its glow, crossed by thin bands of cloud.
    const double sunX = 156, sunY = 112, sunR = 16;
    glow(img, sunX, sunY, 28, Colour{255, 140, 60}, 0.6);
    for (int y = int(sunY - sunR - 1); y <= int(sunY + sunR + 1); ++y)
        for (int x = int(sunX - sunR - 1); x <= int(sunX + sunR + 1); ++x) {
            const double d = std::hypot(x + 0.5 - sunX, y + 0.5 - sunY);
            const Colour c = mix(Colour{255, 245, 185}, Colour{255, 165, 80}, clamp01(d / sunR));
            // The rim is antialiased over one pixel: coverage is 1 up to a distance of 15.5, a
            // half at 16 and 0 from 16.5, which is why the loops reach one pixel beyond the
            // radius.
            blend(img, x, y, c, clamp01(sunR - d + 0.5));
        }
    const std::array<std::array<int, 4>, 5> clouds{
        {{112, 104, 80, 2}, {140, 111, 44, 1}, {20, 88, 90, 2}, {170, 96, 58, 1}, {60, 70, 70, 1}}};
    for (const auto& cl : clouds) // x, y, length, thickness
        for (int x = cl[0]; x < cl[0] + cl[2]; ++x) {
            // The opacity ramps up over 14 columns from either end, so a cloud 44 long is at full
            // strength from its column 14 to 30.
            const double edge = std::min(x - cl[0], cl[0] + cl[2] - x) / 14.0;
            blendRect(img, x, cl[1], x + 1, cl[1] + cl[3], Colour{125, 55, 90},
                      0.65 * clamp01(edge));
        }

    // Back layer: hazy, lower-contrast silhouettes of random widths and heights, kept low
    // where the sun sets so that it stays visible.
    Rng rng(0x5C1F1u);
    const Colour backColour{66, 38, 84};
    for (int x = -4; x < W;) {
        // The order of the generator calls (width, height, roof, gap) is part of the picture:
        // adding or moving one changes every building after it.
        const int w = rng.range(9, 20);
        const bool nearSun = std::abs(x + w / 2 - int(sunX)) < 24;
        const int h = nearSun ? rng.range(14, 22) : rng.range(40, 78);
        const Roof roof = rng.range(0, 4) == 0 ? Roof::Gable : Roof::Flat;
        const Building b{x, w, h, roof};
        drawBuilding(img, b, horizon, backColour);
        drawWindows(img, b, horizon, 1000 + x, 14, 0.3);
        // Neighbours overlap by up to two pixels or leave a gap of up to three. As w is at least
        // 9, x always advances and the loop ends.
        x += w + rng.range(-2, 3);
    }

    // Front layer: a composed row of near-black buildings with varied roofs.
    const Colour frontColour{16, 12, 26};
    const std::array<Building, 13> front{{{-2, 18, 40, Roof::Flat},
                                          {16, 14, 56, Roof::Gable},
                                          {30, 22, 84, Roof::Antenna},
                                          {52, 16, 46, Roof::Flat},
                                          {68, 20, 66, Roof::Stepped},
                                          {88, 12, 32, Roof::Gable},
                                          {100, 24, 50, Roof::Dome},
                                          {126, 12, 22, Roof::Flat},
                                          {140, 16, 12, Roof::Flat},
                                          {164, 14, 16, Roof::Gable},
                                          {184, 22, 62, Roof::Spire},
                                          {206, 16, 42, Roof::Flat},
                                          {222, 20, 54, Roof::Stepped}}};
    // The wall also closes the gaps in the row below, such as columns 156 to 163.
    fillRect(img, 0, horizon - 6, W, horizon, frontColour); // low buildings, quay wall
    for (std::size_t i = 0; i < front.size(); ++i) {
        drawBuilding(img, front[i], horizon, frontColour);
        // Seeds 0 to 12 stay clear of the back layer's, which start at 996, so the two layers do
        // not share window patterns.
        drawWindows(img, front[i], horizon - 4, int(i), 28, 0.95);
    }
    // Aircraft warning light on the antenna.
    const double beaconX = 41.5, beaconY = horizon - 84 - 23.5;
    fillCircle(img, beaconX, beaconY, 1.2, Colour{255, 60, 40});
    glow(img, beaconX, beaconY, 1.5, Colour{255, 60, 40}, 0.35);

    // Water: a darkened mirror image of the scene above, each row shifted a little
    // sideways by the ripples, with alternating lighter and darker wave rows.
    const Colour deep{10, 12, 32};
    for (int y = horizon; y < H; ++y) {
        const int depth = y - horizon;
        // Row 142 mirrors row 141 and row 179 mirrors row 104, so the loop reads only rows above
        // the water and never its own output.
        const int srcY = std::max(0, horizon - 1 - depth);
        const double amp = 0.5 + depth * 0.06;
        const double rowShade = 0.85 + 0.15 * std::sin(y * 2.3);
        for (int x = 0; x < W; ++x) {
            // The shift grows with depth, from under one column at the quay to about four at the
            // bottom, and is clamped at the picture's sides.
            const double wobble = amp * (std::sin(y * 1.9) + 0.6 * std::sin(x * 0.21 + y * 0.7));
            const int srcX = std::clamp(x + int(std::lround(wobble)), 0, W - 1);
            const Colour c =
                mix(img.at(srcX, srcY), deep, 0.35 + 0.4 * depth / double(H - horizon));
            img.at(x, y) = c * rowShade;
        }
    }
    // A glittering path of sunlight on the water below the sun.
    Rng glitter(0x6117u);
    for (int y = horizon + 1; y < H; ++y) {
        const int depth = y - horizon;
        // The path widens from 4 columns either side of the sun at the top to 16 at the bottom.
        const int half = 4 + depth / 3;
        for (int n = 0; n < 2; ++n) {
            const int x = int(sunX) + glitter.range(-half, half);
            const int len = glitter.range(2, 7);
            // Halving len rounds down, so the streaks come out 3, 5 or 7 pixels long.
            blendRect(img, x - len / 2, y, x + len / 2 + 1, y + 1, Colour{255, 195, 120},
                      0.7 - 0.35 * depth / double(H - horizon));
        }
    }
    // The quay edge: a thin dark line between city and water.
    fillRect(img, 0, horizon, W, horizon + 1, Colour{10, 8, 18});
    return img;
}

} // namespace assets
