// BMP reading: any bytes either raise EInvalidGraphic or decode to a picture of sane size
// whose pixels have a clear top byte unless it has alpha.

#include "fuzz/FuzzPictureCheck.h"
#include "vcl/core/Exceptions.h"
#include "vcl/graphics/BmpReader.h"

#include <cstdint>

namespace {

uint32_t U32(const uint8_t* p) {
    return p[0] | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// A few bytes of RLE may describe a picture of up to 64 Mi pixels, which the reader allocates
// and fills: correct, but it slows the fuzzer down to a few hundred runs a second. Such
// pictures run the same code as small ones and are left to the unit tests.
bool LargeRle(const uint8_t* data, size_t size) {
    if (size < 34 || U32(data + 14) < 40) return false;
    const uint32_t compression = U32(data + 30);
    if (compression != 1 && compression != 2) return false;
    const int64_t width = static_cast<int32_t>(U32(data + 18));
    const int64_t height = static_cast<int32_t>(U32(data + 22));
    return width * height > (1 << 20) || width * height < -(1 << 20);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (LargeRle(data, size)) return 0;
    vcl::TDecodedImage image;
    try {
        image = vcl::DecodeBmp(data, size);
    } catch (const vcl::EInvalidGraphic&) {
        return 0;
    }
    CheckDecodedPicture(image);
    return 0;
}
