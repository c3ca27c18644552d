// Bad pictures and sizes, as a C interface or a Python module would hand them on: refused with
// a text that says what is wrong, before anything is written or allocated.

#include "TestPicture.h"

namespace ombrix::transitions::testing {
namespace {

TEST(Views, EachProblemIsNamed) {
    // The default padding of 3 pixels makes the stride (8 + 3) * 4 = 44 bytes, while a row needs
    // 32.
    TTestPicture picture(8, 4);
    const TPixelView good = picture.View();
    // The 4 spare bytes keep a view that starts one byte in, and spans 4 rows of 32, inside the
    // buffer.
    std::vector<std::uint8_t> bytes(8 * 4 * 4 + 4);
    const struct {
        TConstPixelView View;
        TErrorKind Kind;
        const char* Text;
    } cases[] = {
        {TConstPixelView(nullptr, 8, 4, 32), TErrorKind::BadPixels, "the to picture has no pixels"},
        {TConstPixelView(good.Pixels, 10, 5, good.Stride), TErrorKind::SizeMismatch,
         "the to picture is 10x5, the transition 8x4"},
        {TConstPixelView(good.Pixels, 8, 4, 28), TErrorKind::BadPixels,
         "the to picture's stride of 28 bytes is shorter than a row of 32"},
        {TConstPixelView(good.Pixels, 8, 4, -44), TErrorKind::BadPixels,
         "the to picture's stride of -44 bytes is shorter than a row of 32"},
        {TConstPixelView(good.Pixels, 8, 4, 34), TErrorKind::BadPixels,
         "the to picture's stride of 34 bytes is not a multiple of 4"},
        {TConstPixelView(bytes.data() + 1, 8, 4, 32), TErrorKind::BadPixels,
         "the to picture's pixels do not start on a 4-byte boundary"},
    };
    for (const auto& c : cases) {
        const auto problem = CheckView(c.View, 8, 4, "the to picture");
        // Must stop the test when no problem comes back, since the next lines dereference the
        // result.
        ASSERT_TRUE(problem) << c.Text;
        EXPECT_STREQ(problem->what(), c.Text);
        EXPECT_EQ(problem->Kind(), c.Kind) << c.Text;
    }
    EXPECT_FALSE(CheckView(good, 8, 4, "the output"));
}

TEST(Views, SizesOutsideTheEnginesRangeAreNamed) {
    EXPECT_STREQ(CheckSize(0, 10)->what(), "the size 0x10 is not positive");
    EXPECT_STREQ(CheckSize(-3, -3)->what(), "the size -3x-3 is not positive");
    EXPECT_STREQ(CheckSize(32768, 1)->what(),
                 "the size 32768x1 is too large (at most 32767 a side and 268435456 pixels)");
    // Both sides are within 32767, but 400,000,000 pixels exceed the 268,435,456 allowed.
    EXPECT_TRUE(CheckSize(20000, 20000));
    // The widest side still passes with 8192 rows: 32767 * 8192 = 268,427,264 pixels, just under
    // the limit.
    EXPECT_FALSE(CheckSize(MaxSide, 8192));
    EXPECT_FALSE(CheckSize(1, 1));
    EXPECT_THROW(TTransition(TEffect::ViewExplode, 100000, 100000), ETransitionError);
    EXPECT_THROW(TTransition(TEffect::ViewExplode, 10, 10, 0), ETransitionError);
}

// Every refusal of a render leaves the output as it was.
TEST(Views, ARefusedRenderWritesNothing) {
    TTestPicture from = TTestPicture::Numbered(8, 4, FromSeed), to(8, 4), other(9, 4);
    TTestPicture out = TTestPicture::Filled(8, 4, 0x01020304);
    const TTestPicture before = out;
    // Rate 20 gives 100 div 20 + 2 = 7 frames, hence the range 0..6 in the texts below.
    TTransition t(TEffect::WipeDownSlide, 8, 4, 20);
    // Runs one render that has to throw, compares the exact text, then checks the output. A render
    // that returns normally is reported as accepted, and the output is still compared.
    auto refused = [&](auto render, const char* text) {
        try {
            render();
            ADD_FAILURE() << text << ": accepted";
        } catch (const ETransitionError& e) {
            EXPECT_STREQ(e.what(), text);
        }
        EXPECT_EQ(out.Difference(before), "") << text;
        // Difference looks at the picture's own pixels, so writes into the padding would show up
        // here alone.
        EXPECT_TRUE(out.GuardsIntact()) << text;
    };
    refused([&] { t.RenderFrame(0, other.View(), to.View(), out.View()); },
            "the from picture is 9x4, the transition 8x4");
    refused([&] { t.RenderFrame(0, from.View(), TConstPixelView(), out.View()); },
            "the to picture has no pixels");
    refused([&] { t.RenderFrame(7, from.View(), to.View(), out.View()); },
            "the frame 7 is outside 0..6");
    refused([&] { t.RenderFrame(-1, from.View(), to.View(), out.View()); },
            "the frame -1 is outside 0..6");
    refused([&] { t.RenderFrame(0, from.View(), out.View(), out.View()); },
            "the output shares pixels with the to picture");
    // A view into the middle of the output's rows overlaps it too.
    const TPixelView inside{out.View().Pixels + 8, 8, 4, out.View().Stride};
    refused([&] { t.Render(0.5, inside, to.View(), out.View()); },
            "the output shares pixels with the from picture");
    // The same picture as both from and to is fine.
    EXPECT_NO_THROW(t.RenderFrame(0, from.View(), from.View(), out.View()));
}

} // namespace
} // namespace ombrix::transitions::testing
