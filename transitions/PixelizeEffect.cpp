/*
 * Paints a frame as blocks of one colour, with the block size and the share of to both derived
 * from the progress. The plan is a single fill that carries the progress, and Paint works both out
 * again from fill.Value, so it can paint an area without knowing about the others.
 */
#include "transitions/PixelizeEffect.h"

#include "pixels/AlphaBlend.h"
#include "pixels/MixRows.h"
#include "pixels/PixelRows.h"
#include "transitions/MixSpans.h"

#include <algorithm>
#include <cmath>

namespace ombrix::transitions {

namespace px = ombrix::pixels;

namespace {

// The share of to at a progress.
unsigned WeightAt(double progress) {
    // Half way this asks for (0.5 - 0.25) * 2 = 0.5; before a quarter the argument is negative,
    // after three quarters above 1.
    return px::MixWeight((progress - 0.25) * 2);
}

} // namespace

int TPixelizeEffect::BlockSize(int width, int height, double progress) {
    // A shorter side below 24 gives 1 here, so such a picture keeps single pixels throughout.
    const int largest = std::max(1, std::min(width, height) / 12);
    const double rise = 1 - std::abs(2 * progress - 1);
    // For 1200 x 600 largest is 50; at progress 0.25 rise is 0.5, and 24.5 rounds to 25, a block
    // of 26.
    return 1 + static_cast<int>(std::lround(rise * (largest - 1)));
}

void TPixelizeEffect::PlanBetween(const TPlanRequest& request, TFramePlan& plan) const {
    plan.Add(plan.Whole(), Mixed(request, request.Progress));
}

void TPixelizeEffect::Paint(const TFill& fill, const TRect& area, const TConstPixelView& from,
                            const TConstPixelView& to, const TPixelView& out) const {
    const int w = from.Width, h = from.Height;
    const int block = BlockSize(w, h, fill.Value);
    const unsigned weight = WeightAt(fill.Value);
    const bool composite = Composited(fill);
    if (block == 1) {
        ForEachSpan(area, from, to, out, composite,
                    [&](const TMixSpan& s) { px::MixRow(s.Out, s.From, s.To, s.Count, weight); });
        return;
    }
    // The blocks that meet the area; each writes only its part inside it.
    const int firstRow = area.Top / block * block, firstColumn = area.Left / block * block;
    // Starting from a multiple of block keeps the grid the same for whatever area is painted: with
    // blocks of 26, an area from row 30 starts at 26.
    for (int top = firstRow; top < area.Bottom; top += block) {
        // The middle of a cut-off last block can lie past the edge: at height 80, top 78 and block
        // 26 it is 91, held to 79.
        const int sampleY = std::min(h - 1, top + block / 2);
        const TPixel* fromRow = from.Row(sampleY);
        const TPixel* toRow = to.Row(sampleY);
        const int rowBegin = std::max(top, area.Top), rowEnd = std::min(top + block, area.Bottom);
        TPixel* first = out.Row(rowBegin);
        for (int left = firstColumn; left < area.Right; left += block) {
            const int sampleX = std::min(w - 1, left + block / 2);
            const TPixel a = fromRow[sampleX];
            const TPixel b = composite ? px::BlendPixel(a, toRow[sampleX]) : toRow[sampleX];
            const int begin = std::max(left, area.Left), end = std::min(left + block, area.Right);
            px::FillRow(first + begin, px::MixPixel(a, b, weight), end - begin);
        }
        // The block's other rows repeat its first.
        for (int y = rowBegin + 1; y < rowEnd; ++y)
            px::CopyRow(out.Row(y) + area.Left, first + area.Left,
                        static_cast<size_t>(area.Width()));
    }
}

} // namespace ombrix::transitions
