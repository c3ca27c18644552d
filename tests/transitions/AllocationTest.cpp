// A render allocates nothing: every frame of every effect, from scratch, into a kept buffer and
// at progresses between frames, counted through this program's allocation functions.

#include "TestPicture.h"

#include <cstdlib>
#include <new>

namespace {
thread_local long Allocations = 0;
} // namespace

void* operator new(std::size_t size) {
    ++Allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace ombrix::transitions::testing {
namespace {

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
            const long before = Allocations;
            for (int k = 0; k < t.FrameCount(); ++k) {
                t.RenderFrame(k, from.View(), to.View(), out.View(), TBuffer::Kept);
                t.Render((k + 0.5) / t.FrameCount(), from.View(), to.View(), out.View(),
                         TBuffer::Kept);
                t.RenderFrame(k, from.View(), to.View(), out.View());
                painter.Paint(stepper.Tick(static_cast<TEffect>(e), rate), to.View(), from.View(),
                              out.View(), TAlpha::Composite);
            }
            EXPECT_EQ(Allocations - before, 0) << EffectLabel(e) << " at " << rate;
        }
}

} // namespace
} // namespace ombrix::transitions::testing
