// JPEG reading: any bytes either raise EInvalidGraphic or decode to a sane picture.

#include "fuzz/FuzzPictureCheck.h"
#include "vcl/core/Exceptions.h"
#include "vcl/graphics/JpegReader.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        CheckDecodedPicture(vcl::DecodeJpeg(data, size, "fuzz.jpeg"));
    } catch (const vcl::EInvalidGraphic&) {
    }
    return 0;
}
