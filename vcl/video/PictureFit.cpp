#include "vcl/video/PictureFit.h"

#include "vcl/core/Exceptions.h"

extern "C" {
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

namespace vcl {

namespace {

// a * b / c rounded to the nearest, in 64 bits.
int Scaled(long long a, long long b, long long c) {
    return static_cast<int>((a * b * 2 + c) / (2 * c));
}

// In a frame of even size the picture's edges fall on even pixels, where 4:2:0 video has
// the edges of its colour samples, so that the background's colour does not bleed into the
// picture's border: a side of `exact` pixels, or of twice `half` when the frame's is even.
int Side(int exact, int half, long long frame) {
    if (frame % 2 == 0) return std::clamp(2 * half, 2, int(frame));
    return std::clamp(exact, 1, int(frame));
}

// Centred; on an even pixel where the frame's side is even.
int Offset(int side, long long frame) {
    const int offset = static_cast<int>(frame - side) / 2;
    return frame % 2 == 0 ? offset & ~1 : offset;
}

void FillRows(const TPixelView& frame, int top, int bottom, int left, int right, TPixel colour) {
    for (int y = top; y < bottom; ++y)
        std::fill(frame.Row(y) + left, frame.Row(y) + right, colour);
}

// Straight alpha over an opaque colour, rounded.
void CompositeOver(const TPixelView& picture, const TFitPlacement& at, TPixel background) {
    const int br = (background >> 16) & 0xFF, bg = (background >> 8) & 0xFF, bb = background & 0xFF;
    for (int y = at.SourceTop; y < at.SourceTop + at.SourceHeight; ++y) {
        TPixel* row = picture.Row(y) + at.SourceLeft;
        for (int x = 0; x < at.SourceWidth; ++x) {
            const TPixel p = row[x];
            const int a = static_cast<int>(p >> 24);
            auto mix = [a](int c, int under) { return (c * a + under * (255 - a) + 127) / 255; };
            row[x] = static_cast<TPixel>(mix((p >> 16) & 0xFF, br) << 16 |
                                         mix((p >> 8) & 0xFF, bg) << 8 | mix(p & 0xFF, bb));
        }
    }
}

} // namespace

TFitPlacement PlaceFitted(int pictureWidth, int pictureHeight, int frameWidth, int frameHeight,
                          TFitMode mode) {
    const long long w = std::max(pictureWidth, 1), h = std::max(pictureHeight, 1);
    const long long fw = std::max(frameWidth, 1), fh = std::max(frameHeight, 1);
    TFitPlacement at;
    at.SourceWidth = static_cast<int>(w);
    at.SourceHeight = static_cast<int>(h);
    // Relatively wider than the frame: width decides for contain, height for cover.
    const bool wider = w * fh > h * fw;
    if (mode == TFitMode::Contain) {
        at.Width = wider ? static_cast<int>(fw) : Side(Scaled(w, fh, h), Scaled(w, fh, 2 * h), fw);
        at.Height = wider ? Side(Scaled(h, fw, w), Scaled(h, fw, 2 * w), fh) : static_cast<int>(fh);
        at.Left = Offset(at.Width, fw);
        at.Top = Offset(at.Height, fh);
        return at;
    }
    at.Width = static_cast<int>(fw);
    at.Height = static_cast<int>(fh);
    if (wider) {
        at.SourceWidth = std::clamp(Scaled(fw, h, fh), 1, int(w));
        at.SourceLeft = static_cast<int>(w - at.SourceWidth) / 2;
    } else {
        at.SourceHeight = std::clamp(Scaled(fh, w, fw), 1, int(h));
        at.SourceTop = static_cast<int>(h - at.SourceHeight) / 2;
    }
    return at;
}

void FitPicture(const TPixelView& picture, bool hasAlpha, TPixel background, TFitMode mode,
                const TPixelView& frame) {
    if (picture.Empty() || frame.Empty()) throw Exception("Cannot fit an empty picture");
    background &= 0x00FFFFFF;
    const TFitPlacement at =
        PlaceFitted(picture.Width, picture.Height, frame.Width, frame.Height, mode);
    if (hasAlpha) CompositeOver(picture, at, background);

    FillRows(frame, 0, at.Top, 0, frame.Width, background);
    FillRows(frame, at.Top + at.Height, frame.Height, 0, frame.Width, background);
    FillRows(frame, at.Top, at.Top + at.Height, 0, at.Left, background);
    FillRows(frame, at.Top, at.Top + at.Height, at.Left + at.Width, frame.Width, background);

    const TPixel* source = picture.Row(at.SourceTop) + at.SourceLeft;
    TPixel* target = frame.Row(at.Top) + at.Left;
    if (at.Width == at.SourceWidth && at.Height == at.SourceHeight) {
        for (int y = 0; y < at.Height; ++y)
            std::memcpy(target + static_cast<long>(y) * frame.Stride,
                        source + static_cast<long>(y) * picture.Stride, sizeof(TPixel) * at.Width);
        return;
    }
    // Shrinking averages what each pixel covers; enlarging interpolates smoothly.
    const bool shrinking = static_cast<long long>(at.Width) * at.Height <
                           static_cast<long long>(at.SourceWidth) * at.SourceHeight;
    SwsContext* scale = sws_getContext(
        at.SourceWidth, at.SourceHeight, AV_PIX_FMT_BGR0, at.Width, at.Height, AV_PIX_FMT_BGR0,
        (shrinking ? SWS_AREA : SWS_LANCZOS) | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    if (!scale)
        throw Exception("Cannot scale a picture of " + std::to_string(picture.Width) + "x" +
                        std::to_string(picture.Height) + " to " + std::to_string(at.Width) + "x" +
                        std::to_string(at.Height));
    const uint8_t* rows[1] = {reinterpret_cast<const uint8_t*>(source)};
    const int strides[1] = {picture.Stride * static_cast<int>(sizeof(TPixel))};
    uint8_t* out[1] = {reinterpret_cast<uint8_t*>(target)};
    const int outStrides[1] = {frame.Stride * static_cast<int>(sizeof(TPixel))};
    sws_scale(scale, rows, strides, 0, at.SourceHeight, out, outStrides);
    sws_freeContext(scale);
}

} // namespace vcl
