#include "pixels/PixelRows.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ombrix::pixels {

// glibc copies rows of a few KiB with `rep movsb`, which AMD Zen processors run up to ten
// times slower when the destination lies 1 to 63 bytes above the source modulo 4 KiB (loads
// and stores falsely alias); two bitmaps allocated one after the other sit just so.
void CopyRow(TPixel* to, const TPixel* from, size_t n) {
    if (n == 0) return; // memmove wants real pointers even for no bytes
    const uintptr_t t = reinterpret_cast<uintptr_t>(to), f = reinterpret_cast<uintptr_t>(from);
    const size_t bytes = sizeof(TPixel) * n;
    const uintptr_t distance = (t - f) & 4095;
    if (distance == 0 || distance >= 64 || (t < f + bytes && f < t + bytes)) {
        std::memmove(to, from, bytes);
        return;
    }
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        TPixel block[16];
        std::memcpy(block, from + i, sizeof block);
        std::memcpy(to + i, block, sizeof block);
        asm volatile("" ::: "memory"); // keeps the loop from becoming a memmove call
    }
    for (; i < n; ++i)
        to[i] = from[i];
}

void OpaqueRow(TPixel* __restrict to, const TPixel* __restrict from, size_t n) {
    for (size_t i = 0; i < n; ++i)
        to[i] = from[i] | 0xFF000000u;
}

void StreamRow(TPixel* to, const TPixel* from, size_t n) {
#if defined(__SSE2__)
    size_t i = 0;
    for (; i < n && (reinterpret_cast<uintptr_t>(to + i) & 15); ++i)
        to[i] = from[i];
    for (; i + 8 <= n; i += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 4));
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + i), a);
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + i + 4), b);
    }
    for (; i < n; ++i)
        to[i] = from[i];
#else
    if (n) std::memcpy(to, from, sizeof(TPixel) * n);
#endif
}

void StreamFill(TPixel* to, TPixel pixel, int n) {
#if defined(__SSE2__)
    int i = 0;
    while (i < n && (reinterpret_cast<uintptr_t>(to + i) & 15))
        to[i++] = pixel;
    const __m128i v = _mm_set1_epi32(static_cast<int>(pixel));
    for (; i + 4 <= n; i += 4)
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + i), v);
    for (; i < n; ++i)
        to[i] = pixel;
#else
    std::fill_n(to, n, pixel);
#endif
}

void StreamDone() {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

void HalveRow(TPixel* to, const TPixel* from, int n) {
    int i = 0;
#if defined(__SSE2__)
    // Eight pixels from sixteen; the last one read is never used, so the last eight are left
    // to the plain loop, which stops inside the source.
    for (; i + 9 <= n; i += 8) {
        auto load = [&](int k) {
            return _mm_castsi128_ps(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 2 * i + k)));
        };
        const __m128 a = _mm_shuffle_ps(load(0), load(4), _MM_SHUFFLE(2, 0, 2, 0));
        const __m128 b = _mm_shuffle_ps(load(8), load(12), _MM_SHUFFLE(2, 0, 2, 0));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_castps_si128(a));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i + 4), _mm_castps_si128(b));
    }
#endif
    for (; i < n; ++i)
        to[i] = from[2 * i];
}

void StepRow(TPixel* to, const TPixel* from, int n, int step) {
    for (int i = 0; i < n; ++i)
        to[i] = from[static_cast<size_t>(step) * i];
}

void ReplicateRow(TPixel* to, const TPixel* from, int n, int factor, int phase) {
    int i = 0;
    if (phase) {
        i = std::min(n, factor - phase);
        std::fill_n(to, i, *from++);
    }
    if (factor != 2) {
        for (; i < n; i += factor)
            std::fill_n(to + i, std::min(factor, n - i), *from++);
        return;
    }
#if defined(__SSE2__)
    for (; i + 8 <= n; i += 8, from += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_unpacklo_epi32(v, v));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i + 4), _mm_unpackhi_epi32(v, v));
    }
#endif
    for (; i + 2 <= n; i += 2, ++from)
        to[i] = to[i + 1] = *from;
    if (i < n) to[i] = *from;
}

void GatherRow(TPixel* to, const TPixel* from, const int32_t* columns, int n) {
    for (int i = 0; i < n; ++i)
        to[i] = from[columns[i]];
}

} // namespace ombrix::pixels
