// transition-frames EFFECT FROM.bmp TO.bmp FRAMES OUTPUT: renders FRAMES frames of one of the
// engine's effects (rate 5) between two pictures of one size, progress 0 to 1 evenly, each
// into the buffer that holds the frame before (only what changed is written), and writes them
// as raw BGRA, frame after frame, to OUTPUT ("-" for standard output). The engine's side of
// bench/measure/transitions-vs-xfade.sh.

#include "transitions/Transitions.h"
#include "vcl/graphics/Bitmap.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace tr = ombrix::transitions;

namespace {

tr::TConstPixelView ViewOf(vcl::TBitmap& bitmap) {
    const vcl::TPixelView v = bitmap.View();
    return tr::TConstPixelView(reinterpret_cast<const uint8_t*>(v.Pixels), v.Width, v.Height,
                               v.Stride * 4);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: transition-frames EFFECT FROM.bmp TO.bmp FRAMES OUTPUT\n");
        return 2;
    }
    const auto effect = tr::EffectFromName(argv[1]);
    const int frames = std::atoi(argv[4]);
    if (!effect || frames < 2 || frames > 1000000) {
        std::fprintf(stderr, "transition-frames: an effect's name and 2 or more frames\n");
        return 2;
    }
    try {
        vcl::TBitmap from, to;
        from.LoadFromFile(argv[2]);
        to.LoadFromFile(argv[3]);
        const int w = from.Width(), h = from.Height();
        if (to.Width() != w || to.Height() != h) {
            std::fprintf(stderr, "transition-frames: the pictures differ in size\n");
            return 2;
        }
        std::vector<uint32_t> out(static_cast<size_t>(w) * h);
        const tr::TPixelView target{reinterpret_cast<uint8_t*>(out.data()), w, h, w * 4};
        FILE* file = std::strcmp(argv[5], "-") == 0 ? stdout : std::fopen(argv[5], "wb");
        if (!file) {
            std::perror(argv[5]);
            return 1;
        }
        tr::TTransition transition(*effect, w, h);
        for (int k = 0; k < frames; ++k) {
            transition.Render(static_cast<double>(k) / (frames - 1), ViewOf(from), ViewOf(to),
                              target, k == 0 ? tr::TBuffer::Fresh : tr::TBuffer::Kept);
            if (std::fwrite(out.data(), 4, out.size(), file) != out.size()) {
                std::perror(argv[5]);
                return 1;
            }
        }
        return std::fclose(file) == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "transition-frames: %s\n", e.what());
        return 1;
    }
}
