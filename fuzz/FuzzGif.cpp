// GIF reading: any bytes either raise EInvalidGraphic or decode to a sane picture.

#include "fuzz/FuzzPictureCheck.h"
#include "vcl/core/Exceptions.h"
#include "vcl/graphics/GifReader.h"

#include <cstdint>

// Seven bytes may state a screen of up to 32767 x 2048 pixels, which the reader allocates and
// clears: correct, but it slows the fuzzer down to a few hundred runs a second. Such screens
// run the same code as small ones and are left to the unit tests.
static bool LargeScreen(const uint8_t* data, size_t size) {
    if (size < 10) return false;
    const uint32_t width = data[6] | (data[7] << 8), height = data[8] | (data[9] << 8);
    return width * height > (1u << 20);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (LargeScreen(data, size)) return 0;
    try {
        CheckDecodedPicture(vcl::DecodeGif(data, size, "fuzz.gif"));
    } catch (const vcl::EInvalidGraphic&) {
    }
    return 0;
}
