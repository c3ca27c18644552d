#pragma once
// Pictures made smaller by area averaging: each target pixel is the mean of the source area it
// covers, every source pixel weighted by the part of it inside, so that a thumbnail keeps the
// picture's fine detail as an even tone instead of picking every n-th pixel.

namespace vcl {

class TBitmap;
struct TPixelView;

// Shrinks source into target (each side at most the source's, at least 1). With alpha the top
// bytes are straight alpha and colours are averaged weighted by it, so that clear pixels lend
// no colour to their neighbours; without, the top bytes come out 0. Views must not overlap.
void AreaDownscale(const TPixelView& source, bool alpha, const TPixelView& target);

// Makes target the source shrunk to width x height (clamped to 1 .. the source's sides),
// keeping HasAlpha. Source and target must differ.
void ShrinkBitmap(TBitmap& source, int width, int height, TBitmap& target);

} // namespace vcl
