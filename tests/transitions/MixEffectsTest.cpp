// The mixing effects after TOmbrix's twenty-one: their names, the pictures themselves at the
// ends, the same frames from scratch and into a kept buffer in any order with every change
// reported, what a frame part way shows where, and the dissolve's fixed order.

#include "TestPicture.h"
#include "pixels/MixRows.h"
#include "transitions/BlindsEffect.h"
#include "transitions/DissolveEffect.h"
#include "transitions/PixelizeEffect.h"

#include <cctype>
#include <cmath>
#include <set>

namespace ombrix::transitions::testing {
namespace {

// The seed byte of a pixel: where it came from, FromSeed or ToSeed, or a mix in between.
int SeedOf(TPixel pixel) {
    return static_cast<int>(pixel & 0xFF);
}

TTestPicture RenderAt(TEffect effect, int w, int h, double progress) {
    const TTestPicture from = TTestPicture::Numbered(w, h, FromSeed);
    const TTestPicture to = TTestPicture::Numbered(w, h, ToSeed);
    TTestPicture out = TTestPicture::Filled(w, h, 0x12345678);
    TTransition(effect, w, h).Render(progress, from.View(), to.View(), out.View());
    return out;
}

TEST(MixEffects, NamedAfterTOmbrixsOwnInEitherCase) {
    static_assert(static_cast<int>(TEffect::Crossfade) == EffectCount);
    std::set<std::string_view> names;
    for (int e = EffectCount; e < AllEffectCount; ++e) {
        const auto effect = static_cast<TEffect>(e);
        const std::string_view name = EffectName(effect);
        names.insert(name);
        EXPECT_TRUE(IsMixEffect(effect)) << name;
        EXPECT_EQ(EffectModel(effect).Name(), name);
        EXPECT_EQ(EffectFromName(name), effect);
        std::string upper(name);
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(EffectFromName(upper), effect);
    }
    EXPECT_EQ(names.size(), 22u);
    EXPECT_FALSE(IsMixEffect(TEffect::VertCurtainRoll));
    EXPECT_FALSE(IsMixEffect(static_cast<TEffect>(AllEffectCount)));
    EXPECT_EQ(EffectName(static_cast<TEffect>(AllEffectCount)), "");
    EXPECT_EQ(EffectFromName("Crossfad"), std::nullopt);
}

class MixEffect : public ::testing::TestWithParam<int> {
protected:
    TEffect Effect() const { return static_cast<TEffect>(GetParam()); }
};

// The first frame is from and the last to (composited over from, with alpha), byte for byte,
// at every size and rate; nothing is written past a row.
TEST_P(MixEffect, TheEndsAreThePicturesThemselves) {
    for (const auto& [w, h] : {std::pair{1, 1}, {7, 5}, {2, 9}, {64, 48}})
        for (TAlpha alpha : {TAlpha::Copy, TAlpha::Composite})
            for (int rate : {1, 5, 100}) {
                const bool composite = alpha == TAlpha::Composite;
                const TTestPicture from = TTestPicture::Numbered(w, h, FromSeed, composite);
                const TTestPicture to = TTestPicture::Numbered(w, h, ToSeed, composite);
                TTestPicture last = to;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        if (composite) last.At(x, y) = ReferenceBlend(from.At(x, y), to.At(x, y));
                TTransition t(Effect(), w, h, rate);
                t.SetAlpha(alpha);
                ASSERT_EQ(t.FrameCount(), 100 / rate + 2);
                TTestPicture out(w, h);
                t.RenderFrame(0, from.View(), to.View(), out.View());
                ASSERT_EQ(out.Difference(from), "") << w << "x" << h << " at " << rate;
                for (int k = 1; k < t.FrameCount(); ++k)
                    t.RenderFrame(k, from.View(), to.View(), out.View(), TBuffer::Kept);
                ASSERT_EQ(out.Difference(last), "") << w << "x" << h << " at " << rate;
                ASSERT_TRUE(out.GuardsIntact());
            }
}

// Frame orders a player may take: forwards, backwards, and jumping about.
std::vector<int> Orders(int count, int which) {
    std::vector<int> order;
    for (int i = 0; i < (which == 2 ? 3 * count : count); ++i)
        order.push_back(which == 0 ? i : which == 1 ? count - 1 - i : (i * 7919 + 3) % count);
    return order;
}

// Rendered into a buffer that keeps the frame before, every frame is the one from scratch, in
// any order, and every pixel that changed lies in a reported rectangle; from scratch, a frame
// is the same whatever the buffer held, and its tiles cover the area once.
TEST_P(MixEffect, AKeptBufferGetsTheSameFramesAndEveryChangeIsReported) {
    for (const auto& [w, h] : {std::pair{1, 1}, {2, 3}, {31, 17}, {61, 37}})
        for (bool composite : {false, true})
            for (int which = 0; which < 3; ++which) {
                const TTestPicture from = TTestPicture::Numbered(w, h, FromSeed, composite);
                const TTestPicture to = TTestPicture::Numbered(w, h, ToSeed, composite);
                TTransition t(Effect(), w, h, 7), fresh(Effect(), w, h, 7);
                for (TTransition* each : {&t, &fresh})
                    each->SetAlpha(composite ? TAlpha::Composite : TAlpha::Copy);
                TFramePlan plan(t.MaxTiles());
                TTestPicture kept = TTestPicture::Filled(w, h, 0x12345678);
                bool first = true;
                for (int k : Orders(t.FrameCount(), which)) {
                    const std::string where = std::to_string(w) + "x" + std::to_string(h) +
                                              (composite ? " composited" : "") + ", order " +
                                              std::to_string(which) + ", frame " +
                                              std::to_string(k);
                    TTestPicture expected = TTestPicture::Filled(w, h, 0x12345678);
                    TTestPicture other = TTestPicture::Filled(w, h, 0x87654321);
                    fresh.RenderFrame(k, from.View(), to.View(), expected.View());
                    fresh.RenderFrame(k, from.View(), to.View(), other.View());
                    ASSERT_EQ(other.Difference(expected), "") << where;
                    t.PlanFrame(k, plan);
                    long long covered = 0;
                    for (const TTile& a : plan.Tiles()) {
                        covered += a.Area.Area();
                        for (const TTile& b : plan.Tiles())
                            ASSERT_TRUE(&a == &b || Intersect(a.Area, b.Area).IsEmpty()) << where;
                    }
                    ASSERT_EQ(covered, 1LL * w * h) << where;
                    const TTestPicture before = kept;
                    const TChangedRects& changes =
                        t.RenderFrame(k, from.View(), to.View(), kept.View(),
                                      first ? TBuffer::Fresh : TBuffer::Kept);
                    first = false;
                    ASSERT_EQ(kept.Difference(expected), "") << where;
                    ASSERT_TRUE(kept.GuardsIntact()) << where;
                    for (int y = 0; y < h; ++y)
                        for (int x = 0; x < w; ++x) {
                            if (kept.At(x, y) == before.At(x, y)) continue;
                            bool reported = false;
                            for (const TRect& r : changes.Rects())
                                reported |=
                                    x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
                            ASSERT_TRUE(reported) << where << ": (" << x << ", " << y << ")";
                        }
                }
            }
}

// A player's small steps into a kept buffer give the frames from scratch, ending on to.
TEST_P(MixEffect, SmallStepsOfAPlayer) {
    const TTestPicture from = TTestPicture::Numbered(40, 24, FromSeed);
    const TTestPicture to = TTestPicture::Numbered(40, 24, ToSeed);
    TTransition t(Effect(), 40, 24);
    TTestPicture kept(40, 24);
    for (int i = 0; i <= 100; ++i) {
        const double p = i / 100.0;
        t.Render(p, from.View(), to.View(), kept.View(), i ? TBuffer::Kept : TBuffer::Fresh);
        ASSERT_EQ(kept.Difference(RenderAt(Effect(), 40, 24, p)), "") << "at " << p;
    }
    EXPECT_EQ(kept.Difference(to), "");
}

INSTANTIATE_TEST_SUITE_P(Mixing, MixEffect, ::testing::Range(EffectCount, AllEffectCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return EffectLabel(info.param);
                         });

// What a frame part way shows where: probes on a 64 x 48 area.
TEST(MixEffects, WhatAFramePartWayShowsWhere) {
    enum TShows { From, To, Between, Black, White };
    struct TProbe {
        TEffect Effect;
        double Progress;
        int X, Y;
        TShows Shows;
    };
    using E = TEffect;
    const TProbe probes[] = {
        {E::Crossfade, 0.5, 20, 20, Between},
        {E::FadeBlack, 0.5, 5, 5, Black},
        {E::FadeWhite, 0.5, 60, 40, White},
        {E::CircleOpen, 0.3, 32, 24, To},
        {E::CircleOpen, 0.3, 0, 0, From},
        {E::CircleClose, 0.3, 32, 24, From},
        {E::CircleClose, 0.3, 63, 47, To},
        {E::ClockWipe, 0.25, 48, 8, To},
        {E::ClockWipe, 0.25, 48, 40, From},
        {E::ClockWipe, 0.25, 16, 8, From},
        {E::ClockWipe, 0.6, 40, 40, To},
        {E::ClockWipe, 0.6, 10, 40, From},
        {E::ClockWipe, 0.75, 16, 40, To},
        {E::ClockWipe, 0.75, 16, 8, From},
        {E::ClockWipe, 0.9, 2, 8, To},
        {E::ClockWipe, 0.9, 28, 4, From},
        {E::DiagonalTopLeft, 0.3, 0, 0, To},
        {E::DiagonalTopLeft, 0.3, 63, 47, From},
        {E::DiagonalTopRight, 0.3, 63, 0, To},
        {E::DiagonalTopRight, 0.3, 0, 47, From},
        {E::DiagonalBottomLeft, 0.3, 0, 47, To},
        {E::DiagonalBottomLeft, 0.3, 63, 0, From},
        {E::DiagonalBottomRight, 0.3, 63, 47, To},
        {E::DiagonalBottomRight, 0.3, 0, 0, From},
        {E::BlindsHorizontal, 0.5, 10, 0, To},
        {E::BlindsHorizontal, 0.5, 10, 47, From},
        {E::BlindsVertical, 0.5, 0, 10, To},
        {E::BlindsVertical, 0.5, 63, 10, From},
        {E::SoftWipeRight, 0.5, 0, 9, To},
        {E::SoftWipeRight, 0.5, 32, 9, Between},
        {E::SoftWipeRight, 0.5, 63, 9, From},
        {E::SoftWipeLeft, 0.5, 63, 9, To},
        {E::SoftWipeLeft, 0.5, 0, 9, From},
        {E::SoftWipeUp, 0.5, 9, 47, To},
        {E::SoftWipeUp, 0.5, 9, 24, Between},
        {E::SoftWipeUp, 0.5, 9, 0, From},
        {E::SoftWipeDown, 0.5, 9, 0, To},
        {E::SoftWipeDown, 0.5, 9, 47, From},
    };
    for (const TProbe& probe : probes) {
        SCOPED_TRACE(std::string(EffectName(probe.Effect)) + " at " +
                     std::to_string(probe.Progress));
        const TPixel got = RenderAt(probe.Effect, 64, 48, probe.Progress).At(probe.X, probe.Y);
        const TPixel position = static_cast<TPixel>(probe.X << 16 | probe.Y << 8);
        switch (probe.Shows) {
        case From:
            EXPECT_EQ(got, position | FromSeed);
            break;
        case To:
            EXPECT_EQ(got, position | ToSeed);
            break;
        case Black:
            EXPECT_EQ(got, 0xFF000000u);
            break;
        case White:
            EXPECT_EQ(got, 0xFFFFFFFFu);
            break;
        case Between:
            EXPECT_GT(SeedOf(got), FromSeed);
            EXPECT_LT(SeedOf(got), ToSeed);
            EXPECT_EQ(got & 0xFFFFFF00u, position);
        }
    }
}

// Half way a crossfade is the rounded mean of the two pictures, every channel and alpha alike;
// a quarter of the way through black is half way to it; with alpha, to is mixed composited.
TEST(MixEffects, FadesMixEveryChannelRounded) {
    TTestPicture from = TTestPicture::Filled(3, 1, 0), to = TTestPicture::Filled(3, 1, 0);
    const TPixel a[] = {0x00000000u, 0xFFFFFFFFu, 0x10203040u};
    const TPixel b[] = {0xFFFFFFFFu, 0x00000000u, 0x30405061u};
    for (int x = 0; x < 3; ++x)
        from.At(x, 0) = a[x], to.At(x, 0) = b[x];
    TTestPicture out(3, 1);
    TTransition(TEffect::Crossfade, 3, 1).Render(0.5, from.View(), to.View(), out.View());
    EXPECT_EQ(out.At(0, 0), 0x80808080u);
    EXPECT_EQ(out.At(1, 0), 0x80808080u);
    EXPECT_EQ(out.At(2, 0), 0x20304051u);
    TTransition(TEffect::FadeBlack, 3, 1).Render(0.25, from.View(), to.View(), out.View());
    EXPECT_EQ(out.At(2, 0), pixels::MixPixel(0x10203040u, 0xFF000000u, 128));
    TTransition(TEffect::FadeWhite, 3, 1).Render(0.75, from.View(), to.View(), out.View());
    EXPECT_EQ(out.At(2, 0), pixels::MixPixel(0xFFFFFFFFu, 0x30405061u, 128));
    TTransition composited(TEffect::Crossfade, 3, 1);
    composited.SetAlpha(TAlpha::Composite);
    composited.Render(0.5, from.View(), to.View(), out.View());
    EXPECT_EQ(out.At(2, 0), pixels::MixPixel(a[2], ReferenceBlend(a[2], b[2]), 128));
}

// Pushes move both pictures by the same whole number of pixels: 32 columns or 24 rows at 0.5.
TEST(MixEffects, PushesMoveBothPictures) {
    struct TCase {
        TEffect Effect;
        int X, Y;
        int Seed; // the picture the pixel comes from
        int SourceX, SourceY;
    };
    const TCase cases[] = {
        {TEffect::PushLeft, 0, 3, FromSeed, 32, 3}, {TEffect::PushLeft, 40, 3, ToSeed, 8, 3},
        {TEffect::PushRight, 0, 3, ToSeed, 32, 3},  {TEffect::PushRight, 40, 3, FromSeed, 8, 3},
        {TEffect::PushUp, 5, 0, FromSeed, 5, 24},   {TEffect::PushUp, 5, 30, ToSeed, 5, 6},
        {TEffect::PushDown, 5, 0, ToSeed, 5, 24},   {TEffect::PushDown, 5, 30, FromSeed, 5, 6},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(RenderAt(c.Effect, 64, 48, 0.5).At(c.X, c.Y),
                  static_cast<TPixel>(c.SourceX << 16 | c.SourceY << 8 | c.Seed))
            << EffectName(c.Effect);
}

// Each band of blinds starts when the one before it is half open; on 10 rows each band is one.
TEST(MixEffects, BlindsOpenOneAfterAnother) {
    EXPECT_EQ(TBlindsEffect::Opening(0, 10, 0.0), 0.0);
    EXPECT_EQ(TBlindsEffect::Opening(9, 10, 1.0), 1.0);
    EXPECT_EQ(TBlindsEffect::Opening(1, 10, 0.5 / 5.5), 0.0);
    EXPECT_NEAR(TBlindsEffect::Opening(0, 10, 0.5 / 5.5), 0.5, 1e-12);
    const TTestPicture out = RenderAt(TEffect::BlindsHorizontal, 100, 10, 0.5);
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(SeedOf(out.At(50, y)),
                  TBlindsEffect::Opening(y, 10, 0.5) >= 0.5 ? ToSeed : FromSeed)
            << y;
}

// Pixelize's blocks grow to a twelfth of the shorter side half way and shrink back; a block
// takes its middle pixel's colour, mixed.
TEST(MixEffects, PixelizeBlocksGrowThenShrink) {
    EXPECT_EQ(TPixelizeEffect::BlockSize(64, 48, 0.0), 1);
    EXPECT_EQ(TPixelizeEffect::BlockSize(64, 48, 0.5), 4);
    EXPECT_EQ(TPixelizeEffect::BlockSize(64, 48, 1.0), 1);
    EXPECT_EQ(TPixelizeEffect::BlockSize(5, 5, 0.5), 1);
    const TTestPicture out = RenderAt(TEffect::Pixelize, 64, 48, 0.5);
    const TPixel middle = pixels::MixPixel(0x060600u | FromSeed, 0x060600u | ToSeed, 128);
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x)
            EXPECT_EQ(out.At(x, y), middle) << x << "," << y;
}

// The dissolve's order is a fact of the pixels: a digest of the turns of a 64 x 48 area; the
// share of pixels switched follows the progress, and no pixel switches back.
TEST(MixEffects, DissolveOrderIsFixed) {
    uint64_t digest = 1469598103934665603ull; // FNV-1a over the turns' bytes
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const uint16_t turn = TDissolveEffect::Turn(x, y);
            for (uint8_t byte : {uint8_t(turn & 0xFF), uint8_t(turn >> 8)})
                digest = (digest ^ byte) * 1099511628211ull;
        }
    EXPECT_EQ(digest, 0xddb2ca35e248bdf2ull) << std::hex << digest;

    std::vector<bool> switched(64 * 48, false);
    for (double p : {0.25, 0.5, 0.75}) {
        const TTestPicture out = RenderAt(TEffect::Dissolve, 64, 48, p);
        int count = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool to = SeedOf(out.At(x, y)) == ToSeed;
                EXPECT_EQ(to, TDissolveEffect::Turn(x, y) < TDissolveEffect::Level(p));
                EXPECT_TRUE(to || !switched[y * 64 + x]) << "pixel switched back";
                switched[y * 64 + x] = to;
                count += to;
            }
        EXPECT_NEAR(count / double(64 * 48), p, 0.03);
    }
}

// Under every effect that uncovers to by a shape, no pixel's share of it falls as the progress
// rises, and the edges of all but the hard-edged ones are mixed.
TEST(MixEffects, ShapesGrowAndTheirEdgesAreMixed) {
    const std::pair<TEffect, bool> shapes[] = {{TEffect::Dissolve, true},
                                               {TEffect::CircleOpen, false},
                                               {TEffect::CircleClose, false},
                                               {TEffect::ClockWipe, false},
                                               {TEffect::DiagonalTopLeft, false},
                                               {TEffect::DiagonalTopRight, false},
                                               {TEffect::DiagonalBottomLeft, false},
                                               {TEffect::DiagonalBottomRight, false},
                                               {TEffect::BlindsHorizontal, true},
                                               {TEffect::BlindsVertical, true},
                                               {TEffect::SoftWipeRight, false},
                                               {TEffect::SoftWipeLeft, false},
                                               {TEffect::SoftWipeUp, false},
                                               {TEffect::SoftWipeDown, false}};
    for (const auto& [effect, hardEdged] : shapes) {
        SCOPED_TRACE(EffectName(effect));
        std::vector<int> share(61 * 37, FromSeed);
        bool mixed = false;
        for (int step = 0; step <= 40; ++step) {
            const TTestPicture out = RenderAt(effect, 61, 37, step / 40.0);
            for (int y = 0; y < 37; ++y)
                for (int x = 0; x < 61; ++x) {
                    const int seed = SeedOf(out.At(x, y));
                    ASSERT_GE(seed, FromSeed);
                    ASSERT_LE(seed, ToSeed);
                    mixed |= seed != FromSeed && seed != ToSeed;
                    ASSERT_GE(seed, share[y * 61 + x] - 1) << x << "," << y << " at " << step;
                    share[y * 61 + x] = seed;
                }
        }
        EXPECT_EQ(mixed, !hardEdged);
    }
}

// Into a kept buffer the wipes write their edge and what it passed over, not the whole frame:
// the rectangles reported over a transition of 40 steps, against 40 whole frames.
TEST(MixEffects, KeptWipesWriteLittleOfEachFrame) {
    const std::pair<TEffect, double> wipes[] = {
        {TEffect::CircleOpen, 0.25},          {TEffect::CircleClose, 0.25},
        {TEffect::ClockWipe, 0.45},           {TEffect::DiagonalTopLeft, 0.15},
        {TEffect::DiagonalBottomRight, 0.15}, {TEffect::BlindsHorizontal, 0.05},
        {TEffect::BlindsVertical, 0.05},      {TEffect::SoftWipeRight, 0.2},
        {TEffect::SoftWipeUp, 0.25}};
    const int w = 320, h = 180;
    const TTestPicture from = TTestPicture::Numbered(w, h, FromSeed);
    const TTestPicture to = TTestPicture::Numbered(w, h, ToSeed);
    for (const auto& [effect, most] : wipes) {
        TTransition t(effect, w, h);
        TTestPicture out(w, h);
        t.Render(0, from.View(), to.View(), out.View());
        long long written = 0;
        for (int i = 1; i <= 40; ++i)
            for (const TRect& r :
                 t.Render(i / 40.0, from.View(), to.View(), out.View(), TBuffer::Kept).Rects())
                written += r.Area();
        EXPECT_LT(static_cast<double>(written) / (40.0 * w * h), most) << EffectName(effect);
    }
}

} // namespace
} // namespace ombrix::transitions::testing
