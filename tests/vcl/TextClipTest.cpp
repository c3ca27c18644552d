// Text drawn partly or wholly outside its clip, accelerator underlines included, changes no
// pixel outside the clip.

#include "vcl/graphics/FontEngine.h"
#include "vcl/graphics/TextLayout.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vcl;

namespace {

TEST(TextClip, AcceleratorUnderlinesBesideTheClipDrawNothing) {
    static TFontEngine engine;
    const TFontFace& face = engine.Face({"Arial", -13});
    constexpr int width = 240, height = 30;
    constexpr TPixel white = 0xFFFFFF;
    const TRect clip(80, 0, 140, height);
    // Boxes whose underlined letter lies left of the clip, right of it, and across its edges.
    for (int left : {-60, 0, 40, 70, 130, 150, 200}) {
        SCOPED_TRACE(left);
        std::vector<TPixel> pixels(width * height, white);
        const TPixelView view{pixels.data(), width, height, width};
        DrawTextBlock(face, view, clip, TRect(left, 2, left + 200, height), "x&More &info",
                      DT_SINGLELINE, 0x000000);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (!clip.Contains(x, y)) {
                    ASSERT_EQ(pixels[y * width + x], white) << x << "," << y;
                }
    }
}

} // namespace
