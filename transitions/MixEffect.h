#pragma once
// A transition that is a pure function of (from, to, progress): each frame is written whole
// into the caller's buffer, in one pass over its rows, from the two pictures and the progress
// alone. Progress 0 gives the "from" picture and 1 the "to" picture, byte for byte; what lies
// between is the effect's own. Tables that depend only on the size are made once for a size,
// so that a frame allocates nothing.

#include "transitions/MixTarget.h"

namespace ombrix::transitions {

class TMixEffect {
public:
    virtual ~TMixEffect() = default;

    // Writes the frame at progress (clamped to 0..1; NaN counts as 0) into target.Out. A
    // size other than the last one's makes the effect's tables anew first (Prepare).
    void Render(const TMixTarget& target, double progress);

protected:
    // Makes what the effect needs for pictures of this size.
    virtual void Prepare(int width, int height) {
        (void)width;
        (void)height;
    }
    // The frame at a progress strictly between 0 and 1.
    virtual void RenderBetween(const TMixTarget& target, double progress) const = 0;

private:
    int FPreparedWidth = -1, FPreparedHeight = -1;
};

} // namespace ombrix::transitions
