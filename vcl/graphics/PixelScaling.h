#pragma once
// Pictures enlarged by a whole factor, every pixel repeated factor × factor times, so that
// they stay as sharp on a high-density screen as they are at their own size.

namespace vcl {

class TBitmap;

// True when a picture of this size, enlarged by factor, stays within the platform's limits
// (a control's 16-bit extent, TBitmap::MaxPixels).
bool CanEnlarge(int width, int height, int factor);

// Makes target the source enlarged by factor (at least 1) with nearest sampling; the top
// byte of each pixel and HasAlpha are kept. Source and target must differ.
void EnlargeBitmap(TBitmap& source, int factor, TBitmap& target);

} // namespace vcl
