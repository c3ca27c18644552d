// GIF reading: any bytes either raise EInvalidGraphic or decode to a sane picture.

#include "fuzz/FuzzPictureCheck.h"
#include "vcl/core/Exceptions.h"
#include "vcl/graphics/GifReader.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        CheckDecodedPicture(vcl::DecodeGif(data, size, "fuzz.gif"));
    } catch (const vcl::EInvalidGraphic&) {
    }
    return 0;
}
