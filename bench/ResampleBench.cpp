// The smooth resampler (ResamplePixels) against pixman on the same pictures, in one run: a
// 4000 x 3000 photo shrunk to 240 x 180 (area averaging; pixman's separable box convolution)
// and a 240 x 180 picture grown by 1.5 (bilinear; pixman's bilinear filter). Compare the
// times of each pair.

#include "vcl/graphics/PixelResampling.h"
#include "vcl/graphics/PixelView.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <vector>

using namespace vcl;

namespace {

// Picture sizes in pixels, source then target, shared by both benchmarks so that each pair does
// the same work.
struct TSizes {
    int FromW, FromH, ToW, ToH;
};

// Argument 0 is the shrink, 4000 / 240 = 16.67 source pixels per target pixel on each axis; any
// other argument is the enlargement, 240 / 360 = 0.67.
TSizes SizesOf(const benchmark::State& state) {
    return state.range(0) == 0 ? TSizes{4000, 3000, 240, 180} : TSizes{240, 180, 360, 270};
}

// Opaque pixels, row after row without padding; each channel wraps at 256, so (40, 10) gives red
// 280 & 255 = 24, green 30, blue 50.
std::vector<TPixel> Picture(int w, int h) {
    std::vector<TPixel> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<size_t>(y) * w + x] = static_cast<TPixel>(
                0xFF000000u | (x * 7 & 0xFF) << 16 | (y * 3 & 0xFF) << 8 | ((x + y) & 0xFF));
    return pixels;
}

void BM_ResamplePixels(benchmark::State& state) {
    const TSizes s = SizesOf(state);
    std::vector<TPixel> from = Picture(s.FromW, s.FromH), to(static_cast<size_t>(s.ToW) * s.ToH);
    // The view's last value is the row length in pixels, whereas pixman below takes it in bytes,
    // hence its * 4.
    const TPixelView source{from.data(), s.FromW, s.FromH, s.FromW};
    const TPixelView target{to.data(), s.ToW, s.ToH, s.ToW};
    for (auto _ : state) {
        ResamplePixels(source, target, false);
        benchmark::DoNotOptimize(to.data());
    }
}
BENCHMARK(BM_ResamplePixels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PixmanResample(benchmark::State& state) {
    const TSizes s = SizesOf(state);
    std::vector<TPixel> from = Picture(s.FromW, s.FromH), to(static_cast<size_t>(s.ToW) * s.ToH);
    pixman_image_t* source =
        pixman_image_create_bits(PIXMAN_x8r8g8b8, s.FromW, s.FromH, from.data(), s.FromW * 4);
    pixman_image_t* target =
        pixman_image_create_bits(PIXMAN_x8r8g8b8, s.ToW, s.ToH, to.data(), s.ToW * 4);
    const double sx = static_cast<double>(s.FromW) / s.ToW,
                 sy = static_cast<double>(s.FromH) / s.ToH;
    pixman_transform_t transform;
    // Pixman maps target positions back to the source, so the scale is source over target, above 1
    // when shrinking.
    pixman_transform_init_scale(&transform, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy));
    pixman_image_set_transform(source, &transform);
    int count = 0;
    pixman_fixed_t* params = nullptr;
    if (sx > 1) {
        // Impulse reconstruction with a box as wide as the scale averages the source pixels under
        // each target pixel; count receives the length of params.
        params = pixman_filter_create_separable_convolution(
            &count, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy), PIXMAN_KERNEL_IMPULSE,
            PIXMAN_KERNEL_IMPULSE, PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, 1, 1);
        pixman_image_set_filter(source, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, params, count);
    } else {
        pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    }
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, target, 0, 0, 0, 0, 0, 0, s.ToW,
                                 s.ToH);
        benchmark::DoNotOptimize(to.data());
    }
    // The image keeps its own copy of the parameters; when enlarging, params is still null and
    // free does nothing.
    free(params);
    // Releases only the image objects, as the pixels belong to the vectors.
    pixman_image_unref(source);
    pixman_image_unref(target);
}
BENCHMARK(BM_PixmanResample)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
