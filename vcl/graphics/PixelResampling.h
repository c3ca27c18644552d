#pragma once
// Pictures resampled to another size with a smooth filter, as desktop toolkits show pictures at
// a size that is not a whole multiple of their own: each axis on its own, averaged over the
// area each target pixel covers where it shrinks, interpolated between the two nearest source
// pixels (bilinear) where it grows. Colours are weighted by their alpha, so that clear pixels
// leave no dark fringes. Whole enlargements that must stay sharp are EnlargeBitmap's.

namespace vcl {

class TBitmap;
struct TPixelView;

// Fills target (its own size) with source resampled to that size. hasAlpha: the top byte of
// each source pixel is its straight alpha; otherwise it is ignored and target's is 0.
// Source and target must not overlap; an empty source or target does nothing.
void ResamplePixels(const TPixelView& source, const TPixelView& target, bool hasAlpha);

// Makes target the source resampled to width x height (at least 1 x 1); HasAlpha is kept.
// Source and target must differ.
void ResampleBitmap(TBitmap& source, int width, int height, TBitmap& target);

} // namespace vcl
