#include "transitions/MixEffects.h"
#include "MixPictures.h"
#include "transitions/BlindsEffect.h"
#include "transitions/DissolveEffect.h"
#include "transitions/MixRows.h"
#include "transitions/PixelizeEffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

using namespace ombrix::transitions;
using ombrix::testing::TMixPictures;

std::string NameOf(int index) {
    return std::string(MixEffectNames()[index]);
}

TEST(MixEffects, TwentyTwoNamesFoundIgnoringCase) {
    const auto names = MixEffectNames();
    ASSERT_EQ(names.size(), 22u);
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(FindMixEffect(names[i]), int(i));
        EXPECT_NE(MakeMixEffect(int(i)), nullptr);
    }
    EXPECT_EQ(FindMixEffect("crossFADE"), 0);
    EXPECT_EQ(FindMixEffect("Crossfad"), -1);
    EXPECT_EQ(FindMixEffect(""), -1);
    EXPECT_EQ(MakeMixEffect(-1), nullptr);
    EXPECT_EQ(MakeMixEffect(int(names.size())), nullptr);
}

// Progress 0 (and below, and NaN) is "from" and 1 (and above) is "to", byte for byte, for every
// effect and size; nothing is written past a row's end.
TEST(MixEffects, TheEndsAreThePicturesThemselves) {
    const std::pair<int, int> sizes[] = {{1, 1}, {7, 5}, {2, 9}, {64, 48}};
    for (size_t effect = 0; effect < MixEffectNames().size(); ++effect)
        for (const auto& [w, h] : sizes) {
            SCOPED_TRACE(NameOf(int(effect)) + " " + std::to_string(w) + "x" + std::to_string(h));
            TMixPictures pictures(w, h);
            auto mix = MakeMixEffect(int(effect));
            for (double p : {0.0, -0.5, std::nan(""), 1.0, 7.0}) {
                mix->Render(pictures.Target(), p);
                const bool to = p >= 1;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        ASSERT_EQ(pictures.At(x, y),
                                  to ? pictures.ToAt(x, y) : pictures.FromAt(x, y))
                            << "at " << x << "," << y << ", progress " << p;
            }
            for (double p : {0.001, 0.25, 0.5, 0.999})
                mix->Render(pictures.Target(), p);
            EXPECT_TRUE(pictures.PaddingKept());
        }
}

// What a frame part way shows where: a table of probes on a 64 x 48 area.
TEST(MixEffects, GeometryPartWay) {
    enum TShows { From, To, Between, Black, White };
    struct TProbe {
        const char* Effect;
        double Progress;
        int X, Y;
        TShows Shows;
    };
    const TProbe probes[] = {
        {"Crossfade", 0.5, 20, 20, Between},      {"FadeBlack", 0.5, 5, 5, Black},
        {"FadeWhite", 0.5, 60, 40, White},        {"CircleOpen", 0.3, 32, 24, To},
        {"CircleOpen", 0.3, 0, 0, From},          {"CircleClose", 0.3, 32, 24, From},
        {"CircleClose", 0.3, 63, 47, To},         {"ClockWipe", 0.25, 48, 8, To},
        {"ClockWipe", 0.25, 48, 40, From},        {"ClockWipe", 0.25, 16, 8, From},
        {"ClockWipe", 0.75, 16, 40, To},          {"ClockWipe", 0.75, 16, 8, From},
        {"DiagonalTopLeft", 0.3, 0, 0, To},       {"DiagonalTopLeft", 0.3, 63, 47, From},
        {"DiagonalTopRight", 0.3, 63, 0, To},     {"DiagonalTopRight", 0.3, 0, 47, From},
        {"DiagonalBottomLeft", 0.3, 0, 47, To},   {"DiagonalBottomLeft", 0.3, 63, 0, From},
        {"DiagonalBottomRight", 0.3, 63, 47, To}, {"DiagonalBottomRight", 0.3, 0, 0, From},
        {"BlindsHorizontal", 0.5, 10, 0, To},     {"BlindsHorizontal", 0.5, 10, 47, From},
        {"BlindsVertical", 0.5, 0, 10, To},       {"BlindsVertical", 0.5, 63, 10, From},
        {"SoftWipeRight", 0.5, 0, 9, To},         {"SoftWipeRight", 0.5, 32, 9, Between},
        {"SoftWipeRight", 0.5, 63, 9, From},      {"SoftWipeLeft", 0.5, 63, 9, To},
        {"SoftWipeLeft", 0.5, 0, 9, From},        {"SoftWipeUp", 0.5, 9, 47, To},
        {"SoftWipeUp", 0.5, 9, 24, Between},      {"SoftWipeUp", 0.5, 9, 0, From},
        {"SoftWipeDown", 0.5, 9, 0, To},          {"SoftWipeDown", 0.5, 9, 47, From},
    };
    for (const TProbe& probe : probes) {
        SCOPED_TRACE(std::string(probe.Effect) + " at " + std::to_string(probe.Progress));
        TMixPictures pictures(64, 48);
        MakeMixEffect(FindMixEffect(probe.Effect))->Render(pictures.Target(), probe.Progress);
        const uint32_t got = pictures.At(probe.X, probe.Y);
        const uint32_t from = pictures.FromAt(probe.X, probe.Y),
                       to = pictures.ToAt(probe.X, probe.Y);
        switch (probe.Shows) {
        case From:
            EXPECT_EQ(got, from);
            break;
        case To:
            EXPECT_EQ(got, to);
            break;
        case Black:
            EXPECT_EQ(got, 0xFF000000u);
            break;
        case White:
            EXPECT_EQ(got, 0xFFFFFFFFu);
            break;
        case Between: {
            const int tag = (got >> 16) & 0xFF;
            EXPECT_GT(tag, ombrix::testing::FromTag);
            EXPECT_LT(tag, ombrix::testing::ToTag);
        }
        }
    }
}

// Half way a crossfade is the rounded mean of the two pictures.
TEST(MixEffects, CrossfadeMixesEveryChannelRounded) {
    TMixPictures pictures(3, 1);
    pictures.From = {0x00000000u, 0xFFFFFFFFu, 0x10203040u};
    pictures.To = {0xFFFFFFFFu, 0x00000000u, 0x30405061u};
    MakeMixEffect(FindMixEffect("Crossfade"))->Render(pictures.Target(), 0.5);
    EXPECT_EQ(pictures.At(0, 0), 0x80808080u);
    EXPECT_EQ(pictures.At(1, 0), 0x80808080u);
    EXPECT_EQ(pictures.At(2, 0), 0x20304051u);
    // A quarter of the way through black is half way to it.
    MakeMixEffect(FindMixEffect("FadeBlack"))->Render(pictures.Target(), 0.25);
    EXPECT_EQ(pictures.At(2, 0), MixPixel(0x10203040u, 0xFF000000u, 128));
    MakeMixEffect(FindMixEffect("FadeWhite"))->Render(pictures.Target(), 0.75);
    EXPECT_EQ(pictures.At(2, 0), MixPixel(0xFFFFFFFFu, 0x30405061u, 128));
}

// Pushes move both pictures by the same whole number of pixels.
TEST(MixEffects, PushesMoveBothPictures) {
    struct TCase {
        const char* Effect;
        int X, Y;
        bool FromTo; // the pixel comes from "to"
        int SourceX, SourceY;
    };
    // At 0.5 on 64 x 48: 32 columns or 24 rows.
    const TCase cases[] = {
        {"PushLeft", 0, 3, false, 32, 3}, {"PushLeft", 40, 3, true, 8, 3},
        {"PushRight", 0, 3, true, 32, 3}, {"PushRight", 40, 3, false, 8, 3},
        {"PushUp", 5, 0, false, 5, 24},   {"PushUp", 5, 30, true, 5, 6},
        {"PushDown", 5, 0, true, 5, 24},  {"PushDown", 5, 30, false, 5, 6},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Effect);
        TMixPictures pictures(64, 48);
        MakeMixEffect(FindMixEffect(c.Effect))->Render(pictures.Target(), 0.5);
        EXPECT_EQ(pictures.At(c.X, c.Y), c.FromTo ? pictures.ToAt(c.SourceX, c.SourceY)
                                                  : pictures.FromAt(c.SourceX, c.SourceY));
    }
}

TEST(MixEffects, BlindsOpenOneAfterAnother) {
    EXPECT_EQ(TBlindsEffect::Opening(0, 10, 0.0), 0.0);
    EXPECT_EQ(TBlindsEffect::Opening(9, 10, 1.0), 1.0);
    // Band 1 starts when band 0 is half open.
    EXPECT_EQ(TBlindsEffect::Opening(1, 10, 0.5 / 5.5), 0.0);
    EXPECT_NEAR(TBlindsEffect::Opening(0, 10, 0.5 / 5.5), 0.5, 1e-12);
    // On 10 rows of 100 columns every band is one row.
    TMixPictures pictures(100, 10);
    MakeMixEffect(FindMixEffect("BlindsHorizontal"))->Render(pictures.Target(), 0.5);
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(pictures.At(50, y), TBlindsEffect::Opening(y, 10, 0.5) >= 0.5
                                          ? pictures.ToAt(50, y)
                                          : pictures.FromAt(50, y))
            << y;
}

TEST(MixEffects, PixelizeBlocksGrowThenShrink) {
    EXPECT_EQ(TPixelizeEffect::BlockSize(64, 48, 0.0), 1);
    EXPECT_EQ(TPixelizeEffect::BlockSize(64, 48, 0.5), 4);
    EXPECT_EQ(TPixelizeEffect::BlockSize(64, 48, 1.0), 1);
    EXPECT_EQ(TPixelizeEffect::BlockSize(5, 5, 0.5), 1);
    TMixPictures pictures(64, 48);
    MakeMixEffect(FindMixEffect("Pixelize"))->Render(pictures.Target(), 0.5);
    // A block of 4 x 4 takes its middle pixel's colour, mixed half way.
    const uint32_t middle = MixPixel(pictures.FromAt(6, 6), pictures.ToAt(6, 6), 128);
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x)
            EXPECT_EQ(pictures.At(x, y), middle) << x << "," << y;
}

// The dissolve's order is a fact of the pixels: a digest of the turns of a 64 x 48 area, and
// the share of pixels switched, each keeping its switch.
TEST(MixEffects, DissolveOrderIsFixed) {
    uint64_t digest = 1469598103934665603ull; // FNV-1a over the turns' bytes
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const uint16_t turn = TDissolveEffect::Turn(x, y);
            for (uint8_t byte : {uint8_t(turn & 0xFF), uint8_t(turn >> 8)})
                digest = (digest ^ byte) * 1099511628211ull;
        }
    EXPECT_EQ(digest, 0xddb2ca35e248bdf2ull) << std::hex << digest;

    TMixPictures pictures(64, 48);
    auto dissolve = MakeMixEffect(FindMixEffect("Dissolve"));
    std::vector<bool> switched(64 * 48, false);
    for (double p : {0.25, 0.5, 0.75}) {
        dissolve->Render(pictures.Target(), p);
        int count = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool to = pictures.At(x, y) == pictures.ToAt(x, y);
                EXPECT_TRUE(to || !switched[y * 64 + x]) << "pixel switched back";
                switched[y * 64 + x] = to;
                count += to;
            }
        EXPECT_NEAR(count / double(64 * 48), p, 0.03);
    }
}

// The shapes only ever grow: under every effect that uncovers "to" by a shape, no pixel's share
// of it falls as the progress rises, and some edge pixels are mixed (antialiased or soft).
TEST(MixEffects, ShapesGrowAndTheirEdgesAreMixed) {
    const char* shapes[] = {"Dissolve",           "CircleOpen",          "CircleClose",
                            "ClockWipe",          "DiagonalTopLeft",     "DiagonalTopRight",
                            "DiagonalBottomLeft", "DiagonalBottomRight", "BlindsHorizontal",
                            "BlindsVertical",     "SoftWipeRight",       "SoftWipeLeft",
                            "SoftWipeUp",         "SoftWipeDown"};
    const bool hardEdged[] = {true,  false, false, false, false, false, false,
                              false, true,  true,  false, false, false, false};
    for (size_t i = 0; i < std::size(shapes); ++i) {
        SCOPED_TRACE(shapes[i]);
        TMixPictures pictures(61, 37);
        auto mix = MakeMixEffect(FindMixEffect(shapes[i]));
        std::vector<int> share(61 * 37, 0);
        bool mixed = false;
        for (int step = 0; step <= 40; ++step) {
            mix->Render(pictures.Target(), step / 40.0);
            for (int y = 0; y < 37; ++y)
                for (int x = 0; x < 61; ++x) {
                    const int tag = (pictures.At(x, y) >> 16) & 0xFF;
                    ASSERT_GE(tag, ombrix::testing::FromTag);
                    ASSERT_LE(tag, ombrix::testing::ToTag);
                    mixed |= tag != ombrix::testing::FromTag && tag != ombrix::testing::ToTag;
                    ASSERT_GE(tag, share[y * 61 + x] - 1) << x << "," << y << " at step " << step;
                    share[y * 61 + x] = tag;
                }
        }
        EXPECT_EQ(mixed, !hardEdged[i]);
    }
}

} // namespace
