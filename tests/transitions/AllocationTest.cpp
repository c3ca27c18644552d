// A render allocates nothing: every frame of every effect, from scratch, into a kept buffer and
// at progresses between frames, counted through this program's allocation functions.

#include "TestPicture.h"
#include "support/AllocationCount.h"

namespace ombrix::transitions::testing {
namespace {

using ombrix::testing::AllocationCount;

// Frame k of t from scratch, into a kept buffer, and half a frame on.
void RenderAround(TTransition& t, int k, const TTestPicture& from, const TTestPicture& to,
                  TTestPicture& out) {
    t.RenderFrame(k, from.View(), to.View(), out.View(), TBuffer::Kept);
    t.Render((k + 0.5) / t.FrameCount(), from.View(), to.View(), out.View(), TBuffer::Kept);
    t.RenderFrame(k, from.View(), to.View(), out.View());
}

TEST(Allocation, RenderingAllocatesNothing) {
    const TTestPicture from = TTestPicture::Numbered(64, 48, FromSeed, true);
    const TTestPicture to = TTestPicture::Numbered(64, 48, ToSeed, true);
    TTestPicture out(64, 48);
    for (int e = 0; e < EffectCount; ++e)
        for (int rate : {1, 30}) {
            TTransition t(static_cast<TEffect>(e), 64, 48, rate);
            t.SetAlpha(TAlpha::Composite);
            TStepper stepper(64, 48);
            TStepPainter painter(64);
            const long before = AllocationCount();
            for (int k = 0; k < t.FrameCount(); ++k) {
                RenderAround(t, k, from, to, out);
                painter.Paint(stepper.Tick(static_cast<TEffect>(e), rate), to.View(), from.View(),
                              out.View(), TAlpha::Composite);
            }
            EXPECT_EQ(AllocationCount() - before, 0) << EffectLabel(e) << " at " << rate;
        }
}

// The mixing effects and a caller's own (its mask made room for beforehand) alike.
TEST(Allocation, MixingAndCustomEffectsAllocateNothing) {
    const TTestPicture from = TTestPicture::Numbered(64, 48, FromSeed, true);
    const TTestPicture to = TTestPicture::Numbered(64, 48, ToSeed, true);
    TTestPicture out(64, 48);
    auto mask = [](void*, double progress, std::uint8_t* bytes, int w, int h, int stride) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                bytes[y * stride + x] = x < progress * w ? 255 : 0;
    };
    TCustomEffect custom = TCustomEffect::Mask(mask, nullptr);
    custom.Reserve(64, 48);
    for (int e = EffectCount; e <= AllEffectCount; ++e)
        for (TAlpha alpha : {TAlpha::Copy, TAlpha::Composite}) {
            TTransition t = e < AllEffectCount ? TTransition(static_cast<TEffect>(e), 64, 48)
                                               : TTransition(custom, 64, 48);
            t.SetAlpha(alpha);
            const long before = AllocationCount();
            for (int k = 0; k < t.FrameCount(); ++k) {
                RenderAround(t, k, from, to, out);
            }
            EXPECT_EQ(AllocationCount() - before, 0) << t.Effect().Name();
        }
}

} // namespace
} // namespace ombrix::transitions::testing
