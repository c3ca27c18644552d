// PNG reading: any bytes either raise EInvalidGraphic or decode to a sane picture.

#include "fuzz/FuzzPictureCheck.h"
#include "vcl/core/Exceptions.h"
#include "vcl/graphics/PngReader.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        CheckDecodedPicture(vcl::DecodePng(data, size, "fuzz.png"));
    } catch (const vcl::EInvalidGraphic&) {
    }
    return 0;
}
