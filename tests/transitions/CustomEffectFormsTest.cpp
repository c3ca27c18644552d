// A caller's own transition as a plain function and a user pointer: a share per pixel, a mask
// a frame or a row writer, through a transition like any effect.

#include "TestPicture.h"

#include <cmath>
#include <limits>

namespace ombrix::transitions::testing {
namespace {

// What the callbacks saw: how often they were asked, and whether with their user pointer.
struct TCalls {
    int Count = 0;
    double Progress = -1;
};

// to on the left of a line that moves right with the progress: 3.5 columns at 0.35.
double LeftOfLine(void* user, int x, int, double progress) {
    auto* calls = static_cast<TCalls*>(user);
    ++calls->Count, calls->Progress = progress;
    return x < progress * 10 ? 1.0 : 0.0;
}

void LeftOfLineMask(void* user, double progress, uint8_t* mask, int width, int height, int stride) {
    auto* calls = static_cast<TCalls*>(user);
    ++calls->Count, calls->Progress = progress;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            mask[y * stride + x] = x < progress * 10 ? 255 : 0;
}

void LeftOfLineRows(void* user, double progress, int x, int, int count, const uint8_t* from,
                    const uint8_t* to, uint8_t* out) {
    auto* calls = static_cast<TCalls*>(user);
    ++calls->Count, calls->Progress = progress;
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < 4; ++c)
            out[4 * i + c] = x + i < progress * 10 ? to[4 * i + c] : from[4 * i + c];
}

TEST(CustomEffectForms, EachFormDrawsTheCallersShape) {
    struct TCase {
        const char* Form;
        TCustomEffect Effect;
        TCalls* Calls;
        int CallsPerFrame; // of a 10 x 4 area
    };
    TCalls mix, mask, rows;
    TCase cases[] = {
        {"mix", TCustomEffect::Mix(LeftOfLine, &mix), &mix, 40},
        {"mask", TCustomEffect::Mask(LeftOfLineMask, &mask), &mask, 1},
        {"rows", TCustomEffect::Rows(LeftOfLineRows, &rows), &rows, 4},
    };
    const TTestPicture from = TTestPicture::Numbered(10, 4, FromSeed);
    const TTestPicture to = TTestPicture::Numbered(10, 4, ToSeed);
    for (TCase& c : cases) {
        SCOPED_TRACE(c.Form);
        TTransition t(c.Effect, 10, 4);
        EXPECT_EQ(t.Effect().Name(), "Custom");
        TTestPicture out(10, 4);
        t.Render(0.35, from.View(), to.View(), out.View());
        EXPECT_EQ(c.Calls->Count, c.CallsPerFrame);
        EXPECT_EQ(c.Calls->Progress, 0.35);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 10; ++x)
                EXPECT_EQ(out.At(x, y), x < 3.5 ? to.At(x, y) : from.At(x, y)) << x << "," << y;
        EXPECT_TRUE(out.GuardsIntact());
        // The same progress again into a kept buffer asks nothing; the ends ask nothing.
        c.Calls->Count = 0;
        t.Render(0.35, from.View(), to.View(), out.View(), TBuffer::Kept);
        t.Render(0, from.View(), to.View(), out.View(), TBuffer::Kept);
        EXPECT_EQ(out.Difference(from), "");
        t.Render(1, from.View(), to.View(), out.View(), TBuffer::Kept);
        EXPECT_EQ(out.Difference(to), "");
        EXPECT_EQ(c.Calls->Count, 0);
    }
}

// A share outside 0..1 (or NaN) is held to it; a mask of 128 is just past half way; the name
// is the caller's.
TEST(CustomEffectForms, SharesAreClampedAndMasksScaled) {
    const TTestPicture from = TTestPicture::Numbered(3, 1, FromSeed);
    const TTestPicture to = TTestPicture::Numbered(3, 1, ToSeed);
    TTestPicture out(3, 1);
    auto wild = [](void*, int x, int, double) {
        const double shares[] = {-3.0, 7.0, std::numeric_limits<double>::quiet_NaN()};
        return shares[x];
    };
    TCustomEffect mix = TCustomEffect::Mix(wild, nullptr);
    mix.SetName("Wild");
    TTransition t(mix, 3, 1);
    EXPECT_EQ(t.Effect().Name(), "Wild");
    t.Render(0.5, from.View(), to.View(), out.View());
    EXPECT_EQ(out.At(0, 0), from.At(0, 0));
    EXPECT_EQ(out.At(1, 0), to.At(1, 0));
    EXPECT_EQ(out.At(2, 0), from.At(2, 0));
    auto half = [](void*, double, uint8_t* mask, int width, int, int) {
        for (int x = 0; x < width; ++x)
            mask[x] = 128;
    };
    TCustomEffect masked = TCustomEffect::Mask(half, nullptr);
    TTransition(masked, 3, 1).Render(0.5, from.View(), to.View(), out.View());
    EXPECT_EQ(static_cast<int>(out.At(1, 0) & 0xFF), (FromSeed * 127 + ToSeed * 129 + 128) / 256);
}

// With alpha composited, a callback sees to over from, and the last frame is that.
TEST(CustomEffectForms, CompositedPicturesReachTheCallbacksComposited) {
    const TTestPicture from = TTestPicture::Numbered(9, 3, FromSeed, true);
    const TTestPicture to = TTestPicture::Numbered(9, 3, ToSeed, true);
    auto copyTo = [](void*, double, int, int, int count, const uint8_t*, const uint8_t* to,
                     uint8_t* out) { std::copy(to, to + 4 * count, out); };
    TCustomEffect rows = TCustomEffect::Rows(copyTo, nullptr);
    TTransition t(rows, 9, 3);
    t.SetAlpha(TAlpha::Composite);
    TTestPicture half(9, 3), last(9, 3);
    t.Render(0.5, from.View(), to.View(), half.View());
    t.Render(1, from.View(), to.View(), last.View());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 9; ++x) {
            EXPECT_EQ(half.At(x, y), ReferenceBlend(from.At(x, y), to.At(x, y)));
            EXPECT_EQ(last.At(x, y), half.At(x, y));
        }
}

} // namespace
} // namespace ombrix::transitions::testing
