#include "transitions/IrisEffect.h"

#include <cmath>

namespace ombrix::transitions {

// The circle at a progress: the picture inside it, its centre and radius.
class TIrisShape final : public TShapeFrame {
public:
    TIrisShape(int width, int height, double progress, TEffect effect)
        : FWidth(width), FInside(effect == TEffect::CircleOpen ? TPicture::To : TPicture::From),
          FCx(width / 2.0), FCy(height / 2.0) {
        const bool open = FInside == TPicture::To;
        // From the centre to the farthest pixel centre; the radius runs from half a pixel
        // inside the centre to half a pixel beyond that, so that the first and last shares
        // are 0 and 1.
        const double farthest = std::hypot(FCx - 0.5, FCy - 0.5);
        FRadius = (open ? progress : 1 - progress) * (farthest + 1) - 0.5;
    }

    TRowCover Cover(int y) const override {
        const double dy = y + 0.5 - FCy;
        const double outer = FRadius + 0.5, inner = FRadius - 0.5;
        if (outer <= std::abs(dy)) return TRowCover::Outer(FInside);
        // Half the chord where the share is above 0, and where it is 1.
        const double reach = std::sqrt(outer * outer - dy * dy);
        const double full = inner > std::abs(dy) ? std::sqrt(inner * inner - dy * dy) : 0;
        const double middle = (reach + full) / 2, halfEdge = (reach - full) / 2;
        return SpanCover(FInside, {FCx - 0.5 - middle, halfEdge, FCx - 0.5 + middle, halfEdge},
                         FWidth);
    }

    void Shares(int y, int x, int count, uint16_t* weights) const override {
        const double dy = y + 0.5 - FCy;
        for (int i = 0; i < count; ++i) {
            const double dx = x + i + 0.5 - FCx;
            weights[i] = ShareWeight(FRadius - std::sqrt(dx * dx + dy * dy) + 0.5);
        }
    }

private:
    int FWidth;
    TPicture FInside;
    double FCx, FCy, FRadius = 0;
};

template class TShapeEffectOf<TIrisShape>;

} // namespace ombrix::transitions
