#include "transitions/SoftWipeEffect.h"

#include <algorithm>
#include <cmath>

namespace ombrix::transitions {

// The soft edge at a progress: the share of to at a position i along the wipe (a column, or
// a row) is (edge - along) / soft + 1/2, along being i's distance from the side the wipe
// starts at, to its pixel's centre.
class TSoftWipeShape final : public TShapeFrame {
public:
    TSoftWipeShape(int width, int height, double progress, TEffect effect)
        : FWidth(width),
          FAcross(effect == TEffect::SoftWipeRight || effect == TEffect::SoftWipeLeft),
          FReversed(effect == TEffect::SoftWipeLeft || effect == TEffect::SoftWipeUp) {
        FLength = FAcross ? width : height;
        FSoft = std::max(1.0, std::round(FLength * 0.1));
        // The middle of the soft edge runs from half its width before the first pixel to half
        // its width past the last, so that the first frame's shares are all 0 and the last's 1.
        FEdge = -FSoft / 2 + progress * (FLength + FSoft);
    }

    TRowCover Cover(int y) const override {
        if (!FAcross) {
            const uint16_t weight = ShareWeight(Share(y));
            if (weight == 0) return TRowCover::Outer(TPicture::To);
            if (weight == 256) return TRowCover::Whole(TPicture::To, FWidth);
            return TRowCover::Edge(TPicture::To, FWidth);
        }
        // The middle of the edge, as a column, half its width either side.
        const double half = FSoft / 2;
        if (!FReversed)
            return SpanCover(TPicture::To, {-TRowSpan::Far, 0, FEdge - 0.5, half}, FWidth);
        return SpanCover(TPicture::To, {FLength - 0.5 - FEdge, half, TRowSpan::Far, 0}, FWidth);
    }

    void Shares(int y, int x, int count, uint16_t* weights) const override {
        if (!FAcross) {
            std::fill(weights, weights + count, ShareWeight(Share(y)));
            return;
        }
        for (int i = 0; i < count; ++i)
            weights[i] = ShareWeight(Share(x + i));
    }

private:
    double Share(int i) const {
        const double along = (FReversed ? FLength - 1 - i : i) + 0.5;
        return (FEdge - along) / FSoft + 0.5;
    }

    int FWidth;
    bool FAcross, FReversed;
    int FLength = 0;
    double FSoft = 1, FEdge = 0;
};

template class TShapeEffectOf<TSoftWipeShape>;

} // namespace ombrix::transitions
