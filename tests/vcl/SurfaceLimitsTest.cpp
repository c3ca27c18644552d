// The largest window and form surface: the whole client area, past 8192 pixels a side.

#include "support/HeadlessApp.h"
#include "vcl/screen/HeadlessScreen.h"

#include <gtest/gtest.h>

#include <utility>

using namespace vcl;

namespace {

struct SurfaceLimits : ::testing::Test, ombrix::testing::HeadlessApp {};

// Past 8192 a side the window and the surface hold the whole client area (the limit of
// 8192 x 8192 in all is not tried: it takes 512 MB).
TEST_F(SurfaceLimits, AWindowHoldsItsWholeClientAreaPast8192ASide) {
    for (const auto& [width, height] : {std::pair{64, 20000}, {20000, 64}, {40000, 10}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        TForm* form = ShownForm(width, height);
        EXPECT_EQ(form->ClientHeight(), height);
        const TPixelView surface = form->SurfaceView();
        EXPECT_EQ(surface.Width, form->ClientWidth());
        EXPECT_EQ(surface.Height, form->ClientHeight());
        const auto* window = Screen->Find(form->WindowId());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Params.ClientWidth, form->ClientWidth());
        EXPECT_EQ(window->Params.ClientHeight, form->ClientHeight());
        delete form;
    }
}

} // namespace
