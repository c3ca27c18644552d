// No global state: two transitions composing on two threads at once give the bytes they give
// one after the other. (Run under ThreadSanitizer as well, by run-tests.sh.)

#include "TestPicture.h"

#include <atomic>
#include <thread>

namespace ombrix::transitions::testing {
namespace {

// Every frame of a transition, from scratch and into a kept buffer, over and over; the frames
// of the last round.
std::vector<TTestPicture> Play(TEffect effect, const TTestPicture& from, const TTestPicture& to,
                               int rounds, std::atomic<int>* ready) {
    TTransition t(effect, from.Width(), from.Height(), 3);
    t.SetAlpha(TAlpha::Composite);
    if (ready) {
        // Both threads start composing together.
        ready->fetch_add(1);
        while (ready->load() < 2)
            std::this_thread::yield();
    }
    std::vector<TTestPicture> frames;
    TTestPicture kept(from.Width(), from.Height());
    for (int round = 0; round < rounds; ++round) {
        frames.clear();
        for (int k = 0; k < t.FrameCount(); ++k) {
            t.RenderFrame(k, from.View(), to.View(), kept.View(),
                          k ? TBuffer::Kept : TBuffer::Fresh);
            TTestPicture fresh(from.Width(), from.Height());
            t.Render(t.FrameProgress(k), from.View(), to.View(), fresh.View());
            if (!(fresh == kept)) return {};
            frames.push_back(fresh);
        }
    }
    return frames;
}

TEST(Threads, TwoTransitionsAtOnceGiveTheBytesOfOneAfterTheOther) {
    const TTestPicture from = TTestPicture::Numbered(64, 48, FromSeed, true);
    const TTestPicture to = TTestPicture::Numbered(64, 48, ToSeed, true);
    const TEffect effects[2] = {TEffect::HideZoomOut, TEffect::WipeLeftSlide};
    std::vector<TTestPicture> alone[2], together[2];
    for (int i = 0; i < 2; ++i)
        alone[i] = Play(effects[i], from, to, 1, nullptr);
    std::atomic<int> ready{0};
    std::thread first([&] { together[0] = Play(effects[0], from, to, 5, &ready); });
    std::thread second([&] { together[1] = Play(effects[1], from, to, 5, &ready); });
    first.join();
    second.join();
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(together[i].size(), alone[i].size()) << EffectName(effects[i]);
        ASSERT_FALSE(alone[i].empty());
        for (size_t k = 0; k < alone[i].size(); ++k)
            ASSERT_EQ(together[i][k].Difference(alone[i][k]), "")
                << EffectName(effects[i]) << ", frame " << k;
    }
}

} // namespace
} // namespace ombrix::transitions::testing
