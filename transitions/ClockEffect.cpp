#include "transitions/ClockEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ombrix::transitions {

// The sector at a progress. A pixel's signed distances, positive on the swept side: from the
// twelve o'clock line, vx, and from the hand's line, -sin vy - cos vx, where (vx, vy) is its
// centre from the sector's. The sector is where both are positive, or past half way either.
class TClockShape final : public TShapeFrame {
public:
    TClockShape(int width, int height, double progress, TEffect)
        : FWidth(width), FCx(width / 2.0), FCy(height / 2.0) {
        const double angle = progress * 2 * std::numbers::pi;
        FSine = std::sin(angle);
        FCosine = std::cos(angle);
        FBeyondHalf = angle > std::numbers::pi;
    }

    TRowCover Cover(int y) const override {
        const double vy = y + 0.5 - FCy;
        // Near the centre the edges meet: all edge.
        if (std::abs(vy) < 1.5) return TRowCover::Edge(TPicture::To, FWidth);
        // Each distance along the row as a x + b.
        const TRowSpan twelve = HalfLine(1, 0.5 - FCx);
        const TRowSpan hand = HalfLine(-FCosine, -FSine * vy - FCosine * (0.5 - FCx));
        if (hand.BeginReach >= TRowSpan::Far) return TRowCover::Edge(TPicture::To, FWidth);
        if (!FBeyondHalf) {
            // The part of the row on both sides: twelve o'clock's side is right of it.
            TRowSpan both = hand;
            if (twelve.Begin > both.Begin)
                both.Begin = twelve.Begin, both.BeginReach = twelve.BeginReach;
            return SpanCover(TPicture::To, both, FWidth);
        }
        // On either side: the hand's side and twelve o'clock's overlap, or leave a gap of the
        // from picture between the hand's side on the left and twelve o'clock's.
        if (hand.Begin > -TRowSpan::Far) {
            TRowSpan either = twelve;
            if (hand.Begin < either.Begin)
                either.Begin = hand.Begin, either.BeginReach = hand.BeginReach;
            return SpanCover(TPicture::To, either, FWidth);
        }
        if (hand.End >= twelve.Begin) return TRowCover::Whole(TPicture::To, FWidth);
        return SpanCover(TPicture::From, {hand.End, hand.EndReach, twelve.Begin, twelve.BeginReach},
                         FWidth);
    }

    void Shares(int y, int x, int count, uint16_t* weights) const override {
        const bool toInside = Cover(y).Inner == TPicture::To;
        const double vy = y + 0.5 - FCy;
        for (int i = 0; i < count; ++i) {
            const double vx = x + i + 0.5 - FCx;
            const double d0 = vx, dh = -FSine * vy - FCosine * vx;
            const bool inside = FBeyondHalf ? d0 >= 0 || dh >= 0 : d0 >= 0 && dh >= 0;
            // The distance to the sector's edge: to the nearer of its two rays, or to the
            // centre for a point behind a ray (the lines alone would blur the sector's thin
            // start across the centre to the six o'clock side).
            const double centre = std::hypot(vx, vy);
            const double ray0 = -vy >= 0 ? std::abs(vx) : centre;
            const double rayh = vx * FSine - vy * FCosine >= 0 ? std::abs(dh) : centre;
            const double distance = std::min(ray0, rayh);
            const double share = (inside ? distance : -distance) + 0.5;
            weights[i] = ShareWeight(toInside ? share : 1 - share);
        }
    }

private:
    int FWidth;
    double FCx, FCy;
    double FSine = 0, FCosine = 1;
    bool FBeyondHalf = false;
};

template class TShapeEffectOf<TClockShape>;

} // namespace ombrix::transitions
