#include "transitions/DiagonalEffect.h"

#include <cmath>

namespace ombrix::transitions {

// The edge at a progress. A pixel's distance from the corner along the edge's normal, in
// pixels, is u / w + v / h scaled by the length of that gradient, where u and v count from the
// corner; along a row it is a x + b.
class TDiagonalShape final : public TShapeFrame {
public:
    TDiagonalShape(int width, int height, double progress, TEffect effect)
        : FWidth(width), FHeight(height),
          FFromRight(effect == TEffect::DiagonalTopRight || effect == TEffect::DiagonalBottomRight),
          FFromBottom(effect == TEffect::DiagonalBottomLeft ||
                      effect == TEffect::DiagonalBottomRight) {
        const double norm = std::hypot(1.0 / width, 1.0 / height);
        FAx = 1.0 / (width * norm);
        FAy = 1.0 / (height * norm);
        const double nearest = 0.5 * (FAx + FAy);
        const double farthest = (width - 0.5) * FAx + (height - 0.5) * FAy;
        // The edge runs from half a pixel before the corner's pixel to half a pixel past the
        // opposite one.
        FEdge = nearest - 0.5 + progress * (farthest - nearest + 1);
    }

    TRowCover Cover(int y) const override {
        const auto [a, b] = Row(y);
        // The share is edge - (a x + b) + 0.5: to's side of the edge is where edge - (a x + b)
        // is positive.
        return SpanCover(TPicture::To, HalfLine(-a, FEdge - b), FWidth);
    }

    void Shares(int y, int x, int count, uint16_t* weights) const override {
        const auto [a, b] = Row(y);
        for (int i = 0; i < count; ++i)
            weights[i] = ShareWeight(FEdge - (a * (x + i) + b) + 0.5);
    }

private:
    struct TLine {
        double A, B;
    };
    TLine Row(int y) const {
        const double v = (FFromBottom ? FHeight - 1 - y : y) + 0.5;
        return {FFromRight ? -FAx : FAx, (FFromRight ? (FWidth - 0.5) * FAx : 0.5 * FAx) + v * FAy};
    }

    int FWidth, FHeight;
    bool FFromRight, FFromBottom;
    double FAx = 0, FAy = 0, FEdge = 0;
};

template class TShapeEffectOf<TDiagonalShape>;

} // namespace ombrix::transitions
