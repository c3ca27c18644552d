// earth.bmp: a globe on a starfield.

#include "assets/Noise.h"
#include "assets/Pictures.h"

#include <cmath>
#include <numbers>

namespace assets {

namespace {

// Scatters deterministic stars, a few of them bright with a small cross-shaped glint.
void drawStarfield(Canvas& img, std::uint32_t seed, int count, int bright, double maxY) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const int x = rng.range(0, img.width() - 1);
        const int y = int(rng.unit() * maxY);
        const double k = 0.15 + 0.55 * rng.unit() * rng.unit();
        const double tint = rng.unit();
        const Colour c = tint < 0.3   ? Colour{200, 215, 255}
                         : tint < 0.5 ? Colour{255, 235, 200}
                                      : Colour{240, 240, 240};
        addLight(img, x, y, c, k);
    }
    for (int i = 0; i < bright; ++i) {
        const int x = rng.range(2, img.width() - 3);
        const int y = rng.range(2, int(maxY) - 3);
        const Colour c{235, 240, 255};
        addLight(img, x, y, c, 1.0);
        for (int d = 1; d <= 2; ++d) {
            const double k = d == 1 ? 0.45 : 0.15;
            addLight(img, x - d, y, c, k);
            addLight(img, x + d, y, c, k);
            addLight(img, x, y - d, c, k);
            addLight(img, x, y + d, c, k);
        }
    }
}

// Surface colour of the globe (before lighting) for a point on the unit sphere.
Colour earthSurface(double sx, double sy, double sz, double& waterOut) {
    const double h = fbm(sx * 1.9 + 7.3, sy * 1.9 - 2.1, sz * 1.9 + 4.4, 6, 0xE1A27Bu);
    const double sea = 0.50;
    const double latitude = std::abs(sy); // sy is the polar axis
    Colour c;
    if (h < sea) {
        const double depth = smoothstep(sea - 0.2, sea, h); // 1 near the coast
        c = mix(Colour{6, 26, 88}, Colour{24, 84, 160}, depth * depth);
        waterOut = 1.0;
    } else {
        const double up = smoothstep(sea, sea + 0.17, h);
        const double dry = fbm(sx * 4.1, sy * 4.1, sz * 4.1, 3, 0xD27u);
        const Colour lowland = mix(Colour{44, 112, 42}, Colour{90, 130, 50}, dry);
        const Colour highland = mix(Colour{125, 100, 60}, Colour{150, 130, 95}, dry);
        c = mix(lowland, highland, up);
        // Deserts in the belt around the equator.
        c = mix(c, Colour{190, 160, 100}, 0.6 * smoothstep(0.55, 0.75, dry) * (1 - latitude));
        waterOut = 0.0;
    }
    // Polar ice, with a ragged edge.
    const double ice = smoothstep(0.90, 0.94, latitude + 0.1 * (h - 0.5));
    c = mix(c, Colour{235, 240, 245}, ice);
    waterOut *= 1 - ice;
    // Clouds: a second, finer noise field.
    const double cl = fbm(sx * 3.2 - 5.0, sy * 5.0 + 1.0, sz * 3.2 + 9.0, 5, 0xC10Du);
    const double cloud = 0.85 * smoothstep(0.55, 0.72, cl);
    c = mix(c, Colour{245, 248, 252}, cloud);
    waterOut *= 1 - cloud;
    return c;
}

} // namespace

Canvas drawEarth() {
    const int W = 200, H = 160;
    Canvas img(W, H, Colour{3, 4, 12});

    // Faint blue-violet haze behind the stars so the sky is not flat black.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const double n = fbm(x / 38.0, y / 38.0, 0.5, 4, 0x5EEDu);
            img.at(x, y) = img.at(x, y) + Colour{14, 8, 26} * smoothstep(0.45, 0.8, n);
        }
    drawStarfield(img, 0x1234567u, 230, 9, H);

    const double cx = 100, cy = 80, R = 62;
    // Light from the upper left, in front of the picture plane (screen y points down).
    const double lx = -0.58, ly = -0.48, lz = 0.66;
    const double ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    const double Lx = lx / ll, Ly = ly / ll, Lz = lz / ll;
    // Half-way vector for the ocean highlight (viewer along +z).
    const double hx = Lx, hy = Ly, hz = Lz + 1.0;
    const double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    // The globe is tilted and turned so that the continents sit nicely.
    const double tilt = 0.22, turn = 2.2;
    const double ct = std::cos(tilt), st = std::sin(tilt), cr = std::cos(turn), sr = std::sin(turn);

    // Atmosphere halo outside the disc, brighter on the lit side.
    const Colour airGlow{90, 150, 255};
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double d = std::hypot(dx, dy);
            if (d <= R - 1 || d > R + 14) continue;
            const double side = (dx * Lx + dy * Ly) / d; // -1..1, +1 towards the light
            const double k =
                std::exp(-std::max(0.0, d - R) / 2.6) * (0.25 + 0.55 * clamp01(0.5 + 0.6 * side));
            addLight(img, x, y, airGlow, k * 0.9);
        }

    // The sphere, 4x4 supersampled for a smooth limb.
    const int S = 4;
    for (int y = int(cy - R - 2); y <= int(cy + R + 2); ++y)
        for (int x = int(cx - R - 2); x <= int(cx + R + 2); ++x) {
            if (!img.contains(x, y)) continue;
            Colour sum{};
            int inside = 0;
            for (int j = 0; j < S; ++j)
                for (int i = 0; i < S; ++i) {
                    const double px = (x + (i + 0.5) / S - cx) / R;
                    const double py = (y + (j + 0.5) / S - cy) / R;
                    const double rr = px * px + py * py;
                    if (rr >= 1.0) continue;
                    ++inside;
                    const double pz = std::sqrt(1.0 - rr);
                    // Surface coordinates: undo the tilt (about x), then the turn (about y).
                    const double ty = py * ct - pz * st, tz = py * st + pz * ct;
                    const double sx = px * cr + tz * sr, sz = -px * sr + tz * cr;
                    double water = 0;
                    const Colour base = earthSurface(sx, ty, sz, water);
                    const double diffuse = std::max(0.0, px * Lx + py * Ly + pz * Lz);
                    const double light = 0.05 + 0.95 * std::pow(diffuse, 0.8);
                    Colour c = base * light;
                    const double glint =
                        std::pow(std::max(0.0, (px * hx + py * hy + pz * hz) / hl), 60.0);
                    c = c + Colour{255, 245, 225} * (glint * 0.55 * water);
                    // Atmosphere: scattering towards the limb, stronger where lit.
                    const double rim = std::pow(1.0 - pz, 2.2);
                    c = mix(c, Colour{110, 170, 255}, clamp01(rim * (0.15 + 0.75 * light)));
                    sum = sum + c;
                }
            if (inside == 0) continue;
            const double cover = double(inside) / (S * S);
            img.at(x, y) = mix(img.at(x, y), sum * (1.0 / inside), cover);
        }
    return img;
}

} // namespace assets
