// What a paint of the gradient control shows: band edges and colours in each direction, the
// edge cases of the band count and the size, and system colours.

#include "GradientFillFixture.h"

#include "vcl/core/SysUtils.h"

#include <string>
#include <vector>

namespace ombrix::testing {
namespace {

struct BandCase {
    const char* Name;
    TFillDirection Direction;
    int Extent; // along the bands' order
    int Bands;
    vcl::TColor Begin, End;
    std::vector<int> Edges;           // Bands + 1 entries
    std::vector<vcl::TColor> Colours; // one a band, as drawn
};

constexpr int Cross = 6; // size of the control across the bands

const char* const DirectionNames[] = {"TopToBottom", "BottomToTop", "LeftToRight", "RightToLeft"};

// Four bands over ten rows or columns, red to black in the direction's order or against it.
const std::vector<int> TenInFour = {0, 3, 5, 8, 10};
const std::vector<vcl::TColor> RedToBlack = {Rgb(255, 0, 0), Rgb(170, 0, 0), Rgb(85, 0, 0),
                                             Rgb(0, 0, 0)};
const std::vector<vcl::TColor> BlackToRed(RedToBlack.rbegin(), RedToBlack.rend());

const BandCase BandCases[] = {
    {"OneBandDown", fdTopToBottom, 12, 1, vcl::clRed, vcl::clBlue, {0, 12}, {vcl::clRed}},
    {"OneBandUp", fdBottomToTop, 12, 1, vcl::clRed, vcl::clBlue, {0, 12}, {vcl::clBlue}},
    {"OneBandRight", fdLeftToRight, 12, 1, vcl::clRed, vcl::clBlue, {0, 12}, {vcl::clRed}},
    {"OneBandLeft", fdRightToLeft, 12, 1, vcl::clRed, vcl::clBlue, {0, 12}, {vcl::clBlue}},
    {"TenRowsFourBandsDown", fdTopToBottom, 10, 4, vcl::clRed, vcl::clBlack, TenInFour, RedToBlack},
    {"TenRowsFourBandsUp", fdBottomToTop, 10, 4, vcl::clRed, vcl::clBlack, TenInFour, BlackToRed},
    {"TenColumnsFourBandsRight", fdLeftToRight, 10, 4, vcl::clRed, vcl::clBlack, TenInFour,
     RedToBlack},
    {"TenColumnsFourBandsLeft", fdRightToLeft, 10, 4, vcl::clRed, vcl::clBlack, TenInFour,
     BlackToRed},
    // The middle band's step of -127.5 rounds away from zero.
    {"HundredRowsThreeBands",
     fdTopToBottom,
     100,
     3,
     vcl::clRed,
     vcl::clBlack,
     {0, 33, 67, 100},
     {Rgb(255, 0, 0), Rgb(127, 0, 0), Rgb(0, 0, 0)}},
    // Every channel on its own way, to catch channels mixed up.
    {"ChannelsApart",
     fdLeftToRight,
     9,
     3,
     Rgb(10, 200, 30),
     Rgb(250, 0, 130),
     {0, 3, 6, 9},
     {Rgb(10, 200, 30), Rgb(130, 100, 80), Rgb(250, 0, 130)}},
};

class GradientBands : public GradientFillFixture, public ::testing::WithParamInterface<BandCase> {};

TEST_P(GradientBands, EachBandCoversItsRowsOrColumnsInItsColour) {
    const BandCase& c = GetParam();
    const bool vertical = c.Direction == fdTopToBottom || c.Direction == fdBottomToTop;
    const int width = vertical ? Cross : c.Extent, height = vertical ? c.Extent : Cross;
    Fill->SetBeginColor(c.Begin);
    Fill->SetEndColor(c.End);
    Fill->SetFillDirection(c.Direction);
    Fill->SetNumberOfColors(c.Bands);
    Place(width, height);

    ASSERT_EQ(c.Edges.size(), static_cast<size_t>(c.Bands) + 1);
    for (int i = 0; i < c.Bands; ++i)
        for (int along = c.Edges[i]; along < c.Edges[i + 1]; ++along)
            for (int across : {0, Cross - 1}) {
                const int x = vertical ? across : along, y = vertical ? along : across;
                EXPECT_EQ(Shown(x, y), c.Colours[i]) << "band " << i << " at " << x << "," << y;
            }
    // Nothing lands outside the control.
    const vcl::TColor background = vcl::ColorToRGB(Form->Color());
    EXPECT_EQ(Shown(-1, 0), background);
    EXPECT_EQ(Shown(0, -1), background);
    EXPECT_EQ(Shown(width, height - 1), background);
    EXPECT_EQ(Shown(width - 1, height), background);
}

INSTANTIATE_TEST_SUITE_P(Examples, GradientBands, ::testing::ValuesIn(BandCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The demonstration's values: 255 bands in 249 rows leave six bands empty.
TEST_F(GradientFillFixture, TealToGreyInMoreBandsThanRows) {
    constexpr int Rows = 249, Bands = 255;
    Fill->SetBeginColor(vcl::clTeal);
    Fill->SetEndColor(vcl::clGray);
    Fill->SetNumberOfColors(Bands);
    Place(Cross, Rows);

    std::vector<int> empty;
    for (int i = 0; i < Bands; ++i)
        if (vcl::MulDiv(i, Rows, Bands) == vcl::MulDiv(i + 1, Rows, Bands)) empty.push_back(i);
    EXPECT_EQ(empty, (std::vector<int>{21, 63, 106, 148, 191, 233}));
    EXPECT_EQ(vcl::MulDiv(1, Rows, Bands), 1);                // band 0 is one row high
    EXPECT_EQ(vcl::MulDiv(Bands - 1, Rows, Bands), Rows - 1); // band 254 is the last row

    // Row: band, red = MulDiv(band, 128, 254). Row 21 skips empty band 21.
    const struct {
        int Row, Red;
    } rows[] = {{0, 0}, {1, 1}, {20, 10}, {21, 11}, {124, 64}, {247, 127}, {248, 128}};
    for (const auto& r : rows)
        EXPECT_EQ(Shown(0, r.Row), Rgb(r.Red, 128, 128)) << r.Row;
    EXPECT_EQ(Shown(0, 0), vcl::clTeal);
    EXPECT_EQ(Shown(Cross - 1, Rows - 1), vcl::clGray);
    int previousRed = 0;
    for (int y = 0; y < Rows; ++y) {
        const vcl::TColor c = Shown(Cross - 1, y);
        EXPECT_EQ(c & 0xFFFF00, Rgb(0, 128, 128)) << y;
        EXPECT_GE(c & 0xFF, previousRed) << y;
        previousRed = c & 0xFF;
    }
}

// Counts outside 1..255 written directly: stored modulo 256, and 0 draws as one band.
struct CountCase {
    int Written;
    int Stored;
    std::vector<int> RowReds; // of a 12-row control, red to black
};

const CountCase CountCases[] = {
    {0, 0, std::vector<int>(12, 255)},
    {256, 0, std::vector<int>(12, 255)},
    {259, 3, {255, 255, 255, 255, 127, 127, 127, 127, 0, 0, 0, 0}},
};

class GradientCounts : public GradientFillFixture,
                       public ::testing::WithParamInterface<CountCase> {};

TEST_P(GradientCounts, WrapToTheByteAndNeverDivideByZero) {
    const CountCase& c = GetParam();
    Fill->SetBeginColor(vcl::clRed);
    Fill->SetEndColor(vcl::clBlack);
    Fill->SetNumberOfColors(c.Written);
    EXPECT_EQ(Fill->NumberOfColors(), c.Stored);
    Place(Cross, 12);
    for (int y = 0; y < 12; ++y)
        EXPECT_EQ(Shown(1, y), Rgb(c.RowReds[y], 0, 0)) << y;
}

INSTANTIATE_TEST_SUITE_P(OutOfRange, GradientCounts, ::testing::ValuesIn(CountCases),
                         [](const auto& info) {
                             return "Written" + std::to_string(info.param.Written);
                         });

struct EmptyCase {
    int Width, Height;
    TFillDirection Direction;
};

const EmptyCase EmptyCases[] = {
    {0, 10, fdTopToBottom}, {10, 0, fdTopToBottom}, {0, 10, fdLeftToRight},
    {10, 0, fdRightToLeft}, {0, 0, fdBottomToTop},
};

class GradientEmpty : public GradientFillFixture,
                      public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(GradientEmpty, ZeroSizedControlFillsNothing) {
    const EmptyCase& c = GetParam();
    Fill->SetFillDirection(c.Direction);
    Fill->SetNumberOfColors(255);
    Place(c.Width, c.Height);
    EXPECT_NO_THROW(Fill->SetBeginColor(vcl::clRed));
    EXPECT_NO_THROW(Fill->SetEndColor(vcl::clRed));
    App->ProcessMessages();
    EXPECT_EQ(Fill->Width(), c.Width);
    EXPECT_EQ(Fill->Height(), c.Height);
    const vcl::TColor background = vcl::ColorToRGB(Form->Color());
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(Shown(x, y), background) << x << "," << y;
}

std::string EmptyCaseName(const ::testing::TestParamInfo<EmptyCase>& info) {
    return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height) +
           DirectionNames[info.param.Direction];
}

INSTANTIATE_TEST_SUITE_P(Sizes, GradientEmpty, ::testing::ValuesIn(EmptyCases), EmptyCaseName);

// A drawing inside a clip (a paint of part of the control) writes only the clip, and the
// pixels there are those of a whole drawing, whichever row or column the clip starts at.
class GradientClipped : public GradientFillFixture,
                        public ::testing::WithParamInterface<TFillDirection> {};

TEST_P(GradientClipped, WritesOnlyInsideTheClipWhatAWholeDrawingWrites) {
    constexpr int Width = 40, Height = 30;
    constexpr vcl::TPixel Marker = 0x123456;
    Fill->SetBeginColor(Rgb(250, 10, 0));
    Fill->SetEndColor(Rgb(0, 90, 240));
    Fill->SetNumberOfColors(7);
    Fill->SetFillDirection(GetParam());
    Place(Width, Height);
    std::vector<vcl::TPixel> whole;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            whole.push_back(Surface(x, y));
            Surface(x, y) = Marker;
        }

    const vcl::TRect clip(11, 9, 29, 23); // in the control's coordinates
    {
        vcl::TCustomForm::TPaintClip painting(*Form, clip.Offset(FillLeft, FillTop));
        Fill->SetBeginColor(Rgb(250, 10, 0));
    }
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const bool inside = clip.Contains(x, y);
            ASSERT_EQ(Surface(x, y), inside ? whole[y * Width + x] : Marker) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Directions, GradientClipped,
                         ::testing::Values(fdTopToBottom, fdBottomToTop, fdLeftToRight,
                                           fdRightToLeft),
                         [](const auto& info) { return std::string(DirectionNames[info.param]); });

// The drawing leaves the control's canvas as it found it, and a clear brush there does not
// keep the bands from being filled.
TEST_F(GradientFillFixture, DrawingLeavesTheCanvasBrushAlone) {
    Place(20, 20);
    for (TFillDirection direction : {fdLeftToRight, fdTopToBottom}) {
        Fill->Canvas().Brush().Color = vcl::clLime;
        Fill->Canvas().Brush().Style = vcl::bsClear;
        Fill->SetFillDirection(direction);
        Fill->SetBeginColor(vcl::clRed);
        EXPECT_EQ(Surface(0, 0), vcl::ColorToPixel(vcl::clRed)) << direction;
        EXPECT_EQ(Surface(19, 19), vcl::ColorToPixel(vcl::clBlack)) << direction;
        EXPECT_EQ(Fill->Canvas().Brush().Color, vcl::clLime) << direction;
        EXPECT_EQ(Fill->Canvas().Brush().Style, vcl::bsClear) << direction;
    }
}

// An empty control without a parent has nothing to draw and so never asks for its canvas.
TEST_F(GradientFillFixture, EmptyOrphanDrawsWithoutError) {
    auto* orphan = new TGradientFill(Form);
    orphan->SetName("GradientFill2");
    orphan->SetBounds(0, 0, 0, 12);
    EXPECT_NO_THROW(orphan->SetBeginColor(vcl::clRed));
    EXPECT_NO_THROW(orphan->SetFillDirection(fdLeftToRight));
    EXPECT_EQ(orphan->BeginColor(), vcl::clRed);
}

// A system colour is resolved before the channel arithmetic, afresh at each drawing.
TEST_F(GradientFillFixture, SystemColourFollowsTheSchemeAtEachPaint) {
    constexpr int ButtonFace = vcl::clBtnFace & 0xFF;
    vcl::SetSysColor(ButtonFace, Rgb(200, 40, 0));
    Fill->SetBeginColor(vcl::clBtnFace);
    Fill->SetEndColor(vcl::clBlack);
    Fill->SetNumberOfColors(3);
    Place(Cross, 9);
    EXPECT_EQ(Shown(0, 0), Rgb(200, 40, 0));
    EXPECT_EQ(Shown(0, 4), Rgb(100, 20, 0));
    EXPECT_EQ(Shown(0, 8), vcl::clBlack);

    vcl::SetSysColor(ButtonFace, Rgb(0, 0, 90));
    Fill->Invalidate();
    App->ProcessMessages();
    EXPECT_EQ(Shown(0, 0), Rgb(0, 0, 90));
    EXPECT_EQ(Shown(0, 4), Rgb(0, 0, 45));
    EXPECT_EQ(Shown(0, 8), vcl::clBlack);
}

} // namespace
} // namespace ombrix::testing
