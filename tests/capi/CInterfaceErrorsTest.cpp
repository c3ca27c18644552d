// Every bad argument through the C interface is refused with -1, NULL or NaN and a text that
// says what is wrong, and touches no pixel.

#include "capi/CInterfaceFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

constexpr int Width = 12, Height = 9;
const double NaN = std::numeric_limits<double>::quiet_NaN();

// One refusal: the case's name, a piece of the error text it must leave and the call that must be
// refused.
struct TRefusal {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* Name;
    // The text the error holds, in part.
    const char* Says;
    std::function<bool()> Call; // true when the call was refused
};

class CInterfaceErrors : public ::testing::TestWithParam<TRefusal> {};

// What the refusals work on, made fresh for each case.
struct TWorld {
    TTestPicture From{Width, Height, 1}, To{Width, Height, 2}, Out{Width, Height, 3};
    TTransitionHandle T{ombrix_transition_new("WipeLeftRoll", Width, Height, 5)};
};
// The table's lambdas are built once, before any case runs, and capture nothing; they reach the
// pictures of the running case through this pointer, which is set only while a test body runs.
TWorld* world = nullptr;

// Pairs a good pixel pointer with whatever size and stride the case wants. The picture is static
// because the returned image only points into it.
ombrix_image Sized(int width, int height, int stride) {
    static TTestPicture large(64, 64, 4);
    return {large.Bytes.data(), width, height, stride};
}

// A working mask, so that the custom cases are refused for their size or rate and not for a
// missing function.
void FullMask(void*, double, unsigned char* mask, int width, int height, int stride) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            mask[y * stride + x] = 255;
}

// Fills in the transition and a valid progress, so a case need spoil only the argument it is
// about.
int Render(const ombrix_image* from, const ombrix_image* to, ombrix_image* out, double p = 0.5) {
    return ombrix_transition_render(world->T.Transition, p, from, to, out);
}

// The text in each row tells the intended refusal from a different one. Some rows look for the
// offending value itself, such as -3 for a height or 13x9 for a picture.
const TRefusal refusals[] = {
    {"UnknownEffect", "Nope", [] { return !ombrix_transition_new("Nope", 8, 8, 5); }},
    {"NullEffect", "effect", [] { return !ombrix_transition_new(nullptr, 8, 8, 5); }},
    {"ZeroWidth", "0", [] { return !ombrix_transition_new("ViewExplode", 0, 8, 5); }},
    {"NegativeHeight", "-3", [] { return !ombrix_transition_new("ViewExplode", 8, -3, 5); }},
    {"AbsurdSize", "100000",
     [] { return !ombrix_transition_new("ViewExplode", 100000, 100000, 5); }},
    {"RateZero", "rate", [] { return !ombrix_transition_new("ViewExplode", 8, 8, 0); }},
    {"RateAbove100", "rate", [] { return !ombrix_transition_new("ViewExplode", 8, 8, 101); }},
    {"CustomNullMix", "function",
     [] { return !ombrix_transition_new_custom_mix(nullptr, nullptr, 8, 8, 5); }},
    {"CustomNullMask", "function",
     [] { return !ombrix_transition_new_custom_mask(nullptr, nullptr, 8, 8, 5); }},
    {"CustomNullRows", "function",
     [] { return !ombrix_transition_new_custom_rows(nullptr, nullptr, 8, 8, 5); }},
    {"CustomZeroHeight", "0",
     [] { return !ombrix_transition_new_custom_mask(FullMask, nullptr, 8, 0, 5); }},
    {"CustomAbsurdSize", "100000",
     [] { return !ombrix_transition_new_custom_mask(FullMask, nullptr, 100000, 100000, 5); }},
    {"CustomRateAbove100", "rate",
     [] { return !ombrix_transition_new_custom_mask(FullMask, nullptr, 8, 8, 101); }},
    {"NullTransitionRender", "transition",
     [] {
         return ombrix_transition_render(nullptr, 0.5, &world->From.Image, &world->To.Image,
                                         &world->Out.Image) == -1;
     }},
    {"NullTransitionFrameCount", "transition",
     [] { return ombrix_transition_frame_count(nullptr) == -1; }},
    {"NullFrom", "from", [] { return Render(nullptr, &world->To.Image, &world->Out.Image) == -1; }},
    {"NullTo", "to", [] { return Render(&world->From.Image, nullptr, &world->Out.Image) == -1; }},
    {"NullOut", "out", [] { return Render(&world->From.Image, &world->To.Image, nullptr) == -1; }},
    {"NullPixels", "pixels",
     [] {
         // Size and stride are right, 12 by 9 with 48 bytes a row, so only the null pointer is
         // wrong.
         ombrix_image none{nullptr, Width, Height, Width * 4};
         return Render(&none, &world->To.Image, &world->Out.Image) == -1;
     }},
    {"OtherSize", "13x9",
     [] {
         // One column wider than the transition's 12, with a stride of 52 that fits its own width.
         ombrix_image other = Sized(13, 9, 13 * 4);
         return Render(&world->From.Image, &other, &world->Out.Image) == -1;
     }},
    {"ShortStride", "stride",
     [] {
         // 47 bytes, one less than the 48 that 12 pixels of 4 bytes take.
         ombrix_image shortRows = Sized(Width, Height, Width * 4 - 1);
         return Render(&world->From.Image, &world->To.Image, &shortRows) == -1;
     }},
    {"NegativeStride", "stride",
     [] {
         ombrix_image backwards = Sized(Width, Height, -Width * 4);
         return Render(&backwards, &world->To.Image, &world->Out.Image) == -1;
     }},
    {"OutIsFrom", "out",
     [] { return Render(&world->From.Image, &world->To.Image, &world->From.Image) == -1; }},
    {"ProgressAbove1", "progress",
     [] { return Render(&world->From.Image, &world->To.Image, &world->Out.Image, 1.0001) == -1; }},
    {"ProgressBelow0", "progress",
     [] { return Render(&world->From.Image, &world->To.Image, &world->Out.Image, -0.5) == -1; }},
    {"ProgressNaN", "progress",
     [] { return Render(&world->From.Image, &world->To.Image, &world->Out.Image, NaN) == -1; }},
    {"FramePastTheLast", "frame",
     [] {
         // Frames run from 0 to count - 1, so count itself is the first one outside.
         const int count = ombrix_transition_frame_count(world->T.Transition);
         return ombrix_transition_render_frame(world->T.Transition, count, &world->From.Image,
                                               &world->To.Image, &world->Out.Image) == -1;
     }},
    {"NegativeFrame", "frame",
     [] {
         return ombrix_transition_render_frame(world->T.Transition, -1, &world->From.Image,
                                               &world->To.Image, &world->Out.Image) == -1;
     }},
    {"ChangedRectOutside", "rect",
     [] {
         ombrix_rect r;
         return ombrix_transition_changed_rect(world->T.Transition, 99, &r) == -1;
     }},
    {"ChangedRectNull", "rect",
     [] { return ombrix_transition_changed_rect(world->T.Transition, 0, nullptr) == -1; }},
    {"UnknownEasing", "bounce", [] { return std::isnan(ombrix_ease("bounce", 0.5)); }},
    {"NullEasing", "easing", [] { return std::isnan(ombrix_ease(nullptr, 0.5)); }},
    {"EasingAtNaN", "NaN", [] { return std::isnan(ombrix_ease("linear", NaN)); }},
    {"BadCubicBezier", "cubic-bezier",
     [] { return std::isnan(ombrix_ease("cubic-bezier(2, 0, 1, 1)", 0.5)); }},
    {"PlayerUnknownEasing", "bounce", [] { return !ombrix_player_new(1000, "bounce"); }},
    {"PlayerNegativeDuration", "duration", [] { return !ombrix_player_new(-1, "linear"); }},
    {"PlayerNaNDuration", "duration", [] { return !ombrix_player_new(NaN, "linear"); }},
    {"PlayerNull", "player", [] { return ombrix_player_start(nullptr, 0) == -1; }},
    {"MotionWatcherNullDescriptor", "watcher",
     [] { return ombrix_motion_watcher_descriptor(nullptr) == -1; }},
    {"MotionWatcherNullDispatch", "watcher",
     [] { return ombrix_motion_watcher_dispatch(nullptr) == -1; }},
    {"MotionWatcherNullReduced", "watcher",
     [] { return ombrix_motion_watcher_reduced(nullptr) == -1; }},
    {"MotionWatcherNullDescription", "watcher",
     [] { return !ombrix_motion_watcher_description(nullptr); }},
    {"PlayerFrameCountAtZeroFps", "fps",
     [] {
         // The result is kept so the player can be freed before returning. The error text is read
         // after that free, so the free must leave it alone.
         ombrix_player* p = ombrix_player_new(1000, nullptr);
         const bool refused = ombrix_player_frame_count(p, 0) == -1;
         ombrix_player_free(p);
         return refused;
     }},
};

// Runs one row of the table against a world of its own: the call must report refusal, the error
// text must contain the row's words and the output picture must be byte for byte what it was.
TEST_P(CInterfaceErrors, AreRefusedWithATextAndLeaveTheOutput) {
    TWorld fresh;
    world = &fresh;
    ASSERT_NE(fresh.T.Transition, nullptr) << ombrix_last_error();
    const std::vector<uint8_t> outBefore = fresh.Out.Bytes;
    const TRefusal& refusal = GetParam();
    EXPECT_TRUE(refusal.Call());
    // Copied at once, because the next failure writes over the same text.
    const std::string said = ombrix_last_error();
    EXPECT_NE(said.find(refusal.Says), std::string::npos) << "said: " << said;
    EXPECT_EQ(fresh.Out.Bytes, outBefore);
    world = nullptr;
}

// The row's Name replaces the index in the test's name, as in
// Refusals/CInterfaceErrors.AreRefusedWithATextAndLeaveTheOutput/ZeroWidth.
INSTANTIATE_TEST_SUITE_P(Refusals, CInterfaceErrors, ::testing::ValuesIn(refusals),
                         [](const auto& info) { return std::string(info.param.Name); });

// The text's pointer stays valid across failures, as SDL_GetError's does; a text too long
// for its room is cut whole UTF-8 characters short of it.
TEST(CInterfaceLastError, StaysWhereItIsAndCutsLongTextsAtACharacter) {
    ASSERT_EQ(ombrix_transition_new("Nope", 8, 8, 5), nullptr);
    const char* kept = ombrix_last_error();
    std::string longName; // 2000 bytes of two-byte characters
    for (int i = 0; i < 1000; ++i)
        longName += "\u00e9";
    // The text's fixed start is 19 bytes, so the two-byte characters begin at odd offsets with pad
    // 0 and at even ones with pad 1. Wherever the room ends, a plain cut would split a character
    // in one of the two: 1023 bytes suits pad 0, while pad 1 has to stop at 1022.
    for (size_t pad : {0, 1})
        for (const std::string& name : {std::string("Short"), std::string(pad, 'y') + longName}) {
            ASSERT_EQ(ombrix_transition_new(name.c_str(), 8, 8, 5), nullptr);
            EXPECT_EQ(ombrix_last_error(), kept);
            const std::string said = kept;
            EXPECT_EQ(said.rfind("no effect is named ", 0), 0u) << said.substr(0, 40);
            EXPECT_LT(said.size(), 1024u);
            // The uncut text: 24 bytes for Short, 2019 or 2020 for the long name, so only the long
            // ones are cut.
            const std::string whole = "no effect is named " + name;
            // What is kept is the text's start, ending on a character's boundary.
            EXPECT_EQ(whole.compare(0, said.size(), said), 0);
            if (said.size() < whole.size()) {
                // UTF-8 continuation bytes are 10xxxxxx. The first byte dropped may be 0xC3, which
                // starts a character and gives 0xC0, but not 0xA9, which gives 0x80.
                EXPECT_NE(static_cast<unsigned char>(whole[said.size()]) & 0xC0, 0x80);
            }
        }
}

// There is nothing to assert: each call only has to return, so clean-up may follow a failed
// creation.
TEST(CInterfaceFree, TakesNull) {
    ombrix_transition_free(nullptr);
    ombrix_player_free(nullptr);
    ombrix_motion_watcher_free(nullptr);
}

} // namespace
