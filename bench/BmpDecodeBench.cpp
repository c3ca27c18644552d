// Decoding a 4096 x 3072 BMP held in memory, at 24 bits and at 8 bits with a palette: our
// reader against stb_image asked for 4 bytes a pixel (the size of our output). The Versus
// benchmarks decode with both in turn and report the ratio as the counter stb/ombrix (above 1:
// ours is faster).

#include "vcl/graphics/BmpReader.h"
#include "vcl/graphics/BmpWriter.h"

#include <benchmark/benchmark.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#include <stb/stb_image.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Builds one synthetic BMP per depth on first use, keeps it until the program ends and hands the
// same bytes to both decoders. The benchmark argument, 24 or 8, picks the file through FileFor,
// and SetRates turns the iteration count into throughput once the loop is over. The file builders
// and DecodeStb's size check share these dimensions.
constexpr int kWidth = 4096, kHeight = 3072;

// The unsigned product wraps modulo 2^32 and the shift leaves 24 bits, so a pixel's top byte is
// zero. For (1, 0), v is 7 and the result 0x538453.
uint32_t Pattern(int x, int y) {
    const uint32_t v = static_cast<uint32_t>(x * 7 + y * 13) ^ static_cast<uint32_t>((x * y) >> 5);
    return (v * 0x9E3779B1u) >> 8;
}

const std::vector<uint8_t>& File24() {
    static const std::vector<uint8_t> file = [] {
        std::vector<vcl::TPixel> pixels(static_cast<size_t>(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                pixels[static_cast<size_t>(y) * kWidth + x] = Pattern(x, y);
        return vcl::EncodeBmp(vcl::TPixelView{pixels.data(), kWidth, kHeight, kWidth});
    }();
    return file;
}

// Writes the low bytes of v least significant first, as BMP fields need: 1078 in 4 bytes becomes
// 36 04 00 00 in hex.
void Put(std::vector<uint8_t>& b, uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k)
        b.push_back((v >> (8 * k)) & 0xFF);
}

const std::vector<uint8_t>& File8() {
    static const std::vector<uint8_t> file = [] {
        std::vector<uint8_t> b = {'B', 'M'};
        const uint32_t offset = 14 + 40 + 256 * 4, size = offset + kWidth * kHeight;
        Put(b, size, 4);
        Put(b, 0, 4);
        Put(b, offset, 4);
        for (uint32_t v : {40u, uint32_t(kWidth), uint32_t(kHeight)})
            Put(b, v, 4);
        Put(b, 1, 2);
        Put(b, 8, 2);
        for (uint32_t v : {0u, uint32_t(kWidth * kHeight), 3780u, 3780u, 256u, 0u})
            Put(b, v, 4);
        // The mask keeps the fourth byte of each entry zero: i = 5 gives 0x13B91C3, stored as
        // 0x3B91C3.
        for (uint32_t i = 0; i < 256; ++i)
            Put(b, (i * 0x3F1D27u) & 0xFFFFFF, 4);
        // BMP rows are padded to a multiple of four bytes; 4096 already is one, so no padding is
        // written. A width such as 4095 would need it.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                b.push_back(Pattern(x, y) & 0xFF);
        return b;
    }();
    return file;
}

const std::vector<uint8_t>& FileFor(int bits) {
    return bits == 24 ? File24() : File8();
}

void DecodeOmbrix(const std::vector<uint8_t>& file) {
    // The image is a local, so its destruction is timed too, as stbi_image_free is for stb.
    vcl::TDecodedImage image = vcl::DecodeBmp(file.data(), file.size());
    benchmark::DoNotOptimize(image.Pixels.data());
}

void DecodeStb(const std::vector<uint8_t>& file) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &w, &h, &channels, 4);
    // A failed decode could return early and pass for a fast one, so the run stops instead.
    if (!pixels || w != kWidth || h != kHeight) std::abort();
    benchmark::DoNotOptimize(pixels);
    stbi_image_free(pixels);
}

void SetRates(benchmark::State& state) {
    // Counts the file's bytes, not the decoded output's, so this rate compares decoders at one
    // depth; Mpix/s also compares the two depths.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(FileFor(static_cast<int>(state.range(0))).size()));
    state.counters["Mpix/s"] = benchmark::Counter(kWidth * double(kHeight) / 1e6,
                                                  benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BmpDecodeOmbrix(benchmark::State& state) {
    // Fetched before the loop so that building the file on first use isn't timed.
    const auto& file = FileFor(static_cast<int>(state.range(0)));
    for (auto _ : state)
        DecodeOmbrix(file);
    SetRates(state);
}

void BM_BmpDecodeStb(benchmark::State& state) {
    const auto& file = FileFor(static_cast<int>(state.range(0)));
    for (auto _ : state)
        DecodeStb(file);
    SetRates(state);
}

// Both decoders in turn, timed apiece, so the ratio comes from one run on the same machine
// state.
void BM_BmpDecodeVersus(benchmark::State& state) {
    const auto& file = FileFor(static_cast<int>(state.range(0)));
    using Clock = std::chrono::steady_clock;
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        DecodeOmbrix(file);
        const auto t1 = Clock::now();
        DecodeStb(file);
        const auto t2 = Clock::now();
        ours += std::chrono::duration<double, std::milli>(t1 - t0).count();
        theirs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ombrix_ms"] = ours / n;
    state.counters["stb_ms"] = theirs / n;
    // Both sums cover the same iterations, so no division by n is needed: 30 ms against 20 ms
    // gives 1.5.
    state.counters["stb/ombrix"] = theirs / ours;
}

} // namespace

BENCHMARK(BM_BmpDecodeOmbrix)->Arg(24)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BmpDecodeStb)->Arg(24)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BmpDecodeVersus)->Arg(24)->Arg(8)->Unit(benchmark::kMillisecond);
