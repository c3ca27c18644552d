// The gradient control's defaults, which writes draw at once and which only invalidate, and the
// error of an immediate drawing without a parent.

#include "GradientFillFixture.h"

#include "support/ThrowsWithText.h"
#include "vcl/core/Exceptions.h"

#include <functional>
#include <string>

using ombrix::testing::ThrowsWithText;

namespace ombrix::testing {
namespace {

// The bare control has no owner or parent, and only getters are called, so nothing here needs a
// window. The tables below build on these values: their "Same..." rows write clBlue, clBlack,
// fdTopToBottom and 16 again, so a changed default would turn such a row into a write of a new
// value.
TEST_F(GradientFillFixture, CreatedWithTheDefaults) {
    TGradientFill fill(nullptr);
    EXPECT_EQ(fill.Left(), 0);
    EXPECT_EQ(fill.Top(), 0);
    EXPECT_EQ(fill.Width(), 105);
    EXPECT_EQ(fill.Height(), 105);
    EXPECT_FALSE(fill.AutoSize());
    EXPECT_EQ(fill.BeginColor(), vcl::clBlue);
    EXPECT_EQ(fill.EndColor(), vcl::clBlack);
    EXPECT_EQ(fill.FillDirection(), fdTopToBottom);
    EXPECT_EQ(fill.NumberOfColors(), 16);
}

// The two flags are independent. A colour write sets both, a band count write only invalidates,
// and writing the direction already held does neither.
struct WriteCase {
    const char* Name;
    std::function<void(TGradientFill&)> Write;
    bool DrawsAtOnce;
    bool Invalidates;
};

// Setters treat an unchanged value differently: the colours draw and invalidate again, the band
// count invalidates again, and the direction returns without effect.
const WriteCase WriteCases[] = {
    {"NewBeginColor", [](TGradientFill& f) { f.SetBeginColor(vcl::clRed); }, true, true},
    {"SameBeginColor", [](TGradientFill& f) { f.SetBeginColor(vcl::clBlue); }, true, true},
    {"NewEndColor", [](TGradientFill& f) { f.SetEndColor(vcl::clWhite); }, true, true},
    {"SameEndColor", [](TGradientFill& f) { f.SetEndColor(vcl::clBlack); }, true, true},
    {"NewDirection", [](TGradientFill& f) { f.SetFillDirection(fdBottomToTop); }, true, true},
    {"SameDirection", [](TGradientFill& f) { f.SetFillDirection(fdTopToBottom); }, false, false},
    {"NumberOfColors", [](TGradientFill& f) { f.SetNumberOfColors(4); }, false, true},
    {"SameNumberOfColors", [](TGradientFill& f) { f.SetNumberOfColors(16); }, false, true},
    {"AutoSize", [](TGradientFill& f) { f.SetAutoSize(true); }, false, true},
};

// Adds a marker to the fixture, so that a test can tell pixels drawn by the write itself from
// pixels left over from the paint in SetUp.
class GradientWrites : public GradientFillFixture, public ::testing::WithParamInterface<WriteCase> {
protected:
    static constexpr vcl::TPixel Marker = 0x123456;
    // Paints the control's place on the surface in a colour no gradient here has.
    void Mark() {
        // Writing straight to the surface raises no invalidation, so an invalid area found
        // afterwards comes from the write under test.
        for (int y = 0; y < Fill->Height(); ++y)
            for (int x = 0; x < Fill->Width(); ++x)
                Surface(x, y) = Marker;
    }
};

// An immediate drawing replaces the marker before any paint message; an invalidation shows as
// the form's invalid area and leads to one paint.
TEST_P(GradientWrites, DrawAtOnceOrOnlyInvalidate) {
    const WriteCase& c = GetParam();
    // SetUp has already handled its messages. An area still pending here would be mistaken for the
    // write's own and would add to the paint count.
    ASSERT_FALSE(Form->HasInvalidArea());
    // Showing the form in SetUp has already painted the control, so the count starts again from
    // here.
    Fill->Paints = 0;
    Mark();
    c.Write(*Fill);

    const int w = Fill->Width(), h = Fill->Height();
    // The upward and leftward directions put the end colour at the top left. For NewDirection,
    // first is therefore black and last is blue. Both are read after the write, so they follow the
    // new value.
    const bool reversed =
        Fill->FillDirection() == fdBottomToTop || Fill->FillDirection() == fdRightToLeft;
    const vcl::TColor first = reversed ? Fill->EndColor() : Fill->BeginColor();
    const vcl::TColor last = reversed ? Fill->BeginColor() : Fill->EndColor();
    if (c.DrawsAtOnce) {
        EXPECT_EQ(Surface(0, 0), vcl::ColorToPixel(first));
        EXPECT_EQ(Surface(w - 1, h - 1), vcl::ColorToPixel(last));
    } else {
        EXPECT_EQ(Surface(0, 0), Marker);
        EXPECT_EQ(Surface(w - 1, h - 1), Marker);
    }
    const vcl::TRect place = vcl::Bounds(FillLeft, FillTop, w, h);
    EXPECT_EQ(Form->HasInvalidArea(), c.Invalidates);
    if (c.Invalidates) {
        // The invalid area may be larger than the control but must cover it whole, hence the
        // comparison of the intersection with the control's own rectangle.
        EXPECT_EQ(vcl::Intersect(Form->InvalidArea(), place), place);
    }

    App->ProcessMessages();
    // Rows that also drew at once still expect 1, so the immediate drawing must not be counted as
    // a call of Paint.
    EXPECT_EQ(Fill->Paints, c.Invalidates ? 1 : 0);
    if (c.Invalidates) {
        EXPECT_EQ(Shown(0, 0), first);
    } else {
        // With no paint due, the surface must still be as the write left it. Of the present rows
        // only SameDirection comes here, and it expects the marker.
        EXPECT_EQ(Surface(0, 0), c.DrawsAtOnce ? vcl::ColorToPixel(first) : Marker);
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, GradientWrites, ::testing::ValuesIn(WriteCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GradientFillFixture, NewBandCountShowsOnTheNextPaint) {
    // Band 4 starts at MulDiv(4, 105, 16) = 26, and its blue is 255 - MulDiv(4, 255, 15) = 255 -
    // 68 = 187. With 4 bands, band 1 also starts at row 26, and its blue is 255 - 255 / 3 = 170.
    // The one row thus shows both counts.
    const vcl::TColor before = Shown(0, 26); // band 4 of 16
    EXPECT_EQ(before, Rgb(0, 0, 187));
    Fill->SetNumberOfColors(4);
    // The surface keeps the old band until the paint message is handled, because a count write
    // does not draw.
    EXPECT_EQ(Surface(0, 26), vcl::ColorToPixel(before));
    App->ProcessMessages();
    EXPECT_EQ(Shown(0, 26), Rgb(0, 0, 170)); // band 1 of 4
}

TEST_F(GradientFillFixture, AutoSizeChangesNeitherSizeNorDrawing) {
    std::vector<vcl::TColor> before;
    // Bands are 6 or 7 rows high, so steps of 7 rows give 15 samples, each in a different band. A
    // shifted edge or changed colour is likely to show in one of them.
    for (int y = 0; y < Fill->Height(); y += 7)
        before.push_back(Shown(50, y));
    Fill->SetAutoSize(true);
    App->ProcessMessages();
    EXPECT_TRUE(Fill->AutoSize());
    EXPECT_EQ(Fill->Width(), 105);
    EXPECT_EQ(Fill->Height(), 105);
    std::vector<vcl::TColor> after;
    for (int y = 0; y < Fill->Height(); y += 7)
        after.push_back(Shown(50, y));
    EXPECT_EQ(after, before);
}

// Kept reads the value back through the getter, which shows that a setter stored it even when its
// drawing threw.
struct OrphanCase {
    const char* Name;
    std::function<void(TGradientFill&)> Write;
    std::function<bool(const TGradientFill&)> Kept;
    bool Draws;
};

// SameBeginColor is expected to fail although it changes nothing, since a colour write draws
// regardless. SameFillDirection passes because it stops before drawing.
const OrphanCase OrphanCases[] = {
    {"BeginColor", [](TGradientFill& f) { f.SetBeginColor(vcl::clRed); },
     [](const TGradientFill& f) { return f.BeginColor() == vcl::clRed; }, true},
    {"SameBeginColor", [](TGradientFill& f) { f.SetBeginColor(vcl::clBlue); },
     [](const TGradientFill& f) { return f.BeginColor() == vcl::clBlue; }, true},
    {"EndColor", [](TGradientFill& f) { f.SetEndColor(vcl::clRed); },
     [](const TGradientFill& f) { return f.EndColor() == vcl::clRed; }, true},
    {"FillDirection", [](TGradientFill& f) { f.SetFillDirection(fdLeftToRight); },
     [](const TGradientFill& f) { return f.FillDirection() == fdLeftToRight; }, true},
    {"SameFillDirection", [](TGradientFill& f) { f.SetFillDirection(fdTopToBottom); },
     [](const TGradientFill& f) { return f.FillDirection() == fdTopToBottom; }, false},
    {"NumberOfColors", [](TGradientFill& f) { f.SetNumberOfColors(2); },
     [](const TGradientFill& f) { return f.NumberOfColors() == 2; }, false},
    {"AutoSize", [](TGradientFill& f) { f.SetAutoSize(true); },
     [](const TGradientFill& f) { return f.AutoSize(); }, false},
};

class GradientOrphan : public GradientFillFixture,
                       public ::testing::WithParamInterface<OrphanCase> {};

// Without a parent an immediate drawing fails after the value is stored; the value is used once
// the control has a parent.
TEST_P(GradientOrphan, DrawingWithoutParentFailsAndKeepsTheValue) {
    const OrphanCase& c = GetParam();
    // The form is the owner but not the parent: it frees the control, yet gives it no window to
    // draw on. The name is set because the expected error text quotes it.
    auto* orphan = new TGradientFill(Form);
    orphan->SetName("GradientFill2");
    if (c.Draws) {
        EXPECT_TRUE(ThrowsWithText<vcl::EInvalidOperation>(
            [&] { c.Write(*orphan); }, "Control 'GradientFill2' has no parent window"));
    } else {
        EXPECT_NO_THROW(c.Write(*orphan));
    }
    EXPECT_TRUE(c.Kept(*orphan));
    // A control without a parent must not invalidate its owner's window, whether the write threw
    // or not.
    EXPECT_FALSE(Form->HasInvalidArea());

    // Placed right of the fixture's control; the first band shows what was stored.
    orphan->SetLeft(150);
    // The fixture's control covers columns 7 to 111, so column 150 is clear of it. Top stays 0,
    // which makes (150, 0) the new control's top left pixel.
    orphan->SetParent(Form);
    App->ProcessMessages();
    const bool reversed =
        orphan->FillDirection() == fdBottomToTop || orphan->FillDirection() == fdRightToLeft;
    EXPECT_EQ(vcl::PixelToColor(Screen->PixelAt(Form->WindowId(), 150, 0)),
              reversed ? orphan->EndColor() : orphan->BeginColor());
}

INSTANTIATE_TEST_SUITE_P(Writes, GradientOrphan, ::testing::ValuesIn(OrphanCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace ombrix::testing
