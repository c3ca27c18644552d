// engine-frames: a second of WipeLeftRoll between two pictures of its own, eased, at 30 frames
// a second, each frame into the same buffer; prints how much of each frame changed.
#include <transitions/Transitions.h>

#include <cstdint>
#include <cstdio>
#include <vector>

using namespace ombrix::transitions;

int main() {
    const int w = 640, h = 360;
    std::vector<std::uint32_t> a(w * h, 0xFF2040A0), b(w * h, 0xFFE0C010), out(w * h);
    auto view = [&](std::vector<std::uint32_t>& p) {
        return TPixelView{reinterpret_cast<std::uint8_t*>(p.data()), w, h, w * 4};
    };
    TTransition wipe(TEffect::WipeLeftRoll, w, h);       // from a to b
    TPlayer player(1000, TEasing::Parse("ease-in-out")); // a second, on your clock
    for (int i = 0; i < player.FrameCount(30); ++i) {
        long long changed = 0;
        for (const TRect& r : wipe.Render(player.FrameProgress(i, 30), view(a), view(b), view(out),
                                          i ? TBuffer::Kept : TBuffer::Fresh)
                                  .Rects())
            changed += r.Area(); // what a texture would take from out
        std::printf("frame %2d: %6lld pixels changed\n", i, changed);
    }
    return out == b ? 0 : 1; // the last frame is b
}
