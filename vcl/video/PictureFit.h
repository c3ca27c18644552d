#pragma once
// Fitting a picture into a video frame: scaled once with libswscale (its area filter to
// shrink, Lanczos to enlarge; never nearest), either whole and centred on a background
// (contain) or filling the frame with the overflow cropped evenly from both sides (cover).

#include "vcl/graphics/PixelView.h"

namespace vcl {

enum class TFitMode { Contain, Cover };

// Which part of the picture shows (Source*) and where it lands in the frame.
struct TFitPlacement {
    int SourceLeft = 0, SourceTop = 0, SourceWidth = 0, SourceHeight = 0;
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

// The placement of a picture of the given size in a frame (all sizes at least 1). In a frame
// of even size a contained picture's edges fall on even pixels (its side rounded to an even
// number, its offset too), where 4:2:0 video's colour samples begin.
TFitPlacement PlaceFitted(int pictureWidth, int pictureHeight, int frameWidth, int frameHeight,
                          TFitMode mode);

// Writes the picture into every pixel of frame: the background (0x00RRGGBB) where the picture
// does not reach, and a picture with alpha composited over it. The picture's pixels are
// composited in place first (so it is consumed). Raises vcl::Exception when libswscale
// cannot scale it.
void FitPicture(const TPixelView& picture, bool hasAlpha, TPixel background, TFitMode mode,
                const TPixelView& frame);

} // namespace vcl
