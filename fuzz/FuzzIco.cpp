// Icon reading: any bytes either raise EInvalidGraphic or decode to an icon whose pixels and
// transparency cover its size, with a clear top byte and 0/1 transparency.

#include "vcl/core/Exceptions.h"
#include "vcl/graphics/IcoReader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vcl::TDecodedIcon icon;
    try {
        icon = vcl::DecodeIco(data, size);
    } catch (const vcl::EInvalidGraphic&) {
        return 0;
    }
    const size_t count = static_cast<size_t>(icon.Width) * icon.Height;
    const bool sane = icon.Width > 0 && icon.Width <= 32767 && icon.Height > 0 &&
                      icon.Height <= 32767 && icon.Pixels.size() == count &&
                      icon.Transparent.size() == count;
    if (!sane) {
        std::fprintf(stderr, "insane icon %d x %d, %zu pixels, %zu mask\n", icon.Width, icon.Height,
                     icon.Pixels.size(), icon.Transparent.size());
        std::abort();
    }
    for (size_t i = 0; i < count; ++i)
        if ((icon.Pixels[i] >> 24) || icon.Transparent[i] > 1) {
            std::fprintf(stderr, "bad pixel %zu: %08x / %d\n", i, icon.Pixels[i],
                         icon.Transparent[i]);
            std::abort();
        }
    return 0;
}
