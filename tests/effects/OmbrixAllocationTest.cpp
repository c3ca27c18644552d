// A frame allocates nothing: the ticks of a second run of every effect, as asked and under
// reduced motion, counted through the global allocation functions of this test program.

#include "OmbrixFixture.h"
#include "support/AllocationCount.h"

namespace ombrix::testing {
namespace {

TEST_F(OmbrixFixture, TicksAllocateNothing) {
    ombrix->Timer()->SetOnTimer(originalOnTimer); // without the counting wrapper
    Load(64, 48);
    // Every effect of the engine's list, as asked and as the crossfade of reduced motion.
    for (TReducedMotion reduction : {rmOff, rmCrossfade}) {
        ombrix->SetReducedMotion(reduction);
        for (int e = 0; e < transitions::AllEffectCount; ++e) {
            const auto effect = static_cast<TEffect>(e);
            long during = 0;
            for (int run = 0; run < 2; ++run) {
                // The first run makes what a transition needs once (the snapshot's bitmap, the
                // copies' tables, a rendered effect's transition and frame buffer).
                Start(effect, 10);
                during = 0;
                for (int i = 0; i < 20 && ombrix->Busy(); ++i) {
                    const long before = AllocationCount();
                    ombrix->Timer()->Tick();
                    during += AllocationCount() - before;
                    App->PresentAll();
                }
                ASSERT_FALSE(ombrix->Busy());
            }
            EXPECT_EQ(during, 0) << EffectName(effect) << ", "
                                 << TOmbrix::ReducedMotionNames[reduction];
        }
    }
}

} // namespace
} // namespace ombrix::testing
