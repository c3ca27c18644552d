// Composition against the step model painted pixel by pixel by the reference painter: every
// effect at several rates and sizes, opaque and composited, rendered from scratch and into a
// kept buffer in every order, and the rectangles a render reports holding all it wrote.

#include "TestPicture.h"

#include <cstring>

namespace ombrix::transitions::testing {
namespace {

struct Setting {
    int Effect;
    int Width, Height, Rate;
    bool Composite;
};

std::string Describe(const Setting& s) {
    return EffectLabel(s.Effect) + " " + std::to_string(s.Width) + "x" + std::to_string(s.Height) +
           " at " + std::to_string(s.Rate) + (s.Composite ? ", composited" : "");
}

class Composition : public ::testing::TestWithParam<int> {
protected:
    // The settings of one effect: sizes from a single pixel to odd ones, rates that divide 100
    // and that do not.
    static std::vector<Setting> Settings(int effect) {
        std::vector<Setting> all;
        for (const auto& [w, h] : {std::pair{1, 1}, {2, 3}, {31, 17}, {48, 32}})
            for (int rate : {1, 7, 30, 100})
                for (bool composite : {false, true})
                    all.push_back(Setting{effect, w, h, rate, composite});
        return all;
    }

    struct Run {
        TTestPicture From, To;
        std::vector<TTestPicture> Expected;
        TTransition Transition;
        explicit Run(const Setting& s)
            : From(TTestPicture::Numbered(s.Width, s.Height, FromSeed, s.Composite)),
              To(TTestPicture::Numbered(s.Width, s.Height, ToSeed, s.Composite)),
              Expected(
                  ReferenceFrames(static_cast<TEffect>(s.Effect), s.Rate, From, To, s.Composite)),
              Transition(static_cast<TEffect>(s.Effect), s.Width, s.Height, s.Rate) {
            Transition.SetAlpha(s.Composite ? TAlpha::Composite : TAlpha::Copy);
        }
    };
};

TEST_P(Composition, EveryFrameFromScratchIsTheStepModels) {
    for (const Setting& s : Settings(GetParam())) {
        Run run(s);
        ASSERT_EQ(run.Transition.FrameCount(), static_cast<int>(run.Expected.size()));
        for (int k = 0; k < run.Transition.FrameCount(); ++k) {
            TTestPicture out = TTestPicture::Filled(s.Width, s.Height, 0x12345678);
            const TChangedRects& changes =
                run.Transition.RenderFrame(k, run.From.View(), run.To.View(), out.View());
            ASSERT_EQ(out.Difference(run.Expected[k]), "") << Describe(s) << ", frame " << k;
            ASSERT_TRUE(out.GuardsIntact()) << Describe(s) << ", frame " << k;
            ASSERT_EQ(changes.Bounds(), (TRect{0, 0, s.Width, s.Height}));
        }
    }
}

// Frame orders a player may take: forwards, backwards (a reversed transition), and jumping
// about (a slow machine skipping frames, a seek).
std::vector<int> Orders(int count, int which) {
    std::vector<int> order;
    if (which == 0)
        for (int k = 0; k < count; ++k)
            order.push_back(k);
    else if (which == 1)
        for (int k = count - 1; k >= 0; --k)
            order.push_back(k);
    else
        for (unsigned seed = 12345, i = 0; i < 3u * count; ++i) {
            seed = seed * 1103515245u + 12345u;
            order.push_back(static_cast<int>((seed >> 8) % count));
        }
    return order;
}

// Rendered into a buffer that keeps the previous frame, only the changes are written: each
// frame is the same as from scratch, and every pixel that changed lies in a reported rectangle.
TEST_P(Composition, AKeptBufferGetsOnlyTheChangesAndTheSameFrames) {
    for (const Setting& s : Settings(GetParam()))
        for (int which = 0; which < 3; ++which) {
            Run run(s);
            TTestPicture out = TTestPicture::Filled(s.Width, s.Height, 0x12345678);
            bool first = true;
            for (int k : Orders(run.Transition.FrameCount(), which)) {
                const TTestPicture before = out;
                const TChangedRects& changes =
                    run.Transition.RenderFrame(k, run.From.View(), run.To.View(), out.View(),
                                               first ? TBuffer::Fresh : TBuffer::Kept);
                first = false;
                ASSERT_EQ(out.Difference(run.Expected[k]), "")
                    << Describe(s) << ", order " << which << ", frame " << k;
                ASSERT_TRUE(out.GuardsIntact());
                for (int y = 0; y < s.Height; ++y)
                    for (int x = 0; x < s.Width; ++x) {
                        if (out.At(x, y) == before.At(x, y)) continue;
                        bool reported = false;
                        for (const TRect& r : changes.Rects())
                            reported |= x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
                        ASSERT_TRUE(reported) << Describe(s) << ": (" << x << ", " << y
                                              << ") changed outside the rectangles, frame " << k;
                    }
            }
        }
}

INSTANTIATE_TEST_SUITE_P(AllEffects, Composition, ::testing::Range(0, EffectCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return EffectLabel(info.param);
                         });

// The Hide effects' first frame copies with the rectangle the previous transition left:
// collapsed at a corner after another Hide, the component's empty one before any transition,
// a larger picture's, a part.
TEST(HideComposition, TheFirstFrameStartsFromThePreviousRectangle) {
    const int w = 31, h = 17;
    const TRect previous[] = {
        {15, 8, 15, 8}, {12, 6, 12, 6}, {0, 0, 40, 20}, {3, 2, 20, 9}, {-5, -3, 10, 30}};
    for (TEffect effect : {TEffect::HideImplode, TEffect::HideZoomIn, TEffect::HideZoomOut})
        for (const TRect& r : previous)
            for (bool composite : {false, true}) {
                const TTestPicture from = TTestPicture::Numbered(w, h, FromSeed, composite);
                const TTestPicture to = TTestPicture::Numbered(w, h, ToSeed, composite);
                const auto expected = ReferenceFrames(effect, 25, from, to, composite, r);
                TTransition t(effect, w, h, 25);
                t.SetPreviousFrame(r);
                t.SetAlpha(composite ? TAlpha::Composite : TAlpha::Copy);
                TTestPicture kept(w, h);
                for (int k = 0; k < t.FrameCount(); ++k) {
                    TTestPicture out(w, h);
                    t.RenderFrame(k, from.View(), to.View(), out.View());
                    ASSERT_EQ(out.Difference(expected[k]), "")
                        << EffectName(effect) << " after (" << r.Left << ", " << r.Top << ", "
                        << r.Right << ", " << r.Bottom << "), frame " << k;
                }
            }
}

// A buffer is taken as kept only when it is the one rendered into last, over the same
// pictures, with the same settings; otherwise it is written whole.
TEST(KeptBuffer, IsWrittenWholeWhenAnythingChangedSinceTheLastRender) {
    const int w = 20, h = 10;
    TTestPicture from = TTestPicture::Numbered(w, h, FromSeed);
    TTestPicture to = TTestPicture::Numbered(w, h, ToSeed);
    TTestPicture other = TTestPicture::Numbered(w, h, 0x77);
    TTransition t(TEffect::WipeRightRoll, w, h, 10);
    TTestPicture out(w, h), second(w, h);
    auto whole = [&](const TChangedRects& c) { return c.Bounds() == TRect{0, 0, w, h}; };
    t.RenderFrame(3, from.View(), to.View(), out.View());
    EXPECT_EQ(t.RenderFrame(4, from.View(), to.View(), out.View(), TBuffer::Kept).Bounds(),
              (TRect{6, 0, 8, 10}))
        << "a wipe writes its strip";
    EXPECT_TRUE(whole(t.RenderFrame(5, from.View(), to.View(), second.View(), TBuffer::Kept)))
        << "another buffer";
    EXPECT_TRUE(whole(t.RenderFrame(6, from.View(), other.View(), second.View(), TBuffer::Kept)))
        << "another picture";
    t.SetAlpha(TAlpha::Composite);
    EXPECT_TRUE(whole(t.RenderFrame(7, from.View(), other.View(), second.View(), TBuffer::Kept)))
        << "another alpha";
    EXPECT_TRUE(t.RenderFrame(7, from.View(), other.View(), second.View(), TBuffer::Kept).Empty())
        << "the same frame again";
    // A render that failed leaves the buffer as it was, still kept.
    EXPECT_THROW(t.RenderFrame(99, from.View(), other.View(), second.View(), TBuffer::Kept),
                 ETransitionError);
    EXPECT_EQ(t.RenderFrame(8, from.View(), other.View(), second.View(), TBuffer::Kept).Bounds(),
              (TRect{14, 0, 16, 10}));
}

} // namespace
} // namespace ombrix::transitions::testing
