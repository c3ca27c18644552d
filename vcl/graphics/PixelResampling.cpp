#include "vcl/graphics/PixelResampling.h"

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/PixelView.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vcl {

namespace {

// The source pixels that make one target pixel along an axis: First, First + 1, ... with
// their weights, which add up to 1.
struct TTaps {
    int First = 0;
    int Count = 0;
    int Weights = 0; // index of the first weight in TAxisFilter::Weights
};

struct TAxisFilter {
    std::vector<TTaps> Taps; // one per target pixel
    std::vector<float> Weights;
    int MaxCount = 1;

    TAxisFilter(int from, int to) {
        Taps.resize(static_cast<size_t>(to));
        const double scale = static_cast<double>(from) / to;
        for (int i = 0; i < to; ++i) {
            TTaps& t = Taps[static_cast<size_t>(i)];
            t.Weights = static_cast<int>(Weights.size());
            if (from == to) {
                t.First = i, t.Count = 1;
                Weights.push_back(1.0f);
            } else if (from > to) {
                // Shrinking: the source interval [i * scale, (i + 1) * scale) in proportion to
                // how much of each pixel it covers.
                const double begin = i * scale, end = (i + 1) * scale;
                t.First = static_cast<int>(begin);
                const int last = std::min(from - 1, static_cast<int>(std::ceil(end)) - 1);
                for (int s = t.First; s <= last; ++s) {
                    const double cover = std::min<double>(s + 1, end) - std::max<double>(s, begin);
                    Weights.push_back(static_cast<float>(cover / scale));
                }
                t.Count = last - t.First + 1;
            } else {
                // Growing: between the two source pixels whose centres surround the target's.
                const double centre = (i + 0.5) * scale - 0.5;
                const int left = static_cast<int>(std::floor(centre));
                const float f = static_cast<float>(centre - left);
                const int a = std::clamp(left, 0, from - 1), b = std::clamp(left + 1, 0, from - 1);
                t.First = a;
                if (a == b || f == 0.0f) {
                    t.Count = 1;
                    Weights.push_back(1.0f);
                } else {
                    t.Count = 2;
                    Weights.push_back(1.0f - f);
                    Weights.push_back(f);
                }
            }
            MaxCount = std::max(MaxCount, t.Count);
        }
    }
};

// A pixel as four channels, colour premultiplied by alpha (0 to 1).
struct TSample {
    float B = 0, G = 0, R = 0, A = 0;
};

// One source row resampled along x into samples.
void ResampleRow(const TPixel* row, const TAxisFilter& filter, bool hasAlpha, TSample* out) {
    const float* weights = filter.Weights.data();
    for (const TTaps& t : filter.Taps) {
        TSample s;
        const TPixel* p = row + t.First;
        const float* w = weights + t.Weights;
        for (int k = 0; k < t.Count; ++k) {
            const TPixel v = p[k];
            const float a = hasAlpha ? static_cast<float>(v >> 24) * (1.0f / 255) : 1.0f;
            const float wa = w[k] * a;
            s.B += wa * static_cast<float>(v & 0xFF);
            s.G += wa * static_cast<float>((v >> 8) & 0xFF);
            s.R += wa * static_cast<float>((v >> 16) & 0xFF);
            s.A += wa;
        }
        *out++ = s;
    }
}

uint32_t Channel(float v) {
    return static_cast<uint32_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
}

} // namespace

void ResamplePixels(const TPixelView& source, const TPixelView& target, bool hasAlpha) {
    if (source.Empty() || target.Empty()) return;
    const TAxisFilter across(source.Width, target.Width), down(source.Height, target.Height);
    // The rows resampled across, kept for the target rows that share them: a ring as deep as
    // the most source rows one target row takes.
    const int depth = down.MaxCount + 1;
    const size_t width = static_cast<size_t>(target.Width);
    std::vector<TSample> rows(width * depth);
    std::vector<int> held(static_cast<size_t>(depth), -1);
    std::vector<TSample> sum(width);
    for (int y = 0; y < target.Height; ++y) {
        const TTaps& t = down.Taps[static_cast<size_t>(y)];
        std::fill(sum.begin(), sum.end(), TSample());
        for (int k = 0; k < t.Count; ++k) {
            const int sy = t.First + k;
            const size_t slot = static_cast<size_t>(sy % depth);
            TSample* row = rows.data() + slot * width;
            if (held[slot] != sy) {
                ResampleRow(source.Row(sy), across, hasAlpha, row);
                held[slot] = sy;
            }
            const float w = down.Weights[static_cast<size_t>(t.Weights + k)];
            for (size_t x = 0; x < width; ++x) {
                sum[x].B += w * row[x].B;
                sum[x].G += w * row[x].G;
                sum[x].R += w * row[x].R;
                sum[x].A += w * row[x].A;
            }
        }
        TPixel* out = target.Row(y);
        for (size_t x = 0; x < width; ++x) {
            const TSample& s = sum[x];
            // Back from premultiplied; a clear pixel keeps no colour.
            const float unpremultiply = s.A > 0.0f ? 1.0f / s.A : 0.0f;
            const uint32_t alpha = hasAlpha ? Channel(s.A * 255.0f) << 24 : 0;
            out[x] = alpha | Channel(s.R * unpremultiply) << 16 |
                     Channel(s.G * unpremultiply) << 8 | Channel(s.B * unpremultiply);
        }
    }
}

void ResampleBitmap(TBitmap& source, int width, int height, TBitmap& target) {
    target.SetSize(std::max(width, 1), std::max(height, 1));
    target.SetHasAlpha(source.HasAlpha());
    ResamplePixels(source.View(), target.View(), source.HasAlpha());
    target.CanvasChanged();
}

} // namespace vcl
