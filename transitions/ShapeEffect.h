#pragma once
// TShapeEffect: the mixing effects that uncover one picture inside a shape whose edge is
// antialiased or soft (the iris, clock, diagonal and soft wipes). A frame is described row by
// row (TRowCover): where the share of the shape's inner picture is surely 0, surely 1, and in
// between (the edge, whose shares the frame works out pixel by pixel). Planned, the rows are
// gathered into strips of tiles: copies of the two pictures where every row of a strip agrees,
// and the effect's own fill over the edges; so a picture kept from the frame before has only
// the strips' edges and what the shape passed over written.

#include "transitions/MixEffect.h"

#include <cstdint>

namespace ombrix::transitions {

// One row of a frame: the share of the inner picture is exactly 0 (the outer picture, the
// other one) outside [OuterBegin, OuterEnd), exactly 1 within [InnerBegin, InnerEnd) (none
// when InnerBegin >= InnerEnd) and anything in between elsewhere. Positions are pixel columns
// and may lie past the row; a cover that calls too much edge costs time, never correctness.
struct TRowCover {
    TPicture Inner = TPicture::To;
    int OuterBegin = 0, InnerBegin = 0, InnerEnd = 0, OuterEnd = 0;

    // A row all of the outer picture, all of the inner one, all edge.
    static TRowCover Outer(TPicture inner) { return {inner, 0, 0, 0, 0}; }
    static TRowCover Whole(TPicture inner, int width) { return {inner, 0, 0, width, width}; }
    static TRowCover Edge(TPicture inner, int width) { return {inner, 0, 0, 0, width}; }
    friend bool operator==(const TRowCover&, const TRowCover&) = default;
};

// A shape effect's frame at one progress: its rows' covers and the shares on their edges.
class TShapeFrame {
public:
    virtual TRowCover Cover(int y) const = 0;
    // The inner picture's weights (0..256) of count pixels of row y from column x.
    virtual void Shares(int y, int x, int count, uint16_t* weights) const = 0;

protected:
    ~TShapeFrame() = default;
};

class TShapeEffect : public TMixEffect {
public:
    using TMixEffect::TMixEffect;

    // Strips of rows that agree; at most Strips of them where the rows differ, besides a
    // break where the inner picture changes.
    static constexpr int Strips = 16;
    int MaxTiles(int) const override { return 5 * (Strips + 4); }

protected:
    // The frame's strips of tiles, with fill (Mixed) for the edges.
    static void PlanShape(const TShapeFrame& frame, const TPlanRequest& request, TFramePlan& plan);
    // Writes area of the frame whose fill is fill.
    static void PaintShape(const TShapeFrame& frame, const TFill& fill, const TRect& area,
                           const TConstPixelView& from, const TConstPixelView& to,
                           const TPixelView& out);
};

// A shape effect whose frame at a progress is a TFrame (a TShapeFrame made from the picture's
// width and height, the progress and the effect). The file that defines TFrame instantiates it.
template <class TFrame> class TShapeEffectOf final : public TShapeEffect {
public:
    using TShapeEffect::TShapeEffect;

    void Paint(const TFill& fill, const TRect& area, const TConstPixelView& from,
               const TConstPixelView& to, const TPixelView& out) const override;

protected:
    void PlanBetween(const TPlanRequest& request, TFramePlan& plan) const override;
};

// Not inline, so that the effects' headers can declare their instantiations extern while TFrame
// is not yet defined.
template <class TFrame>
void TShapeEffectOf<TFrame>::Paint(const TFill& fill, const TRect& area,
                                   const TConstPixelView& from, const TConstPixelView& to,
                                   const TPixelView& out) const {
    PaintShape(TFrame(from.Width, from.Height, fill.Value, FEffect), fill, area, from, to, out);
}

template <class TFrame>
void TShapeEffectOf<TFrame>::PlanBetween(const TPlanRequest& request, TFramePlan& plan) const {
    PlanShape(TFrame(request.Width, request.Height, request.Progress, FEffect), request, plan);
}

// A part of a row on the real line of its columns, Begin .. End, each end with its reach: how
// far from it the inner picture's share may lie strictly between 0 and 1. An end beyond the
// row (Far) lies outside it.
struct TRowSpan {
    static constexpr double Far = 1e9;
    double Begin = -Far, BeginReach = 0;
    double End = Far, EndReach = 0;
};

// The cover of a row whose inner picture is on span.
TRowCover SpanCover(TPicture inner, const TRowSpan& span, int width);

// The columns x where a x + b >= 0, a x + b being the signed distance of a pixel from a
// straight edge in pixels, whose share is partial only within half a pixel of the edge.
TRowSpan HalfLine(double a, double b);

// A share of 0..1 as a weight of 0..256, rounded; outside 0..1 held to it. Inline, so that a
// row of shares becomes vector code.
inline uint16_t ShareWeight(double share) {
    share = share > 0 ? (share < 1 ? share : 1) : 0;
    return static_cast<uint16_t>(share * 256 + 0.5);
}

} // namespace ombrix::transitions
