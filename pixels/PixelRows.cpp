#include "pixels/PixelRows.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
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

namespace {

#if defined(__x86_64__) && defined(__GNUC__)
// The lanes of a step (four or eight) taken from the sixteen source pixels from the step's
// first column on, loaded in two, by two lane permutes; the step's columns are its first plus
// 0 to 15, as the caller has checked.
__attribute__((target("avx2"))) inline __m256i PickSixteen(const TPixel* from, int base,
                                                           __m256i lanes) {
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + base));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + base + 8));
    const __m256i fromLow = _mm256_permutevar8x32_epi32(low, lanes);
    const __m256i fromHigh =
        _mm256_permutevar8x32_epi32(high, _mm256_sub_epi32(lanes, _mm256_set1_epi32(8)));
    return _mm256_blendv_epi8(fromLow, fromHigh, _mm256_cmpgt_epi32(lanes, _mm256_set1_epi32(7)));
}

// Steps of eight pixels whose columns lie within sixteen source pixels (a nearest mapping that
// enlarges, or shrinks by less than two), else of four (by less than four); a step whose
// columns lie elsewhere, or whose sixteen would reach past the row, goes pixel by pixel.
// Returns the pixels done.
__attribute__((target("avx2"))) int GatherRowAvx2(TPixel* to, const TPixel* from,
                                                  const int32_t* columns, int n, int sourceWidth) {
    const __m256i fifteen = _mm256_set1_epi32(15);
    int i = 0;
    while (i + 8 <= n) {
        const int base = columns[i];
        const __m256i lanes =
            _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + i)),
                             _mm256_set1_epi32(base));
        // Which lanes lie within base .. base + 15 (as unsigned, so that one below base fails).
        const int inside = _mm256_movemask_ps(
            _mm256_castsi256_ps(_mm256_cmpeq_epi32(_mm256_max_epu32(lanes, fifteen), fifteen)));
        const bool readable = base >= 0 && base + 16 <= sourceWidth;
        if (readable && inside == 0xFF) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i), PickSixteen(from, base, lanes));
            i += 8;
        } else if (readable && (inside & 0xF) == 0xF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i),
                             _mm256_castsi256_si128(PickSixteen(from, base, lanes)));
            i += 4;
        } else {
            for (const int end = i + 4; i < end; ++i)
                to[i] = from[columns[i]];
        }
    }
    return i;
}

// A nearest mapping's columns without a check per step: eight at once from sixteen source
// pixels, or where it shrinks more, two fours from sixteen each. Stops where sixteen pixels
// from a step's first column would reach past the row. Returns the pixels done.
__attribute__((target("avx2"))) int GatherNearestAvx2(TPixel* to, const TPixel* from,
                                                      const int32_t* columns, int n,
                                                      int sourceWidth, bool eight) {
    int i = 0;
    if (eight) {
        for (; i + 8 <= n && columns[i] + 16 <= sourceWidth; i += 8) {
            const int base = columns[i];
            const __m256i lanes =
                _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + i)),
                                 _mm256_set1_epi32(base));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i), PickSixteen(from, base, lanes));
        }
        return i;
    }
    for (; i + 8 <= n && columns[i + 4] + 16 <= sourceWidth; i += 8) {
        const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + i));
        const int low = columns[i], high = columns[i + 4];
        const __m256i a = PickSixteen(from, low, _mm256_sub_epi32(at, _mm256_set1_epi32(low)));
        const __m256i b = PickSixteen(from, high, _mm256_sub_epi32(at, _mm256_set1_epi32(high)));
        // a's lanes 0 to 3 and b's lanes 4 to 7.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i), _mm256_blend_epi32(a, b, 0xF0));
    }
    return i;
}

#endif

} // namespace

void GatherNearestRow(TPixel* to, const TPixel* from, const int32_t* columns, int n,
                      int sourceWidth, const TNearestAxis& axis) {
    // Columns k steps apart differ by at most ceil(k Sn / Dn): eight steps lie within sixteen
    // pixels while 7 Sn <= 15 Dn, four while Sn <= 5 Dn.
    int i = 0;
#if defined(__x86_64__) && defined(__GNUC__)
    const bool eight = 7 * axis.Sn <= 15 * axis.Dn;
    if ((eight || axis.Sn <= 5 * axis.Dn) && n >= 8 && sourceWidth >= 16 &&
        __builtin_cpu_supports("avx2"))
        i = GatherNearestAvx2(to, from, columns, n, sourceWidth, eight);
#else
    (void)axis;
#endif
    GatherRow(to + i, from, columns + i, n - i, sourceWidth);
}

void GatherRow(TPixel* to, const TPixel* from, const int32_t* columns, int n, int sourceWidth) {
    int i = 0;
#if defined(__x86_64__) && defined(__GNUC__)
    if (n >= 8 && sourceWidth >= 16 && __builtin_cpu_supports("avx2"))
        i = GatherRowAvx2(to, from, columns, n, sourceWidth);
#endif
    for (; i < n; ++i)
        to[i] = from[columns[i]];
}

} // namespace ombrix::pixels
