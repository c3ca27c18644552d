#pragma once
// PushLeft, PushRight, PushUp, PushDown: both pictures move the named way by the same
// distance, "to" following "from" in, edge to edge. Each row is one or two plain copies.

#include "transitions/MixEffect.h"

namespace ombrix::transitions {

enum class TPushDirection { Left, Right, Up, Down };

class TPushEffect : public TMixEffect {
public:
    explicit TPushEffect(TPushDirection direction) : FDirection(direction) {}

protected:
    void RenderBetween(const TMixTarget& target, double progress) const override;

private:
    TPushDirection FDirection;
};

} // namespace ombrix::transitions
