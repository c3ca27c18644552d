#pragma once
// The three pictures of a mixing transition, all of one size: the picture it starts from, the
// one it ends on, and the caller's buffer that a frame is written into. Rows of 4-byte pixels
// (bytes B, G, R, A), each picture with its own stride in bytes.

#include <cstddef>
#include <cstdint>

namespace ombrix::transitions {

struct TMixTarget {
    const uint8_t* From = nullptr;
    ptrdiff_t FromStride = 0;
    const uint8_t* To = nullptr;
    ptrdiff_t ToStride = 0;
    uint8_t* Out = nullptr;
    ptrdiff_t OutStride = 0;
    int Width = 0, Height = 0;

    const uint8_t* FromRow(int y) const { return From + y * FromStride; }
    const uint8_t* ToRow(int y) const { return To + y * ToStride; }
    uint8_t* OutRow(int y) const { return Out + y * OutStride; }
};

} // namespace ombrix::transitions
