#pragma once
// Between numpy's RGBA or RGB rows and the C interface's B, G, R, A rows.

#include <cstddef>
#include <cstdint>

namespace ombrix::python {

// Rows of width pixels with channels 4 (R, G, B, A) or 3 (R, G, B, made opaque) into B, G, R,
// A; source and destination rows are packed.
void RgbToBgra(const uint8_t* source, int channels, uint8_t* destination, size_t pixels);

// B, G, R, A into R, G, B, A.
void BgraToRgba(const uint8_t* source, uint8_t* destination, size_t pixels);

} // namespace ombrix::python
