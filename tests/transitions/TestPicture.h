#pragma once
// Pictures for the engine's tests, with no platform: pixel buffers whose rows are followed by
// guard pixels (so that a stride longer than a row is used and anything written past a row
// shows), pixels that tell their own column, row and picture, and a plain reference painter
// that applies the step model's copies pixel by pixel by the formulas alone.

#include "transitions/Transitions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ombrix::transitions::testing {

inline constexpr TPixel Guard = 0xDEADBEEF;
inline constexpr int FromSeed = 0x40, ToSeed = 0xC0;

class TTestPicture {
public:
    TTestPicture(int width, int height, int padding = 3)
        : FWidth(width), FHeight(height), FStride(width + padding),
          FPixels(static_cast<size_t>(FStride) * height, Guard) {}

    // Every pixel tells its column, row and picture; with alpha, a pattern of clear, partly
    // covering and opaque pixels.
    static TTestPicture Numbered(int width, int height, int seed, bool alpha = false) {
        TTestPicture p(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                static constexpr TPixel Alphas[] = {0, 64, 160, 255};
                const TPixel a = alpha ? Alphas[(x + 2 * y) % 4] : 0;
                p.At(x, y) = a << 24 | static_cast<TPixel>((x & 0xFF) << 16 | (y & 0xFF) << 8 |
                                                           (seed & 0xFF));
            }
        return p;
    }
    static TTestPicture Filled(int width, int height, TPixel pixel) {
        TTestPicture p(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                p.At(x, y) = pixel;
        return p;
    }

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    TPixel& At(int x, int y) { return FPixels[static_cast<size_t>(y) * FStride + x]; }
    TPixel At(int x, int y) const { return FPixels[static_cast<size_t>(y) * FStride + x]; }

    TPixelView View() {
        return TPixelView{reinterpret_cast<std::uint8_t*>(FPixels.data()), FWidth, FHeight,
                          FStride * 4};
    }
    TConstPixelView View() const {
        return TConstPixelView(reinterpret_cast<const std::uint8_t*>(FPixels.data()), FWidth,
                               FHeight, FStride * 4);
    }

    // The first pixel where the two differ, as a text; empty when they are the same.
    std::string Difference(const TTestPicture& other) const {
        for (int y = 0; y < FHeight; ++y)
            for (int x = 0; x < FWidth; ++x)
                if (At(x, y) != other.At(x, y)) {
                    char text[96];
                    std::snprintf(text, sizeof text, "(%d, %d) is %08X, not %08X", x, y, At(x, y),
                                  other.At(x, y));
                    return text;
                }
        return {};
    }
    bool GuardsIntact() const {
        for (int y = 0; y < FHeight; ++y)
            for (int x = FWidth; x < FStride; ++x)
                if (At(x, y) != Guard) return false;
        return true;
    }
    friend bool operator==(const TTestPicture& a, const TTestPicture& b) {
        return a.Difference(b).empty();
    }

private:
    int FWidth, FHeight, FStride;
    std::vector<TPixel> FPixels;
};

// Straight alpha composited by the formula: each channel d + (s - d) a / 255, rounded to the
// nearest with halves up; the top byte of the pixel beneath is kept.
inline TPixel ReferenceBlend(TPixel under, TPixel over) {
    const TPixel a = over >> 24;
    TPixel out = under & 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8) {
        const TPixel d = under >> shift & 0xFF, s = over >> shift & 0xFF;
        const TPixel v = d * (255 - a) + s * a;
        out |= ((2 * v + 255) / 510) << shift;
    }
    return out;
}

// Applies a step's copies to out as the component draws them: destination pixel x of a copy
// reads source column sl + ((2 (x - dl) + 1) sw) div (2 dw), rows alike, where that lies in
// the source; the picture's pixels composited over the snapshot's when composite.
inline void ReferencePaint(const TStep& step, const TTestPicture& picture,
                           const TTestPicture& snapshot, TTestPicture& out, bool composite) {
    for (const TCopy& copy : step.CopyList()) {
        const TTestPicture& source = copy.Source == TSource::Picture ? picture : snapshot;
        const TRect d = copy.Dest, s = copy.SourceRect;
        for (int y = std::max(d.Top, 0); y < std::min(d.Bottom, out.Height()); ++y)
            for (int x = std::max(d.Left, 0); x < std::min(d.Right, out.Width()); ++x) {
                const long long sx =
                    s.Left + ((2LL * (x - d.Left) + 1) * s.Width()) / (2LL * d.Width());
                const long long sy =
                    s.Top + ((2LL * (y - d.Top) + 1) * s.Height()) / (2LL * d.Height());
                if (sx < 0 || sy < 0 || sx >= source.Width() || sy >= source.Height()) continue;
                const TPixel pixel = source.At(static_cast<int>(sx), static_cast<int>(sy));
                out.At(x, y) = composite && copy.Source == TSource::Picture
                                   ? ReferenceBlend(snapshot.At(x, y), pixel)
                                   : pixel;
            }
    }
}

// The frames of an effect played by its step model and painted by the reference painter:
// frame k after steps 0..k, from the snapshot's picture of the area.
inline std::vector<TTestPicture> ReferenceFrames(TEffect effect, int rate, const TTestPicture& from,
                                                 const TTestPicture& to, bool composite,
                                                 std::optional<TRect> previous = std::nullopt) {
    const bool hide = FamilyOf(effect) == TFamily::Hide;
    const TTestPicture& picture = hide ? from : to;
    const TTestPicture& snapshot = hide ? to : from;
    const TStepModel model(effect, from.Width(), from.Height(), rate, previous);
    std::vector<TTestPicture> frames;
    TTestPicture shown = snapshot;
    for (int k = 0; k < model.FrameCount(); ++k) {
        const TStep step = model.Step(k);
        ReferencePaint(step, picture, snapshot, shown, composite);
        // The parent's repaint shows what lay beneath: the to picture.
        if (step.Repaint) shown = to;
        frames.push_back(shown);
    }
    return frames;
}

// Effects by name in test names.
inline std::string EffectLabel(int ordinal) {
    return std::string(EffectName(static_cast<TEffect>(ordinal)));
}

} // namespace ombrix::transitions::testing
