#include "pixels/MixRows.h"

#include "pixels/PixelRows.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ombrix::pixels {

namespace {

// One byte mixed: a (256 - wb) + b wb, rounded, over 256; 255 * 256 + 128 fits 16 bits.
uint8_t MixByte(uint8_t a, uint8_t b, uint16_t wb) {
    return static_cast<uint8_t>(static_cast<uint16_t>(a * (256 - wb) + b * wb + 128) >> 8);
}

#if defined(__SSE2__)
// Four pixels mixed by weights in 16-bit lanes, those of the first two pixels in wlo and of
// the last two in whi, the same arithmetic as MixByte.
inline __m128i MixFour(__m128i a, __m128i b, __m128i wlo, __m128i whi) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(256),
                  half = _mm_set1_epi16(128);
    auto mix = [&](__m128i x, __m128i y, __m128i w) {
        const __m128i sum =
            _mm_add_epi16(_mm_mullo_epi16(x, _mm_sub_epi16(full, w)), _mm_mullo_epi16(y, w));
        return _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
    };
    const __m128i lo = mix(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), wlo);
    const __m128i hi = mix(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), whi);
    return _mm_packus_epi16(lo, hi);
}
#endif

} // namespace

unsigned MixWeight(double share) {
    if (!(share > 0)) return 0;
    if (share >= 1) return FullWeight;
    return static_cast<unsigned>(std::lround(share * FullWeight));
}

void MixRow(TPixel* out, const TPixel* a, const TPixel* b, int n, unsigned weight) {
    if (n <= 0) return;
    if (weight == 0) return CopyRow(out, a, static_cast<size_t>(n));
    if (weight >= FullWeight) return CopyRow(out, b, static_cast<size_t>(n));
    const auto wb = static_cast<uint16_t>(weight);
    int p = 0;
#if defined(__SSE2__)
    const __m128i w = _mm_set1_epi16(static_cast<short>(wb));
    for (; p + 4 <= n; p += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + p),
                         MixFour(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + p)),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + p)), w, w));
#endif
    const auto* x = reinterpret_cast<const uint8_t*>(a);
    const auto* y = reinterpret_cast<const uint8_t*>(b);
    auto* o = reinterpret_cast<uint8_t*>(out);
    for (int i = 4 * p; i < n * 4; ++i)
        o[i] = MixByte(x[i], y[i], wb);
}

void MixRowWeighted(TPixel* out, const TPixel* a, const TPixel* b, int n, const uint16_t* weights) {
    int p = 0;
#if defined(__SSE2__)
    for (; p + 4 <= n; p += 4) {
        // w0 w0 w1 w1 w2 w2 w3 w3, then each pixel's weight in its four lanes.
        const __m128i w = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(weights + p));
        const __m128i pairs = _mm_unpacklo_epi16(w, w);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + p),
                         MixFour(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + p)),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + p)),
                                 _mm_unpacklo_epi32(pairs, pairs),
                                 _mm_unpackhi_epi32(pairs, pairs)));
    }
#endif
    const auto* x = reinterpret_cast<const uint8_t*>(a);
    const auto* y = reinterpret_cast<const uint8_t*>(b);
    auto* o = reinterpret_cast<uint8_t*>(out);
    for (; p < n; ++p)
        for (int c = 0; c < 4; ++c)
            o[p * 4 + c] = MixByte(x[p * 4 + c], y[p * 4 + c], weights[p]);
}

void MixRowWithColor(TPixel* out, const TPixel* a, TPixel color, int n, unsigned weight) {
    if (weight >= FullWeight) return FillRow(out, color, n);
    // Against a run of the colour on the stack, so that the mix is the plain one.
    TPixel run[256];
    std::fill(std::begin(run), std::end(run), color);
    for (int x = 0; x < n; x += 256)
        MixRow(out + x, a + x, run, std::min(256, n - x), weight);
}

void FillRow(TPixel* out, TPixel pixel, int n) {
    for (int i = 0; i < n; ++i)
        out[i] = pixel;
}

TPixel MixPixel(TPixel a, TPixel b, unsigned weight) {
    TPixel out = 0;
    MixRow(&out, &a, &b, 1, weight);
    return out;
}

} // namespace ombrix::pixels
