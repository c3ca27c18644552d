// The C interface over the engine: effects, frames from the first picture to the second, the
// changed rectangles of a kept buffer, and the last error of each thread.

#include "capi/CInterfaceFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

TEST(CInterfaceEffects, NamesTheComponentsEffectsFirstThenTheMixingOnesAndNullOutside) {
    // Callers can hold effects by index, so the count and the borders are pinned: 0 to 20 are the
    // component's effects, 21 to 42 the mixing ones, 21 + 22 = 43.
    ASSERT_EQ(ombrix_effect_count(), 43);
    EXPECT_STREQ(ombrix_effect_name(4), "ViewExplode");
    EXPECT_STREQ(ombrix_effect_name(20), "VertCurtainRoll");
    EXPECT_STREQ(ombrix_effect_name(21), "Crossfade");
    EXPECT_STREQ(ombrix_effect_name(42), "SoftWipeDown");
    EXPECT_EQ(ombrix_effect_name(-1), nullptr);
    // The count itself is the first index past the end.
    EXPECT_EQ(ombrix_effect_name(ombrix_effect_count()), nullptr);
}

TEST(CInterfaceEffects, EachNameMakesATransition) {
    // Runs to the count the library reports, so an effect added later is tried here without a
    // change to the loop.
    for (int i = 0; i < ombrix_effect_count(); ++i) {
        TTransitionHandle t(ombrix_transition_new(ombrix_effect_name(i), 8, 8, 5));
        EXPECT_NE(t.Transition, nullptr) << ombrix_effect_name(i) << ": " << ombrix_last_error();
    }
}

TEST(CInterfaceEffects, NamesAreTakenWithoutRegardToCase) {
    TTransitionHandle t(ombrix_transition_new("wipeleftroll", 8, 8, 5));
    EXPECT_NE(t.Transition, nullptr) << ombrix_last_error();
}

struct TFamilyCase {
    const char* Effect;
    // Passed on as the last argument of ombrix_transition_new.
    int Rate;
};

class CInterfaceFrames : public ::testing::TestWithParam<TFamilyCase> {};

TEST_P(CInterfaceFrames, GoFromTheFirstPictureToTheSecondInEveryBuffer) {
    const TFamilyCase& c = GetParam();
    // The odd sizes leave no room for code that counts on even or aligned widths. out has 12 bytes
    // of padding a row, a stride of 160 against 148, and noise of its own that a frame must cover.
    TTestPicture from(37, 23, 1), to(37, 23, 2), out(37, 23, 3, 12);
    TTransitionHandle t(ombrix_transition_new(c.Effect, 37, 23, c.Rate));
    ASSERT_NE(t.Transition, nullptr) << ombrix_last_error();
    const int count = ombrix_transition_frame_count(t.Transition);
    // With fewer than two frames, frame 0 and frame count - 1 would be the same one and could not
    // show both pictures.
    ASSERT_GE(count, 2);
    ASSERT_EQ(ombrix_transition_render_frame(t.Transition, 0, &from.Image, &to.Image, &out.Image),
              0);
    // Pixels drops the padding, so buffers of different strides compare equal: 37 * 23 * 4 = 3404
    // bytes on either side.
    EXPECT_EQ(out.Pixels(), from.Pixels());
    ASSERT_EQ(
        ombrix_transition_render_frame(t.Transition, count - 1, &from.Image, &to.Image, &out.Image),
        0);
    EXPECT_EQ(out.Pixels(), to.Pixels());
    // out holds the second picture by now, so going back to progress 0 has to replace all of it.
    ASSERT_EQ(ombrix_transition_render(t.Transition, 0.0, &from.Image, &to.Image, &out.Image), 0);
    EXPECT_EQ(out.Pixels(), from.Pixels());
    ASSERT_EQ(ombrix_transition_render(t.Transition, 1.0, &from.Image, &to.Image, &out.Image), 0);
    EXPECT_EQ(out.Pixels(), to.Pixels());
}

TEST_P(CInterfaceFrames, UpdateOfAKeptBufferGivesTheFramesOfRenderAndChangesOnlyItsRectangles) {
    const TFamilyCase& c = GetParam();
    const int width = 41, height = 29;
    // kept has rows of 41 * 4 + 8 = 172 bytes and begins as noise, so the first update cannot
    // count on an earlier frame being there.
    TTestPicture from(width, height, 4), to(width, height, 5), kept(width, height, 6, 8),
        fresh(width, height, 7);
    TTransitionHandle t(ombrix_transition_new(c.Effect, width, height, c.Rate));
    ASSERT_NE(t.Transition, nullptr) << ombrix_last_error();
    std::vector<uint8_t> before;
    // The list holds a tiny step (0.4 to 0.41), both ends, and a step backwards (1.0 to 0.5),
    // since an update must work from whatever the buffer showed last.
    for (double p : {0.0, 0.13, 0.4, 0.41, 0.77, 1.0, 0.5}) {
        before = kept.Bytes;
        ASSERT_EQ(ombrix_transition_update(t.Transition, p, &from.Image, &to.Image, &kept.Image), 0)
            << ombrix_last_error();
        // Everything outside the changed rectangles, the rows' padding too, is as it was.
        std::vector<bool> inside(kept.Bytes.size());
        // The rectangles are read before the render further down, because a render sets them too.
        for (int i = 0; i < ombrix_transition_changed_count(t.Transition); ++i) {
            ombrix_rect r;
            ASSERT_EQ(ombrix_transition_changed_rect(t.Transition, i, &r), 0);
            // Checked before the marking below, which uses these values as indices into inside.
            ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 &&
                        r.x + r.width <= width && r.y + r.height <= height);
            // x counts bytes here: a rectangle with x 2 and width 3 marks bytes 8 to 19 of each of
            // its rows. Padding, from byte 164 on, is never marked.
            for (int y = r.y; y < r.y + r.height; ++y)
                for (int x = 4 * r.x; x < 4 * (r.x + r.width); ++x)
                    inside[static_cast<size_t>(y * kept.Image.stride + x)] = true;
        }
        for (size_t i = 0; i < inside.size(); ++i)
            if (!inside[i]) {
                // An assertion rather than an expectation, so that one stray area does not print a
                // message for every byte of it.
                ASSERT_EQ(kept.Bytes[i], before[i]) << "byte " << i << " at " << p;
            }
        // A whole frame drawn into another buffer is the reference. It comes between two updates
        // of kept, so the next update also shows that this does not disturb it.
        ASSERT_EQ(ombrix_transition_render(t.Transition, p, &from.Image, &to.Image, &fresh.Image),
                  0);
        EXPECT_EQ(kept.Pixels(), fresh.Pixels()) << c.Effect << " at " << p;
    }
}

// The effect's name becomes the test's name, and GoogleTest wants those unique within a suite, so
// an effect can be listed here only once.
INSTANTIATE_TEST_SUITE_P(
    Families, CInterfaceFrames,
    ::testing::Values(TFamilyCase{"ViewExplode", 5}, TFamilyCase{"HideImplode", 7},
                      TFamilyCase{"HideZoomOut", 10}, TFamilyCase{"WipeRightSlide", 3},
                      TFamilyCase{"WipeUpStretch", 5}, TFamilyCase{"SideCurtainRoll", 50},
                      TFamilyCase{"VertCurtainRoll", 100}, TFamilyCase{"Crossfade", 10},
                      TFamilyCase{"FadeWhite", 5}, TFamilyCase{"Dissolve", 5},
                      TFamilyCase{"PushDown", 7}, TFamilyCase{"ClockWipe", 5},
                      TFamilyCase{"BlindsVertical", 5}, TFamilyCase{"Pixelize", 10},
                      TFamilyCase{"SoftWipeLeft", 5}),
    [](const auto& info) { return std::string(info.param.Effect); });

TEST(CInterfaceChanges, ARenderThatFailsHasChangedNothing) {
    TTestPicture from(16, 8, 1), to(16, 8, 2), out(16, 8, 3);
    TTransitionHandle t(ombrix_transition_new("WipeRightRoll", 16, 8, 5));
    // A transition that has drawn nothing yet reports no rectangles.
    EXPECT_EQ(ombrix_transition_changed_count(t.Transition), 0);
    ASSERT_EQ(ombrix_transition_render(t.Transition, 0.5, &from.Image, &to.Image, &out.Image), 0);
    EXPECT_GT(ombrix_transition_changed_count(t.Transition), 0);
    // Progress 2.0 lies past the end and is refused. The count must drop from the last render's
    // value to 0, or a caller would present areas that this call did not draw.
    ASSERT_EQ(ombrix_transition_update(t.Transition, 2.0, &from.Image, &to.Image, &out.Image), -1);
    EXPECT_EQ(ombrix_transition_changed_count(t.Transition), 0);
}

TEST(CInterfaceThreads, DistinctTransitionsOnDistinctThreadsGiveTheFramesOfOne) {
    const char* effects[] = {"ViewZoomOut", "WipeLeftStretch", "HideZoomIn", "SideCurtainRoll"};
    const int width = 160, height = 120;
    TTestPicture from(width, height, 8), to(width, height, 9);
    // got has its four elements from the start, so each thread fills its own one without a lock
    // and without the vector moving.
    std::vector<std::vector<uint8_t>> expected, got(4);
    for (const char* effect : effects) {
        TTestPicture out(width, height, 0);
        TTransitionHandle t(ombrix_transition_new(effect, width, height, 5));
        // The expected frames are made one after another on this thread, before any other thread
        // starts.
        ombrix_transition_render(t.Transition, 0.45, &from.Image, &to.Image, &out.Image);
        expected.push_back(out.Pixels());
    }
    std::vector<std::thread> threads;
    // i is captured by value because the loop goes on changing it while the threads run.
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&, i] {
            TTestPicture out(width, height, 0);
            TTransitionHandle t(ombrix_transition_new(effects[i], width, height, 5));
            // Repeated so that the threads really overlap; the picture of the last round is the
            // one compared.
            for (int k = 0; k < 30; ++k)
                ombrix_transition_render(t.Transition, 0.45, &from.Image, &to.Image, &out.Image);
            got[static_cast<size_t>(i)] = out.Pixels();
        });
    // got may be read only after the joins.
    for (std::thread& thread : threads)
        thread.join();
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(got[i], expected[i]) << effects[i];
}

TEST(CInterfaceThreads, EachThreadHasItsOwnLastError) {
    EXPECT_EQ(ombrix_transition_new("NoSuchEffect", 8, 8, 5), nullptr);
    // Kept as a copy, to be compared at the end with what this thread then reports.
    const std::string here = ombrix_last_error();
    EXPECT_NE(here.find("NoSuchEffect"), std::string::npos) << here;
    // Starts as a text that is not empty, so that the empty result below must have come from the
    // thread.
    std::string there = "unset";
    // The thread is joined before there is read.
    std::thread([&] { there = ombrix_last_error(); }).join();
    EXPECT_EQ(there, "");
    EXPECT_EQ(ombrix_last_error(), here);
}

} // namespace
