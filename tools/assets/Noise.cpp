/*
 * Repeatable noise from integer hashing: fbm sums octaves of valueNoise, which blends the hashUnit
 * values at the eight corners of a lattice cell. No state is kept, so equal coordinates and seed
 * give equal results.
 */
#include "assets/Noise.h"

#include <cmath>

namespace assets {

std::uint32_t hash3(int x, int y, int z, std::uint32_t seed) {
    std::uint32_t h = seed;
    h ^= std::uint32_t(x) * 0x8da6b343u;
    h ^= std::uint32_t(y) * 0xd8163841u;
    h ^= std::uint32_t(z) * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

double hashUnit(int x, int y, int z, std::uint32_t seed) {
    // Keeps 24 bits, so the result stays below 1.
    return double(hash3(x, y, z, seed) >> 8) / double(1u << 24);
}

double valueNoise(double x, double y, double z, std::uint32_t seed) {
    // floor rather than truncation keeps cells uniform below zero: -0.3 lies in cell -1 at
    // fraction 0.7.
    const int ix = int(std::floor(x)), iy = int(std::floor(y)), iz = int(std::floor(z));
    const double fx = x - ix, fy = y - iy, fz = z - iz;
    const double ux = fx * fx * (3 - 2 * fx), uy = fy * fy * (3 - 2 * fy),
                 uz = fz * fz * (3 - 2 * fz);
    auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
    double v[2][2];
    for (int dz = 0; dz < 2; ++dz)
        for (int dy = 0; dy < 2; ++dy)
            v[dz][dy] = lerp(hashUnit(ix, iy + dy, iz + dz, seed),
                             hashUnit(ix + 1, iy + dy, iz + dz, seed), ux);
    return lerp(lerp(v[0][0], v[0][1], uy), lerp(v[1][0], v[1][1], uy), uz);
}

double fbm(double x, double y, double z, int octaves, std::uint32_t seed) {
    double sum = 0, amp = 0.5, norm = 0, f = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * valueNoise(x * f, y * f, z * f, seed + std::uint32_t(i) * 101u);
        norm += amp;
        amp *= 0.5;
        f *= 2.03; // not exactly 2, so that octave lattices do not line up
    }
    // Dividing by the summed weights, 0.75 for two octaves, restores the 0 to 1 range; octaves
    // must be at least 1.
    return sum / norm;
}

} // namespace assets
