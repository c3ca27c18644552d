#pragma once
// The pixel of every kernel: one 32-bit word, 0xAARRGGBB, which little-endian machines hold as
// the bytes B, G, R, A. The top byte is straight alpha where a picture has one, and is carried
// along unchanged by the copies.

#include <bit>
#include <cstdint>

namespace ombrix::pixels {

using TPixel = uint32_t;

static_assert(std::endian::native == std::endian::little,
              "the pixel word's bytes are B, G, R, A in memory only on little-endian machines");

} // namespace ombrix::pixels
