/*
 * Chooses an effect for each transition and renders its frames one at a time. The setters fix the
 * choice, easing and motion reduction; Compose asks EffectOf for the effect, keeps the transition
 * object while the number and frame size stay the same, and turns the frame's step into an eased
 * progress for Render. EffectOf depends only on the settings and the number, so the order of calls
 * does not change which effect plays.
 */
#include "demo/recorder/ShowTransitions.h"

#include "transitions/Effect.h"
#include "transitions/Player.h"
#include "transitions/TransitionError.h"
#include "vcl/core/SysUtils.h"

#include <algorithm>

using namespace vcl;
namespace tx = ombrix::transitions;

namespace {

// splitmix64: a fixed sequence for a seed, whatever the standard library.
uint64_t Mix(uint64_t x) {
    // Unsigned arithmetic wraps modulo 2^64, which the mixing relies on.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

} // namespace

// Every effect but None, which is a cut, in the engine's order.
TShowTransitions::TShowTransitions() {
    for (int e = 0; e < tx::AllEffectCount; ++e)
        if (static_cast<tx::TEffect>(e) != tx::TEffect::None)
            FNames.emplace_back(tx::EffectName(static_cast<tx::TEffect>(e)));
}

bool TShowTransitions::SetEffect(const std::string& name, uint32_t seed, std::string& error) {
    FSeed = seed;
    const std::string lower = LowerCase(name);
    // Tested before the list, so these two words would win over an effect of the same name. Case
    // is ignored for both.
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

void TShowTransitions::SetMotionReduction(tx::TMotionReduction reduction, int durationMs, int fps) {
    FReduction = reduction;
    FDurationMs = durationMs;
    FFps = fps;
    // The kept transition was built under the previous reduction; dropping it makes the next
    // Compose build a new one.
    FTransition.reset();
}

bool TShowTransitions::SetEasing(const std::string& easing, std::string& error) {
    try {
        // Parse throws before the assignment takes place, so bad text leaves the earlier easing in
        // force.
        FEasing = tx::TEasing::Parse(easing);
        return true;
    } catch (const tx::ETransitionError& e) {
        error = e.what();
        return false;
    }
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
    // The seed fills the upper 32 bits and the transition's number the lower ones, so different
    // pairs enter Mix as different values. Neighbouring transitions can still draw the same
    // effect.
    return static_cast<int>(Mix((uint64_t(FSeed) << 32) ^ uint64_t(transition)) % count);
}

namespace {

tx::TConstPixelView Input(const TPixelView& v) {
    // The pixels are shared, not copied; the stride changes its unit from pixels to bytes.
    return {reinterpret_cast<const std::uint8_t*>(v.Pixels), v.Width, v.Height,
            v.Stride * static_cast<int>(sizeof(TPixel))};
}

} // namespace

void TShowTransitions::Compose(const TShowTimeline::TFrame& at, const TPixelView& from,
                               const TPixelView& to, const TPixelView& out) {
    const int64_t transition = at.From;
    if (!FTransition || transition != FTransitionIndex || FTransition->Width() != out.Width ||
        FTransition->Height() != out.Height) {
        // The names came from EffectName in the constructor, so the lookup is dereferenced without
        // a test.
        const tx::TEffect chosen =
            *tx::EffectFromName(FNames[static_cast<size_t>(EffectOf(transition))]);
        // The player's short crossfade, its frames at the show's rate.
        tx::TPlayer player(FDurationMs);
        const tx::TEffect played = player.ReduceMotion(chosen, FReduction);
        // Zero marks an effect that the reduction left alone; its progress is then used as the
        // timeline gave it.
        FShortFrames = played != chosen ? player.FrameCount(FFps) : 0;
        // Rate 1: the finest steps, so that the geometry moves smoothly at any frame rate.
        FTransition = std::make_unique<tx::TTransition>(played, out.Width, out.Height, 1);
        FTransitionIndex = transition;
    }
    double progress = at.Progress;
    // A short crossfade plays over its first frames; the next picture stands after them.
    if (FShortFrames > 0 && at.Steps > 1) {
        // With 6 short frames in a transition of 30, steps 0 to 5 run from 0 to 1 in fifths and
        // steps 6 to 29 stay at 1. A transition with fewer frames than the crossfade squeezes it
        // into its own length.
        const int64_t frames = std::min(FShortFrames, at.Steps);
        progress = frames > 1 && at.Step < frames ? double(at.Step) / double(frames - 1) : 1.0;
    }
    const tx::TPixelView target{reinterpret_cast<std::uint8_t*>(out.Pixels), out.Width, out.Height,
                                out.Stride * static_cast<int>(sizeof(TPixel))};
    // The clamp keeps the easing's input within 0 to 1. Kept goes with drawing only the changes,
    // so out must still hold this transition's previous frame.
    FTransition->Render(FEasing(std::clamp(progress, 0.0, 1.0)), Input(from), Input(to), target,
                        tx::TBuffer::Kept);
}
