#include "demo/recorder/ShowTransitions.h"

#include "vcl/core/SysUtils.h"

#include <algorithm>
#include <cmath>

using namespace vcl;

namespace {

// splitmix64: a fixed sequence for a seed, whatever the standard library.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

} // namespace

TShowTransitions::TShowTransitions() : FNames{"Crossfade"} {}

bool TShowTransitions::SetEffect(const std::string& name, uint32_t seed, std::string& error) {
    FSeed = seed;
    const std::string lower = LowerCase(name);
    if (lower == "cycle" || lower == "random") {
        FChoice = lower == "cycle" ? TChoice::Cycle : TChoice::Random;
        return true;
    }
    auto it = std::find_if(FNames.begin(), FNames.end(),
                           [&](const std::string& n) { return LowerCase(n) == lower; });
    if (it == FNames.end()) {
        error = "unknown effect '" + name + "' (cycle, random or one of:";
        for (const std::string& n : FNames)
            error += " " + n;
        error += ")";
        return false;
    }
    FChoice = TChoice::One;
    FEffect = static_cast<int>(it - FNames.begin());
    return true;
}

bool TShowTransitions::SetEasing(const std::string& easing, std::string& error) {
    if (LowerCase(easing) == "linear") return true;
    error = "unknown easing '" + easing + "'";
    return false;
}

int TShowTransitions::EffectOf(int64_t transition) const {
    const uint64_t count = FNames.size();
    switch (FChoice) {
    case TChoice::One:
        return FEffect;
    case TChoice::Cycle:
        return static_cast<int>(static_cast<uint64_t>(transition) % count);
    case TChoice::Random:
        break;
    }
    return static_cast<int>(Mix((uint64_t(FSeed) << 32) ^ uint64_t(transition)) % count);
}

void TShowTransitions::Compose(int64_t, const TPixelView& from, const TPixelView& to,
                               double progress, const TPixelView& out) {
    const int weight = static_cast<int>(std::lround(std::clamp(progress, 0.0, 1.0) * 256));
    for (int y = 0; y < out.Height; ++y) {
        const TPixel* a = from.Row(y);
        const TPixel* b = to.Row(y);
        TPixel* o = out.Row(y);
        for (int x = 0; x < out.Width; ++x) {
            auto mix = [&](int shift) {
                const int ca = (a[x] >> shift) & 0xFF, cb = (b[x] >> shift) & 0xFF;
                return static_cast<TPixel>((ca * (256 - weight) + cb * weight + 128) >> 8) << shift;
            };
            o[x] = mix(16) | mix(8) | mix(0);
        }
    }
}
