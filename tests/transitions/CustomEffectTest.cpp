// The extension point: an effect of the caller's, with fills of its own and copies with a
// shift, through the same transition, player positions and kept buffers as TOmbrix's effects.

#include "TestPicture.h"

namespace ombrix::transitions::testing {
namespace {

// A crossfade in eleven frames, each channel mixed by the progress, painted by the effect.
class TMix : public TEffectModel {
public:
    std::string_view Name() const override { return "Mix"; }
    // Eleven frames whatever the argument, so frame k stands at progress k / 10; the test below
    // relies on frame 4 being 0.4.
    int FrameCount(int) const override { return 11; }
    void Plan(const TPlanRequest& request, TFramePlan& plan) const override {
        plan.Clear(request.Width, request.Height);
        // The two ends are plain pictures, so Paint is not called for them and its count stays at
        // 0 after frame 0. In between, the fill carries the progress, which Paint reads back as
        // fill.Value.
        if (request.Progress <= 0)
            plan.Add(plan.Whole(), TFill::Plain(TPicture::From));
        else if (request.Progress >= 1)
            plan.Add(plan.Whole(), TFill::Plain(TPicture::To));
        else
            plan.Add(plan.Whole(), TFill::Own(0, request.Progress));
    }
    void Paint(const TFill& fill, const TRect& area, const TConstPixelView& from,
               const TConstPixelView& to, const TPixelView& out) const override {
        // Counts calls, not pixels: one whole-area fill adds 1 however large the area is.
        ++Painted;
        for (int y = area.Top; y < area.Bottom; ++y)
            for (int x = area.Left; x < area.Right; ++x)
                out.Row(y)[x] = Mixed(from.Row(y)[x], to.Row(y)[x], fill.Value);
    }
    // Public and static so that the test can work out a pixel by the same formula. Each of the
    // four bytes is mixed alone and rounded to nearest: 10 and 21 at 0.4 give 6 + 8.4 = 14.4,
    // stored as 14. With p within 0..1 a byte never passes 255, so nothing spills into its
    // neighbour.
    static TPixel Mixed(TPixel a, TPixel b, double p) {
        TPixel m = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const double v = (1 - p) * (a >> shift & 0xFF) + p * (b >> shift & 0xFF);
            m |= static_cast<TPixel>(v + 0.5) << shift;
        }
        return m;
    }
    // Mutable because Paint is const and the test holds its effect as a const object.
    mutable int Painted = 0;
};

// A push: the from picture leaves to the left as the to picture comes in from the right.
class TPush : public TEffectModel {
public:
    std::string_view Name() const override { return "Push"; }
    void Plan(const TPlanRequest& request, TFramePlan& plan) const override {
        plan.Clear(request.Width, request.Height);
        const int w = request.Width, h = request.Height;
        // Cut down to a whole column, and the test repeats the same cast. With w = 10 and progress
        // 0.35, moved is 3: columns 0..6 show from's columns 3..9, and columns 7..9 show to's
        // columns 0..2. Each source is as wide as its target, so the copy only shifts. At progress
        // 0 the right rectangle is empty, at 1 the left one.
        const int moved = static_cast<int>(request.Progress * w);
        const TRect left{0, 0, w - moved, h}, right{w - moved, 0, w, h};
        plan.Add(left, TFill::Copy(TPicture::From, TRect{moved, 0, w, h}, left, false));
        plan.Add(right, TFill::Copy(TPicture::To, TRect{0, 0, moved, h}, right, false));
    }
};

TEST(CustomEffect, PaintsItsOwnFillsOnlyWhereTheyChange) {
    const TTestPicture from = TTestPicture::Numbered(9, 5, FromSeed);
    const TTestPicture to = TTestPicture::Numbered(9, 5, ToSeed);
    // The count is read from this very object after rendering, so the transition has to call it
    // and not a copy. It is declared before the transition and therefore outlives it.
    const TMix mix;
    TTransition t(mix, 9, 5, 5);
    ASSERT_EQ(t.FrameCount(), 11);
    EXPECT_EQ(t.Effect().Name(), "Mix");
    TTestPicture out(9, 5);
    t.RenderFrame(0, from.View(), to.View(), out.View());
    EXPECT_EQ(out.Difference(from), "");
    EXPECT_EQ(mix.Painted, 0);
    t.RenderFrame(4, from.View(), to.View(), out.View(), TBuffer::Kept);
    EXPECT_EQ(mix.Painted, 1);
    EXPECT_EQ(out.At(3, 2), TMix::Mixed(from.At(3, 2), to.At(3, 2), 0.4));
    // Asking by progress instead of by frame number must lead to the same plan, so nothing is
    // written and the count below stays at 1.
    EXPECT_TRUE(t.Render(0.4, from.View(), to.View(), out.View(), TBuffer::Kept).Empty())
        << "frame 4 again changes nothing";
    EXPECT_EQ(mix.Painted, 1);
    t.Render(1, from.View(), to.View(), out.View(), TBuffer::Kept);
    EXPECT_EQ(out.Difference(to), "");
    EXPECT_TRUE(out.GuardsIntact());
}

TEST(CustomEffect, CopiesWithAShiftMoveBothPictures) {
    const TTestPicture from = TTestPicture::Numbered(10, 4, FromSeed);
    const TTestPicture to = TTestPicture::Numbered(10, 4, ToSeed);
    const TPush push;
    TTransition t(push, 10, 4, 10);
    TTestPicture kept(10, 4);
    for (int k = 0; k < t.FrameCount(); ++k) {
        // Only the first frame is fresh, since nothing has been rendered into the buffer yet.
        // Every later one builds on the frame before, so a column that moved but was not rewritten
        // would show up as a wrong pixel.
        t.RenderFrame(k, from.View(), to.View(), kept.View(), k ? TBuffer::Kept : TBuffer::Fresh);
        const int moved = static_cast<int>(t.FrameProgress(k) * 10);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 10; ++x)
                ASSERT_EQ(kept.At(x, y),
                          x < 10 - moved ? from.At(x + moved, y) : to.At(x - (10 - moved), y))
                    << "frame " << k << " at (" << x << ", " << y << ")";
    }
}

} // namespace
} // namespace ombrix::transitions::testing
