#include "vcl/graphics/PixelResample.h"

#include "vcl/graphics/Bitmap.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vcl {

namespace {

// One target pixel along an axis: the source pixels First .. First + Weights.size() - 1 and
// how much of each it covers. Lengths are measured in units of 1 / (source * target) of the
// side, so that every weight is a whole number: a source pixel is `target` units long, a
// target pixel `source` units.
struct TSpan {
    int First = 0;
    std::vector<uint32_t> Weights;
};

std::vector<TSpan> Spans(int source, int target) {
    std::vector<TSpan> spans(static_cast<size_t>(target));
    for (int t = 0; t < target; ++t) {
        const int64_t from = int64_t(t) * source, to = from + source;
        TSpan& span = spans[static_cast<size_t>(t)];
        span.First = static_cast<int>(from / target);
        for (int s = span.First; int64_t(s) * target < to; ++s) {
            const int64_t start = std::max<int64_t>(from, int64_t(s) * target);
            const int64_t end = std::min<int64_t>(to, int64_t(s + 1) * target);
            span.Weights.push_back(static_cast<uint32_t>(end - start));
        }
    }
    return spans;
}

} // namespace

void AreaDownscale(const TPixelView& source, bool alpha, const TPixelView& target) {
    if (source.Empty() || target.Empty()) return;
    const int sw = source.Width, sh = source.Height, tw = target.Width, th = target.Height;
    const std::vector<TSpan> columns = Spans(sw, tw);
    const std::vector<TSpan> rows = Spans(sh, th);
    // Per target pixel of a row: blue, green, red and alpha sums, colours premultiplied by
    // alpha when there is alpha. Weighted by at most 32767 x 32767 over at most 255 x 255 per
    // unit, the sums stay far inside 64 bits.
    std::vector<uint64_t> across(static_cast<size_t>(tw) * 4), sums(across.size());
    const uint64_t area = uint64_t(sw) * sh;
    for (int ty = 0; ty < th; ++ty) {
        std::fill(sums.begin(), sums.end(), 0);
        const TSpan& down = rows[static_cast<size_t>(ty)];
        for (size_t k = 0; k < down.Weights.size(); ++k) {
            const TPixel* in = source.Row(down.First + static_cast<int>(k));
            for (int tx = 0; tx < tw; ++tx) {
                const TSpan& span = columns[static_cast<size_t>(tx)];
                uint64_t b = 0, g = 0, r = 0, a = 0;
                for (size_t j = 0; j < span.Weights.size(); ++j) {
                    const TPixel p = in[span.First + static_cast<int>(j)];
                    const uint64_t w = span.Weights[j] * uint64_t(alpha ? p >> 24 : 1);
                    b += (p & 0xFF) * w;
                    g += ((p >> 8) & 0xFF) * w;
                    r += ((p >> 16) & 0xFF) * w;
                    a += w;
                }
                uint64_t* s = &across[static_cast<size_t>(tx) * 4];
                s[0] = b, s[1] = g, s[2] = r, s[3] = a;
            }
            const uint64_t weight = down.Weights[k];
            for (size_t i = 0; i < sums.size(); ++i)
                sums[i] += across[i] * weight;
        }
        TPixel* out = target.Row(ty);
        for (int tx = 0; tx < tw; ++tx) {
            const uint64_t* s = &sums[static_cast<size_t>(tx) * 4];
            // Without alpha s[3] is the whole area; with it, the alpha-weighted area.
            const uint64_t cover = s[3];
            auto mean = [cover](uint64_t sum) {
                return cover ? static_cast<TPixel>((sum + cover / 2) / cover) : 0u;
            };
            TPixel p = mean(s[0]) | (mean(s[1]) << 8) | (mean(s[2]) << 16);
            if (alpha) p |= static_cast<TPixel>((cover + area / 2) / area) << 24;
            out[tx] = p;
        }
    }
}

void ShrinkBitmap(TBitmap& source, int width, int height, TBitmap& target) {
    width = std::clamp(width, 1, std::max(source.Width(), 1));
    height = std::clamp(height, 1, std::max(source.Height(), 1));
    target.SetSize(width, height);
    target.SetHasAlpha(source.HasAlpha());
    AreaDownscale(source.View(), source.HasAlpha(), target.View());
    target.CanvasChanged();
}

} // namespace vcl
