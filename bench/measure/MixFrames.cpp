// mix-frames EFFECT FROM.bmp TO.bmp FRAMES OUTPUT: renders FRAMES frames of an effect between
// two pictures of one size through the engine, progress 0 to 1 evenly, each into the buffer
// that holds the frame before, and writes them as raw BGRA to OUTPUT ("-" for standard
// output). The counterpart of ffmpeg's xfade in mix-vs-xfade.sh.

#include "transitions/Transitions.h"
#include "vcl/graphics/Bitmap.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace tx = ombrix::transitions;

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: mix-frames EFFECT FROM.bmp TO.bmp FRAMES OUTPUT\n");
        return 2;
    }
    const auto effect = tx::EffectFromName(argv[1]);
    const int frames = std::atoi(argv[4]);
    if (!effect || frames < 2) {
        std::fprintf(stderr, "mix-frames: unknown effect or fewer than 2 frames\n");
        return 2;
    }
    vcl::TBitmap from, to;
    from.LoadFromFile(argv[2]);
    to.LoadFromFile(argv[3]);
    const int w = from.Width(), h = from.Height();
    if (to.Width() != w || to.Height() != h) {
        std::fprintf(stderr, "mix-frames: the pictures differ in size\n");
        return 2;
    }
    std::vector<uint32_t> a(size_t(w) * h), b(a.size()), out(a.size());
    for (int y = 0; y < h; ++y) {
        std::memcpy(&a[size_t(y) * w], from.ScanLine(y), size_t(w) * 4);
        std::memcpy(&b[size_t(y) * w], to.ScanLine(y), size_t(w) * 4);
    }
    FILE* file = std::strcmp(argv[5], "-") == 0 ? stdout : std::fopen(argv[5], "wb");
    if (!file) return 1;
    auto view = [&](const std::vector<uint32_t>& p) {
        return tx::TConstPixelView(reinterpret_cast<const uint8_t*>(p.data()), w, h, w * 4);
    };
    tx::TTransition transition(*effect, w, h);
    const tx::TPixelView target{reinterpret_cast<uint8_t*>(out.data()), w, h, w * 4};
    for (int k = 0; k < frames; ++k) {
        transition.Render(double(k) / (frames - 1), view(a), view(b), target,
                          k ? tx::TBuffer::Kept : tx::TBuffer::Fresh);
        if (std::fwrite(out.data(), 4, out.size(), file) != out.size()) return 1;
    }
    return file == stdout ? 0 : std::fclose(file);
}
