#pragma once
// TMixEffect: what the mixing effects share as effect models. Each frame is a pure function of
// (from, to, progress): exactly from at progress 0 and to at 1, and in between what the effect
// plans (PlanBetween): copies of the two pictures where it shows them as they are (a push, the
// open bands of blinds, the inside of an iris), and fills of its own where it mixes them,
// which it paints from the fill's value (the progress) alone. With TAlpha::Composite the to
// picture is taken composited by its alpha over the from picture throughout, so that the last
// frame is to over from, as with TOmbrix's effects.

#include "transitions/NamedEffect.h"

namespace ombrix::transitions {

class TMixEffect : public TNamedEffect {
public:
    using TNamedEffect::TNamedEffect;
    void Plan(const TPlanRequest& request, TFramePlan& plan) const final;

protected:
    // The frame at a progress strictly between 0 and 1; the plan is cleared to the area.
    virtual void PlanBetween(const TPlanRequest& request, TFramePlan& plan) const = 0;

    // The effect's own fill at a progress, which says too whether to is composited.
    static TFill Mixed(const TPlanRequest& request, double progress);
    static bool Composited(const TFill& fill) { return (fill.Tag & 1) != 0; }
    // A picture as it is, or its copy area [dest] from [source] (to composited when asked).
    static TFill Shown(const TPlanRequest& request, TPicture picture);
    static TFill Moved(const TPlanRequest& request, TPicture picture, const TRect& source,
                       const TRect& dest);
};

} // namespace ombrix::transitions
