/*
 * Runs a caller's callbacks as effects rendered straight into a target at a given progress, with
 * no transition object in between. The three callbacks draw the same shape, one answering per
 * pixel, one filling a mask and one writing rows, so a single set of expected pixels serves them
 * all. Each gets a counter through its user pointer, which shows how often it was asked and that
 * the ends do not ask at all. A second test feeds in shares out of range and a middling mask to
 * pin down clamping and rounding.
 */
#include "transitions/CustomEffect.h"
#include "MixPictures.h"

#include <gtest/gtest.h>

namespace {

using namespace ombrix::transitions;
using ombrix::testing::TMixPictures;

// What the callbacks saw: how often they were asked, and the user pointer each time.
struct TCalls {
    int Count = 0;
    bool UserSeen = true;
};

// "to" on the left of a line that moves right with the progress.
double LeftOfLine(void* user, int x, int, double progress) {
    auto* calls = static_cast<TCalls*>(user);
    ++calls->Count;
    return x < progress * 10 ? 1.0 : 0.0;
}

// Rows are found by stride, not width, as the two may differ.
void LeftOfLineMask(void* user, double progress, uint8_t* mask, int width, int height, int stride) {
    auto* calls = static_cast<TCalls*>(user);
    ++calls->Count;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            mask[y * stride + x] = x < progress * 10 ? 255 : 0;
}

void LeftOfLineRows(void* user, double progress, int, const uint8_t* from, const uint8_t* to,
                    uint8_t* out, int width) {
    auto* calls = static_cast<TCalls*>(user);
    ++calls->Count;
    for (int x = 0; x < width; ++x)
        for (int c = 0; c < 4; ++c)
            out[4 * x + c] = x < progress * 10 ? to[4 * x + c] : from[4 * x + c];
}

TEST(CustomEffect, EachFormDrawsTheCallersShape) {
    struct TCase {
        const char* Form;
        TCustomEffect Effect;
        TCalls* Calls;
        // The mix is asked for each pixel (10 * 4 = 40), the mask once for the whole area, the
        // rows once a row (4).
        int CallsPerFrame; // of a 10 x 4 area
    };
    // One counter per form, so calls cannot be mixed up between cases; the effects below hold
    // their addresses.
    TCalls mix, mask, rows;
    TCase cases[] = {
        {"mix", TCustomEffect::Mix(LeftOfLine, &mix), &mix, 40},
        {"mask", TCustomEffect::Mask(LeftOfLineMask, &mask), &mask, 1},
        {"rows", TCustomEffect::Rows(LeftOfLineRows, &rows), &rows, 4},
    };
    for (TCase& c : cases) {
        SCOPED_TRACE(c.Form);
        // New pictures for each case, so that pixels drawn by the previous form cannot pass for
        // this one's.
        TMixPictures pictures(10, 4);
        c.Effect.Render(pictures.Target(), 0.35);
        EXPECT_EQ(c.Calls->Count, c.CallsPerFrame);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 10; ++x)
                EXPECT_EQ(pictures.At(x, y), x < 3.5 ? pictures.ToAt(x, y) : pictures.FromAt(x, y))
                    << x << "," << y;
        EXPECT_TRUE(pictures.PaddingKept());
        // The ends are the pictures, without asking the caller.
        c.Calls->Count = 0;
        // The callbacks would give the same pixels at 0 and 1, so the pixels alone prove nothing
        // about who drew them; the count of 0 below does.
        c.Effect.Render(pictures.Target(), 0);
        EXPECT_EQ(pictures.At(0, 0), pictures.FromAt(0, 0));
        c.Effect.Render(pictures.Target(), 1);
        EXPECT_EQ(pictures.At(9, 3), pictures.ToAt(9, 3));
        EXPECT_EQ(c.Calls->Count, 0);
    }
}

// A mix outside 0..1 (or NaN) is held to it; a mask of 128 is half way.
TEST(CustomEffect, SharesAreClampedAndMasksScaled) {
    TMixPictures pictures(3, 1);
    // Picks the share by column, so the picture must be no wider than three pixels. NaN has to end
    // up like 0, showing the from picture.
    auto wild = [](void*, int x, int, double) {
        const double shares[] = {-3.0, 7.0, std::numeric_limits<double>::quiet_NaN()};
        return shares[x];
    };
    TCustomEffect mix = TCustomEffect::Mix(wild, nullptr);
    mix.Render(pictures.Target(), 0.5);
    EXPECT_EQ(pictures.At(0, 0), pictures.FromAt(0, 0));
    EXPECT_EQ(pictures.At(1, 0), pictures.ToAt(1, 0));
    EXPECT_EQ(pictures.At(2, 0), pictures.FromAt(2, 0));
    // Fills the first row only and ignores the stride, which is enough for a picture one row high.
    auto half = [](void*, double, uint8_t* mask, int width, int, int) {
        for (int x = 0; x < width; ++x)
            mask[x] = 128;
    };
    TCustomEffect masked = TCustomEffect::Mask(half, nullptr);
    masked.Render(pictures.Target(), 0.5);
    // One byte of the pixel is enough to check the weights. A mask of 128 weighs to by 129 and
    // from by 127 out of 256, with 128 added to round: tags 0 and 200 would give (200 * 129 + 128)
    // / 256 = 101, where an exact half gives 100.
    const int tag = (pictures.At(1, 0) >> 16) & 0xFF;
    EXPECT_EQ(tag, (ombrix::testing::FromTag * 127 + ombrix::testing::ToTag * 129 + 128) / 256);
}

} // namespace
