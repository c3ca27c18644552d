#pragma once
// TShowTransitions: which transition leads from each picture of a slideshow to the next (one
// effect for all, the effects in turn, or a random one from a seed, the same on every run),
// the easing of its progress, and its frames composed into a buffer. Under reduced motion a
// moving effect plays as a short crossfade at the start of its time, or as a cut, and the
// next picture shows for the rest: the show keeps its length.

#include "demo/recorder/ShowTimeline.h"
#include "transitions/Easing.h"
#include "transitions/MotionReduction.h"
#include "transitions/Transition.h"
#include "vcl/graphics/PixelView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TShowTransitions {
public:
    TShowTransitions();

    // An effect's name, "cycle" (the default) or "random"; false with a message for another
    // name.
    bool SetEffect(const std::string& name, uint32_t seed, std::string& error);
    // An easing of the progress; false with a message for one that cannot be read.
    bool SetEasing(const std::string& easing, std::string& error);

    // What a moving effect becomes, for transitions of durationMs at fps (Off, the default:
    // every effect as chosen).
    void SetMotionReduction(ombrix::transitions::TMotionReduction reduction, int durationMs,
                            int fps);

    // The effects, in the order "cycle" takes them.
    const std::vector<std::string>& Names() const { return FNames; }
    // The effect of the transition from picture `transition` to the next.
    int EffectOf(int64_t transition) const;

    // Writes a transition's frame of the show (its number is at.From) from `from` to `to`
    // into out; all three views of one size. Consecutive frames of one transition into the
    // same buffer write only what changed since the last.
    void Compose(const TShowTimeline::TFrame& at, const vcl::TPixelView& from,
                 const vcl::TPixelView& to, const vcl::TPixelView& out);

private:
    enum class TChoice { One, Cycle, Random };
    std::vector<std::string> FNames;
    TChoice FChoice = TChoice::Cycle;
    int FEffect = 0;
    uint32_t FSeed = 0;
    ombrix::transitions::TEasing FEasing;
    ombrix::transitions::TMotionReduction FReduction = ombrix::transitions::TMotionReduction::Off;
    int FDurationMs = 0, FFps = 1;
    // The transition being composed, made when the first frame of the next one comes, and
    // the frames of the short crossfade it plays under reduced motion (0: it plays as chosen).
    std::unique_ptr<ombrix::transitions::TTransition> FTransition;
    int64_t FTransitionIndex = -1;
    int64_t FShortFrames = 0;
};
