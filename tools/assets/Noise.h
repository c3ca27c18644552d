#pragma once
// Determinism: a fixed-seed PRNG and integer-hashed value noise, identical on every platform.

#include <cstdint>

namespace assets {

// xorshift32: tiny, fast and identical on every platform.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : s_(seed ? seed : 1u) {}
    std::uint32_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    double unit() { return double(next() >> 8) / double(1u << 24); }                    // [0, 1)
    int range(int lo, int hi) { return lo + int(next() % std::uint32_t(hi - lo + 1)); } // [lo, hi]

private:
    std::uint32_t s_;
};

std::uint32_t hash3(int x, int y, int z, std::uint32_t seed);
// hash3 as a number in [0, 1).
double hashUnit(int x, int y, int z, std::uint32_t seed);
// Smoothly interpolated 3-D value noise in [0, 1).
double valueNoise(double x, double y, double z, std::uint32_t seed);
// Fractal sum of octaves, normalised back to [0, 1).
double fbm(double x, double y, double z, int octaves, std::uint32_t seed);

} // namespace assets
