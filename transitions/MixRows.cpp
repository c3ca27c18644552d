/*
 * Mixes runs of 4-byte pixels in integer arithmetic, with weights in 256ths. The uniform mixes
 * turn weights at either end into plain copies or fills, and the colour and single-pixel versions
 * go through MixPixels, so they round alike.
 */
#include "transitions/MixRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ombrix::transitions {

unsigned WeightOf(double share) {
    // Written as a negation so that NaN gives 0 as well.
    if (!(share > 0)) return 0;
    if (share >= 1) return FullWeight;
    return static_cast<unsigned>(std::lround(share * FullWeight));
}

void CopyPixels(uint8_t* out, const uint8_t* in, int count) {
    // A negative count cast to size_t would become a huge length, hence the test.
    if (count > 0) std::memcpy(out, in, static_cast<size_t>(count) * 4);
}

void FillPixels(uint8_t* out, uint32_t pixel, int count) {
    auto* pixels = reinterpret_cast<uint32_t*>(out);
    for (int i = 0; i < count; ++i)
        pixels[i] = pixel;
}

void MixPixels(uint8_t* out, const uint8_t* a, const uint8_t* b, int count, unsigned weight) {
    if (weight == 0) return CopyPixels(out, a, count);
    if (weight >= FullWeight) return CopyPixels(out, b, count);
    // 16-bit lanes: 255 * 256 + 128 still fits.
    const uint16_t wb = static_cast<uint16_t>(weight), wa = static_cast<uint16_t>(256 - weight);
    const int bytes = count * 4;
    // Adding 128 before the shift rounds to nearest: a = 10, b = 200, weight 64 gives (1920 +
    // 12800 + 128) >> 8 = 58.
    for (int i = 0; i < bytes; ++i)
        out[i] = static_cast<uint8_t>(static_cast<uint16_t>(a[i] * wa + b[i] * wb + 128) >> 8);
}

void MixPixelsWeighted(uint8_t* out, const uint8_t* a, const uint8_t* b, int count,
                       const uint16_t* weights) {
    for (int x = 0; x < count; ++x) {
        // Weights must not exceed 256, or wa wraps round. The ends need no special case: at weight
        // 0, (a * 256 + 128) >> 8 is a again.
        const uint16_t wb = weights[x], wa = static_cast<uint16_t>(256 - wb);
        for (int c = 0; c < 4; ++c) {
            const int i = x * 4 + c;
            out[i] = static_cast<uint8_t>(static_cast<uint16_t>(a[i] * wa + b[i] * wb + 128) >> 8);
        }
    }
}

void MixPixelsWithColor(uint8_t* out, const uint8_t* a, uint32_t color, int count,
                        unsigned weight) {
    if (weight == 0) return CopyPixels(out, a, count);
    if (weight >= FullWeight) return FillPixels(out, color, count);
    // Against a run of the colour on the stack, so that the mix is the plain one.
    uint32_t run[256];
    for (uint32_t& pixel : run)
        pixel = color;
    // Blocks match the run's length, so 600 pixels go as 256, 256 and 88. x counts pixels, hence 4
    // * x for bytes.
    for (int x = 0; x < count; x += 256) {
        const int n = std::min(256, count - x);
        MixPixels(out + 4 * x, a + 4 * x, reinterpret_cast<const uint8_t*>(run), n, weight);
    }
}

uint32_t MixPixel(uint32_t a, uint32_t b, unsigned weight) {
    uint32_t out = 0;
    MixPixels(reinterpret_cast<uint8_t*>(&out), reinterpret_cast<const uint8_t*>(&a),
              reinterpret_cast<const uint8_t*>(&b), 1, weight);
    return out;
}

} // namespace ombrix::transitions
