// Pictures with alpha: in every frame of every effect the picture is composited over the
// snapshot that Execute took, and the idle component over what its parent painted.

#include "OmbrixFixture.h"

#include "vcl/graphics/AlphaBlend.h"

namespace ombrix::testing {
namespace {

using vcl::TPixel;

// Clear, partly covering and opaque pixels side by side.
TPixel AlphaAt(int x, int y) {
    static constexpr TPixel Alphas[] = {0, 64, 160, 255};
    return Alphas[(x + 2 * y) % 4];
}

// Gives the loaded picture the alpha of AlphaAt; its colours stay as loaded.
void AddAlpha(vcl::TImage& image) {
    vcl::TBitmap& bitmap = *image.Picture().Bitmap();
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            bitmap.ScanLine(y)[x] = (bitmap.ScanLine(y)[x] & 0xFFFFFF) | AlphaAt(x, y) << 24;
    bitmap.SetHasAlpha(true);
}

class OmbrixAlpha : public OmbrixFixture, public ::testing::WithParamInterface<int> {
protected:
    static constexpr int BeforeWidth = 40, BeforeHeight = 20; // the picture shown before
    static constexpr int Width = 30, Height = 16;             // the picture with alpha

    // Shows the first picture over all the second can cover, then plays the effect with the
    // second; returns what the window showed after each tick.
    std::vector<std::vector<TPixel>> Play(TEffect effect, bool alpha) {
        Load(BeforeWidth, BeforeHeight);
        Start(TEffect::ViewExplode, 100);
        RunToEnd();
        Load(Width, Height, SecondPicture);
        if (alpha) AddAlpha(*Hidden("Image"));
        Start(effect, 25);
        std::vector<std::vector<TPixel>> frames;
        while (ombrix->Busy() && frames.size() < 20) {
            TickOnce();
            frames.push_back(ShownArea(Width, Height));
        }
        return frames;
    }
};

// Wherever the opaque picture shows one of its pixels, the picture with alpha shows that pixel
// composited over the snapshot (the first picture); everything else is the same.
TEST_P(OmbrixAlpha, EveryFrameCompositesThePictureOverTheSnapshot) {
    const auto effect = static_cast<TEffect>(GetParam());
    const auto opaque = Play(effect, false);
    const auto blended = Play(effect, true);
    ASSERT_EQ(opaque.size(), blended.size());
    int composited = 0;
    for (size_t t = 0; t < opaque.size(); ++t) {
        int misses = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                const TPixel shown = opaque[t][y * Width + x];
                TPixel want = shown;
                if ((shown & 0xFF) == SecondPicture) {
                    // The picture's own coordinates, which its pixels carry.
                    const int px = static_cast<int>(shown >> 16 & 0xFF);
                    const int py = static_cast<int>(shown >> 8 & 0xFF);
                    want = vcl::BlendPixel(PicturePixel(x, y, FirstPicture), shown | AlphaAt(px, py)
                                                                                         << 24);
                    ++composited;
                }
                if (blended[t][y * Width + x] != want && ++misses <= 3)
                    ADD_FAILURE() << "tick " << t + 1 << ", pixel (" << x << ", " << y << ") is "
                                  << std::hex << blended[t][y * Width + x] << ", expected " << want;
            }
        EXPECT_EQ(misses, 0) << "tick " << t + 1;
    }
    EXPECT_GT(composited, 0) << "the picture never showed";
}

INSTANTIATE_TEST_SUITE_P(AllEffects, OmbrixAlpha, ::testing::Range(0, EffectCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(EffectName(static_cast<TEffect>(info.param)));
                         });

TEST_F(OmbrixFixture, TheIdlePictureWithAlphaIsCompositedOverTheParent) {
    Load(40, 20);
    Start(TEffect::ViewExplode, 100);
    RunToEnd();
    Load(30, 16, SecondPicture);
    AddAlpha(*Hidden("Image"));
    Start(TEffect::WipeUpRoll, 50);
    RunToEnd();
    Repaint();
    ExpectShown(
        30, 16,
        [](int x, int y) {
            return vcl::BlendPixel(BackgroundPixel(),
                                   PicturePixel(x, y, SecondPicture) | AlphaAt(x, y) << 24);
        },
        "idle: over the panel, no longer over the first picture");
}

} // namespace
} // namespace ombrix::testing
