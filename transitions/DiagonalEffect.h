#pragma once
// DiagonalTopLeft, DiagonalTopRight, DiagonalBottomLeft, DiagonalBottomRight: "to" comes in
// from the named corner behind a straight edge parallel to the other diagonal, which sweeps
// to the opposite corner. The edge is antialiased over one pixel.

#include "transitions/MixEffect.h"

namespace ombrix::transitions {

enum class TCorner { TopLeft, TopRight, BottomLeft, BottomRight };

class TDiagonalEffect : public TMixEffect {
public:
    explicit TDiagonalEffect(TCorner corner) : FCorner(corner) {}

protected:
    void RenderBetween(const TMixTarget& target, double progress) const override;

private:
    TCorner FCorner;
};

} // namespace ombrix::transitions
