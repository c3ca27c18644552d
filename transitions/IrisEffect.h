#pragma once
// CircleOpen and CircleClose: "to" shows inside a circle about the centre that grows from a
// point until it covers the corners (open), or "from" stays inside one that shrinks to a
// point (close). The edge is antialiased over one pixel.

#include "transitions/MixEffect.h"

namespace ombrix::transitions {

class TIrisEffect : public TMixEffect {
public:
    explicit TIrisEffect(bool open) : FOpen(open) {}

protected:
    void RenderBetween(const TMixTarget& target, double progress) const override;

private:
    bool FOpen;
};

} // namespace ombrix::transitions
