// The text engine: face matching and sizing, measuring and blended drawing.

#include "vcl/graphics/FontEngine.h"
#include "TextBitmap.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/SysUtils.h"
#include "vcl/graphics/TextLayout.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

using namespace vcl;
using namespace ombrix::testing;

namespace {

// Gives the full path of a DejaVu font file, or an empty string if it is not installed, which the
// callers turn into a skipped test instead of a failure.
std::string FontFile(const char* name) {
    const std::string path = std::string("/usr/share/fonts/truetype/dejavu/") + name;
    return std::filesystem::exists(path) ? path : std::string();
}

} // namespace

// --- Matching -----------------------------------------------------------------------------

TEST(FontEngine, NamedFacesResolveToTheirFamilies) {
    // The requests are filled by position: name, height, bold, italic. Since neither style may be
    // synthetic, a bold or italic request has to find a real face of that style. The lower-case
    // "arial" shows that the case of a name does not matter.
    struct Case {
        TFontRequest Request;
        const char* Family;
        const char* Style;
    } cases[] = {
        {{"MS Sans Serif", -11}, "Liberation Sans", "Regular"},
        {{"MS Sans Serif", -11, true}, "Liberation Sans", "Bold"},
        {{"Arial", -13}, "Liberation Sans", "Regular"},
        {{"arial", -13, false, true}, "Liberation Sans", "Italic"},
        {{"Times New Roman", -16}, "Liberation Serif", "Regular"},
        {{"Times New Roman", -16, true, true}, "Liberation Serif", "Bold Italic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Request.Name);
        const TFontFace& face = Engine().Face(c.Request);
        EXPECT_EQ(face.FamilyName(), c.Family);
        EXPECT_EQ(face.StyleName(), c.Style);
        EXPECT_FALSE(face.SyntheticBold());
        EXPECT_FALSE(face.SyntheticItalic());
    }
}

// "System" is Roboto Bold at a 14-pixel em in its 16-pixel cell (the set-up installs it): the
// one measured face whose widths of the demonstration's captions come within a pixel of the
// design's (82 and 74; DejaVu Sans Bold, the face before, gave 86 and 79).
TEST(FontEngine, SystemIsRobotoBoldAtTheDesignWidths) {
    for (const char* name : {"System", "SYSTEM"}) {
        // Only the name is given, and still the face is bold: the weight comes with "System", not
        // from the request.
        const TFontFace& face = Engine().Face({name});
        EXPECT_EQ(face.FamilyName(), "Roboto");
        EXPECT_EQ(face.StyleName(), "Bold");
        EXPECT_FALSE(face.SyntheticBold());
        EXPECT_EQ(face.EmHeight(), 14);
        // Ascent and descent share out the cell: 12 + 4 = 16.
        EXPECT_EQ(face.Ascent(), 12);
        EXPECT_EQ(face.Descent(), 4);
        EXPECT_EQ(face.TextWidth("Effect Delay:"), 81);
        EXPECT_EQ(face.TextWidth("Effect Rate:"), 75);
        // Ascenders and descenders stay inside the cell.
        TextBitmap bmp(200, 24, White);
        face.DrawString(bmp.View(), bmp.Bounds(), 0, 4, "Effect Delay: Hdlgjpqy", Black);
        const TRect ink = bmp.Ink(White);
        // Drawn from row 4, the cell ends at row 20 of a bitmap 24 high, so ink spilling over on
        // either side would land on free rows and be seen, not be clipped away.
        EXPECT_GE(ink.Top, 4);
        EXPECT_LE(ink.Bottom, 4 + 16);
    }
}

TEST(FontEngine, SystemFallsBackToAFaceSizedToItsCell) {
    const std::string bold = FontFile("DejaVuSans-Bold.ttf");
    if (bold.empty()) GTEST_SKIP() << "DejaVuSans-Bold.ttf is not installed";
    // An engine given a single file has no other face to choose, so the fallback is the same
    // whatever else is installed.
    TFontEngine engine({bold});
    const TFontFace& face = engine.Face({"System"});
    EXPECT_EQ(face.FamilyName(), "DejaVu Sans");
    EXPECT_EQ(face.StyleName(), "Bold");
    // The cell keeps its 16 pixels and the em gives way: 12 for this face, against 14 for Roboto
    // in the same cell.
    EXPECT_EQ(face.TextHeight(), 16);
    EXPECT_EQ(face.EmHeight(), 12); // the largest whose ascent and descent fit
}

// Asks fontconfig directly for its best match and expects the engine to name the same family, so
// the test holds on machines with different fonts installed.
TEST(FontEngine, UnknownNameGetsFontconfigsDefaultMatch) {
    const char* unknown = "No Such Font Family Xyzzy";
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(unknown));
    // FcFontMatch expects a pattern that has been through both substitutions: the configuration's
    // rules first, then the defaults for whatever is still unset.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    ASSERT_NE(match, nullptr);
    FcChar8* family = nullptr;
    ASSERT_EQ(FcPatternGetString(match, FC_FAMILY, 0, &family), FcResultMatch);
    // The family string belongs to the match pattern, so it is copied before FcPatternDestroy
    // frees it.
    const std::string expected = reinterpret_cast<const char*>(family);
    FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);

    EXPECT_EQ(Engine().Face({unknown, -13}).FamilyName(), expected);
    EXPECT_FALSE(Engine().Face({"", -13}).FamilyName().empty());
}

TEST(FontEngine, CacheReturnsTheSameFaceForTheSameRequest) {
    // Same tells whether both requests must share one face. Height 0 means -13 for Arial, so those
    // two share; 13 and -13 do not, one being a cell height and the other a character height.
    // "System" ignores both its height and the bold flag, while for Arial each style, underline
    // and strike-out included, makes a face of its own.
    struct Case {
        TFontRequest A, B;
        bool Same;
    } cases[] = {
        {{"Arial", -13}, {"Arial", -13}, true},
        {{"Arial", -13}, {"ARIAL", -13}, true},
        {{"Arial", 0}, {"Arial", -13}, true},
        {{"System", -8}, {"System", 40}, true},
        {{"System"}, {"System", 0, true}, true},
        {{"Arial", -13}, {"Arial", -14}, false},
        {{"Arial", -13}, {"Arial", 13}, false},
        {{"Arial", -13}, {"Arial", -13, true}, false},
        {{"Arial", -13}, {"Arial", -13, false, true}, false},
        {{"Arial", -13}, {"Arial", -13, false, false, true}, false},
        {{"Arial", -13}, {"Arial", -13, false, false, false, true}, false},
        {{"Arial", -13}, {"Times New Roman", -13}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.A.Name + " / " + c.B.Name + " " + std::to_string(c.B.Height));
        // Compares addresses, not contents, so two equal but separate faces would count as
        // different.
        EXPECT_EQ(&Engine().Face(c.A) == &Engine().Face(c.B), c.Same);
    }
}

TEST(FontEngine, MissingStylesAreSynthesised) {
    const std::string regular = FontFile("DejaVuSans.ttf");
    if (regular.empty()) GTEST_SKIP() << "DejaVuSans.ttf is not installed";
    // With only the regular file to draw on, the engine has to make the bold and the italic
    // itself.
    TFontEngine engine({regular});
    const TFontFace& plain = engine.Face({"DejaVu Sans", -13});
    const TFontFace& bold = engine.Face({"DejaVu Sans", -13, true});
    const TFontFace& italic = engine.Face({"DejaVu Sans", -13, false, true});
    EXPECT_FALSE(plain.SyntheticBold() || plain.SyntheticItalic());
    EXPECT_TRUE(bold.SyntheticBold());
    EXPECT_TRUE(italic.SyntheticItalic());
    // Emboldening widens the advance of the text, while shearing leaves it alone, so synthetic
    // italic text takes the same room as plain text.
    EXPECT_GT(bold.TextWidth("Hello"), plain.TextWidth("Hello"));
    EXPECT_EQ(italic.TextWidth("Hello"), plain.TextWidth("Hello"));

    // Emboldened glyphs cover more pixels; sheared ones move their tops to the right.
    const auto draw = [](const TFontFace& face) {
        TextBitmap bmp(80, 20, White);
        face.DrawString(bmp.View(), bmp.Bounds(), 2, 2, "lll", Black);
        return bmp;
    };
    const auto inked = [](const TextBitmap& b) {
        int n = 0;
        // Counts partly covered pixels too, as anything but pure white is ink.
        for (TPixel p : b.Pixels)
            n += p != White;
        return n;
    };
    const TextBitmap p = draw(plain), b = draw(bold), i = draw(italic);
    EXPECT_GT(inked(b), inked(p));
    // The letters are tall upright strokes, so a shear shows as a right edge of the ink further
    // out, even though the text measures the same.
    EXPECT_GT(i.Ink(White).Right, p.Ink(White).Right);
}

TEST(FontEngine, MissingFontFallsBackAndNoFontThrows) {
    const std::string regular = FontFile("DejaVuSans.ttf");
    if (regular.empty()) GTEST_SKIP() << "DejaVuSans.ttf is not installed";
    TFontEngine only({regular});
    EXPECT_EQ(only.Face({"Arial", -13}).FamilyName(), "DejaVu Sans");
    EXPECT_EQ(only.Face({"System"}).TextHeight(), 16);

    // An engine without fonts can still be built, since the constructor stands outside
    // EXPECT_THROW; the exception comes only when a face is asked for. The same holds for the path
    // that does not exist.
    TFontEngine none(std::vector<std::string>{});
    EXPECT_THROW(none.Face({"Arial", -13}), Exception);
    TFontEngine missing({"/nonexistent/fonts"});
    EXPECT_THROW(missing.Face({"", 0}), Exception);
}

// --- Sizes and metrics --------------------------------------------------------------------

TEST(FontEngine, SystemCellIsSixteenPixelsWhateverTheHeight) {
    // INT_MIN is among them because it has no positive counterpart in an int: code that negated
    // the height before noticing that "System" ignores it would overflow.
    for (int height : {0, -8, -13, -40, 8, 16, 30, INT_MIN, INT_MAX}) {
        const TFontFace& face = Engine().Face({"System", height});
        EXPECT_EQ(face.TextHeight(), 16) << height;
        EXPECT_EQ(face.Ascent() + face.Descent(), 16);
    }
}

TEST(FontEngine, NegativeHeightIsTheCharacterHeight) {
    for (const char* name : {"Arial", "Times New Roman", "MS Sans Serif", "Courier New"})
        for (int height : {-1, -6, -8, -11, -13, -20, -32, -72}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(height));
            const TFontFace& face = Engine().Face({name, height});
            // A negative height fixes the em exactly; ascent and descent together may be larger,
            // as the next check allows.
            EXPECT_EQ(face.EmHeight(), -height);
            EXPECT_GE(face.Ascent() + face.Descent(), -height);
            EXPECT_EQ(face.TextHeight(), face.Ascent() + face.Descent());
            EXPECT_GT(face.Ascent(), 0);
            EXPECT_GE(face.Descent(), 0);
            // In whole numbers, -13 gives 13 * 3 / 2 + 3 = 22, so the text height may be 21 at
            // most. The added 3 leaves room at tiny sizes, where rounding weighs more: for -1 the
            // limit is 4.
            EXPECT_LT(face.TextHeight(), -height * 3 / 2 + 3); // leading stays modest
        }
}

TEST(FontEngine, PositiveHeightIsTheCellHeight) {
    for (const char* name : {"Arial", "Times New Roman", "Courier New"})
        for (int height : {1, 8, 13, 16, 24, 40, 100}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(height));
            const TFontFace& face = Engine().Face({name, height});
            // A positive height fixes the whole cell, down to a single pixel, and the em has to
            // fit inside it.
            EXPECT_EQ(face.TextHeight(), height);
            EXPECT_LE(face.EmHeight(), height);
        }
}

TEST(FontEngine, DefaultHeightIsThirteenPixels) {
    EXPECT_EQ(Engine().Face({"Arial", 0}).EmHeight(), 13);
}

// On a screen of another resolution the System cell and the default height grow with it; an
// explicit pixel height stays what it says.
TEST(FontEngine, SystemCellAndDefaultHeightFollowTheResolution) {
    const struct {
        // The cell is 16 * Ppi / 96 and the default em 13 * Ppi / 96, rounded: 120 gives 16.25 and
        // so 16, 144 gives 19.5 and so 20. A resolution of 0 counts as 96.
        int Ppi, SystemCell, DefaultEm;
    } cases[] = {{96, 16, 13}, {120, 20, 16}, {144, 24, 20}, {192, 32, 26}, {0, 16, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Ppi);
        TFontRequest system{"System", -13};
        system.PixelsPerInch = c.Ppi;
        EXPECT_EQ(Engine().Face(system).TextHeight(), c.SystemCell);
        // The characters fill the larger cell as they fill the cell at 96, so that text keeps
        // its width against the scaled layout.
        const int em96 = Engine().Face({"System", -13}).EmHeight();
        // The em is scaled from the one at 96, not fitted anew to the larger cell: 14 becomes 14 *
        // 144 / 96 = 21 at 144. The choice between Ppi and 96 covers the row with 0, which MulDiv
        // would otherwise turn into an em of 0.
        EXPECT_EQ(Engine().Face(system).EmHeight(), MulDiv(em96, c.Ppi > 0 ? c.Ppi : 96, 96));
        TFontRequest byDefault{"Arial", 0};
        byDefault.PixelsPerInch = c.Ppi;
        EXPECT_EQ(Engine().Face(byDefault).EmHeight(), c.DefaultEm);
        TFontRequest explicitHeight{"Arial", -11};
        explicitHeight.PixelsPerInch = c.Ppi;
        EXPECT_EQ(Engine().Face(explicitHeight).EmHeight(), 11);
    }
}

TEST(FontEngine, HugeHeightsClampAndStillDraw) {
    // Both signs and both ends of int are tried, because a limit applied only after negating or
    // scaling the height would come too late for INT_MIN.
    for (int height : {INT_MIN, INT_MAX, -100000, 100000}) {
        const TFontFace& face = Engine().Face({"Arial", height});
        EXPECT_GT(face.TextHeight(), 100) << height;
        EXPECT_LE(face.TextHeight(), 1000) << height;
        TextBitmap bmp(40, 40, White);
        // Starts above and to the left of a bitmap far smaller than the glyphs, so they have to be
        // clipped. Nothing is checked about the pixels; the call only has to come through.
        face.DrawString(bmp.View(), bmp.Bounds(), -10, -50, "Ag", Black);
        EXPECT_GT(face.TextWidth("Ag"), 0);
    }
}

// --- Measuring ----------------------------------------------------------------------------

TEST(FontEngine, WidthsArePositiveAndGrowWithTheText) {
    const std::string text = "Widths grow as text grows: 0123 &%!";
    for (const char* name : {"Arial", "System", "Times New Roman", "Courier New"}) {
        const TFontFace& face = Engine().Face({name, -13});
        int previous = 0;
        // Each prefix is one byte longer than the last, and as the text is plain ASCII no
        // character is ever cut. Every character, the spaces included, must therefore add at least
        // one pixel.
        for (size_t n = 1; n <= text.size(); ++n) {
            const int width = face.TextWidth(std::string_view(text).substr(0, n));
            EXPECT_GT(width, previous) << name << " '" << text.substr(0, n) << "'";
            previous = width;
        }
    }
}

TEST(FontEngine, WidthsAddUpSoPrefixesMeasureCarets) {
    const TFontFace& face = Arial13();
    // The text holds pairs that fonts commonly kern, such as "AV" and "To", and "fi", which is
    // often a ligature. Either would make the whole measure differently from its two parts, and a
    // caret placed by the width of a prefix would miss its letter.
    const std::string text = "AVATAR Tyre fi To";
    for (size_t n = 0; n <= text.size(); ++n)
        EXPECT_EQ(face.TextWidth(text),
                  face.TextWidth(text.substr(0, n)) + face.TextWidth(text.substr(n)));
}

TEST(FontEngine, TabsMeasureAsSpacesAndControlsAsNothing) {
    const TFontFace& face = Arial13();
    EXPECT_EQ(face.TextWidth("\t"), face.TextWidth(" "));
    EXPECT_EQ(face.TextWidth("a\tb"), face.TextWidth("a b"));
    // Line ends take no width here, so text of several lines measures as if it were joined
    // together.
    EXPECT_EQ(face.TextWidth("a\r\nb"), face.TextWidth("ab"));
    EXPECT_EQ(face.TextWidth(""), 0);
}

TEST(FontEngine, Utf8DecodesAndReplacesBadSequences) {
    // A bad sequence yields one U+FFFD for each of its bytes, not one for the whole: the truncated
    // "\xe2\x82" gives two. Decoding picks up again at the next byte, so the z after a stray
    // continuation byte survives. The last row needs its length of 3, or the string would end at
    // the NUL.
    struct Case {
        std::string Text;
        std::vector<char32_t> CodePoints;
    } cases[] = {
        {"A", {'A'}},
        {"\xc3\xa9", {0xE9}},
        {"\xe2\x82\xac", {0x20AC}},
        {"\xf0\x9f\x98\x80", {0x1F600}},
        {"\xff", {0xFFFD}},
        {"\xc3", {0xFFFD}},                                     // truncated
        {"\xe2\x82", {0xFFFD, 0xFFFD}},                         // truncated
        {"\xc0\xaf", {0xFFFD, 0xFFFD}},                         // overlong
        {"\xe0\x80\xaf", {0xFFFD, 0xFFFD, 0xFFFD}},             // overlong
        {"\xf0\x80\x80\xaf", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}}, // overlong
        {"\xed\xa0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},             // surrogate
        {"\xf4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}}, // above U+10FFFF
        {"a\x80z", {'a', 0xFFFD, 'z'}},                         // stray continuation
        {std::string("a\0b", 3), {'a', 0, 'b'}},
    };
    for (const Case& c : cases) {
        std::vector<char32_t> decoded;
        // The loop has no step of its own: Utf8Next moves pos on, and it has to do so by at least
        // one byte even for bad input, or the loop would not end.
        for (size_t pos = 0; pos < c.Text.size();)
            decoded.push_back(Utf8Next(c.Text, pos));
        EXPECT_EQ(decoded, c.CodePoints) << c.Text;
    }
}

TEST(FontEngine, EmptyAndInvalidTextDoNotCrash) {
    const TFontFace& face = Arial13();
    // These three bytes are U+FFFD itself, so its width is the measure for the checks below: one
    // bad byte is as wide as one replacement, two bad bytes as wide as two.
    const int replacement = face.TextWidth("\xef\xbf\xbd");
    EXPECT_GT(replacement, 0);
    for (std::string_view text : {"", "\xff", "\xc3", "\xe2\x82", "\xed\xa0\x80", "&", "&&&",
                                  "\xf4\x90\x80\x80", "\n\r\n\r", "\t\t"}) {
        TextBitmap bmp(60, 20, White);
        face.DrawString(bmp.View(), bmp.Bounds(), 2, 2, text, Black);
        DrawTextBlock(face, bmp.View(), bmp.Bounds(), bmp.Bounds(), text,
                      DT_WORDBREAK | DT_EXPANDTABS | DT_CENTER, Black);
        DrawTextBlock(face, bmp.View(), bmp.Bounds(), bmp.Bounds(), text, DT_CALCRECT, Black);
    }
    EXPECT_EQ(face.TextWidth("\xff"), replacement);
    EXPECT_EQ(face.TextWidth("\xe2\x82"), 2 * replacement);

    TextBitmap bmp(20, 20, White);
    face.DrawString(bmp.View(), bmp.Bounds(), 2, 2, "", Black);
    EXPECT_TRUE(bmp.Ink(White).IsEmpty());
    // The view has no pixels while the clip claims 100 by 100, so drawing must go by the bounds of
    // the target and not trust the clip alone.
    face.DrawString(TPixelView(), TRect(0, 0, 100, 100), 0, 0, "no target", Black);
}

// --- Drawing ------------------------------------------------------------------------------

TEST(FontEngine, DrawingChangesPixelsOnlyInsideTheClip) {
    // A colour that is neither the text's black nor a grey, so a pixel blended even slightly
    // stands out as changed.
    constexpr TPixel Fill = 0x123456;
    // Text starts at 2, 4 in a bitmap of 60 by 30. The clips with no ink lie to the right of the
    // bitmap, in the two rows above the text, or are inverted; the one with ink from 20 to 21 is a
    // single column.
    struct Case {
        TRect Clip;
        bool Inked;
    } cases[] = {
        {TRect(10, 5, 40, 25), true},   {TRect(-10, -10, 20, 20), true},
        {TRect(0, 0, 200, 200), true},  {TRect(20, 8, 21, 30), true},
        {TRect(70, 0, 90, 10), false},  {TRect(0, 0, 60, 2), false},
        {TRect(30, 10, 20, 20), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Clip.Left) + "," + std::to_string(c.Clip.Top) + "," +
                     std::to_string(c.Clip.Right) + "," + std::to_string(c.Clip.Bottom));
        TextBitmap bmp(60, 30, Fill);
        Arial13().DrawString(bmp.View(), c.Clip, 2, 4, "Hello World", Black);
        // A clip may reach past the bitmap, so the pixels allowed to change are those in both.
        const TRect inside = Intersect(c.Clip, bmp.Bounds());
        int changed = 0;
        for (int y = 0; y < bmp.Height; ++y)
            for (int x = 0; x < bmp.Width; ++x)
                if (bmp.At(x, y) != Fill) {
                    ++changed;
                    EXPECT_TRUE(inside.Contains(x, y)) << x << "," << y;
                }
        // Checked both ways, as a DrawString that drew nothing at all would pass the loop above.
        EXPECT_EQ(changed > 0, c.Inked);
    }
}

TEST(FontEngine, BlackOnWhiteIsGreyInsideTheCellAndWhiteOutside) {
    for (const char* name : {"Arial", "Times New Roman", "System"}) {
        SCOPED_TRACE(name);
        const TFontFace& face = Engine().Face({name, -13});
        TextBitmap bmp(140, 40, White);
        const int x = 7, y = 9;
        face.DrawString(bmp.View(), bmp.Bounds(), x, y, "Hello Wide", Black);
        // The cell is built from the measured width and height, so the test ties drawing to
        // measuring: ink that hangs over the cell on any side is a failure.
        const TRect cell(x, y, x + face.TextWidth("Hello Wide"), y + face.TextHeight());
        int darkest = 255;
        for (int py = 0; py < bmp.Height; ++py)
            for (int px = 0; px < bmp.Width; ++px) {
                const TPixel p = bmp.At(px, py);
                if (!cell.Contains(px, py)) {
                    EXPECT_EQ(p, White) << px << "," << py;
                }
                // Equal channels mean grey, with no colour fringes from subpixel rendering. The
                // shift by 16 is not masked, so the check also demands that the top byte is zero.
                EXPECT_TRUE((p & 0xFF) == ((p >> 8) & 0xFF) && (p & 0xFF) == (p >> 16)) << p;
                darkest = std::min(darkest, static_cast<int>(p & 0xFF));
            }
        // At least one pixel has to be nearly black; without this an empty bitmap would pass.
        EXPECT_LE(darkest, 0x20);
    }
}

TEST(FontEngine, BlendingFollowsTheFormulaPerChannel) {
    // White on black yields each pixel's coverage a; the same text in another colour over
    // another background must then give dst + (src - dst) * a / 255 in every channel.
    const std::string text = "Blend @%&$ ijk WMW 0123 \xc3\xa9 Qgy";
    // Each channel of the source is above the background's, so the product in the formula is never
    // negative. For the red channel at a = 128 it gives 10 + (100 - 10) * 128 / 255 = 10 + 45 =
    // 55.
    const TPixel src = 0x6496C8, dst = 0x0A1E32;
    for (const TFontRequest& request :
         {TFontRequest{"Arial", -13}, TFontRequest{"System"}, TFontRequest{"Arial", -27, true}}) {
        SCOPED_TRACE(request.Name);
        const TFontFace& face = Engine().Face(request);
        // Equal sizes and the same starting point make index i the same pixel of the same glyph in
        // both bitmaps.
        TextBitmap coverage(400, 40, Black), mixed(400, 40, dst);
        face.DrawString(coverage.View(), coverage.Bounds(), 2, 2, text, White);
        face.DrawString(mixed.View(), mixed.Bounds(), 2, 2, text, src);
        int partial = 0;
        for (size_t i = 0; i < coverage.Pixels.size(); ++i) {
            const int a = coverage.Pixels[i] & 0xFF;
            partial += a > 0 && a < 255;
            for (int shift : {0, 8, 16}) {
                const int d = (dst >> shift) & 0xFF, s = (src >> shift) & 0xFF;
                // ASSERT stops at the first wrong pixel; with 16000 pixels of three channels each,
                // a wrong formula would otherwise flood the output.
                ASSERT_EQ(static_cast<int>((mixed.Pixels[i] >> shift) & 0xFF),
                          d + (s - d) * a / 255)
                    << i << " a=" << a;
            }
        }
        EXPECT_GT(partial, 0); // anti-aliased edges exist
    }
}

TEST(FontEngine, BlendingInterpolatesEachChannel) {
    // Red text over blue: every pixel is a * red + (255 - a) * blue with the same a.
    TextBitmap bmp(80, 24, 0x0000FF);
    Arial13().DrawString(bmp.View(), bmp.Bounds(), 2, 2, "Blend &@%", 0xFF0000);
    bool partial = false;
    for (TPixel p : bmp.Pixels) {
        const int r = p >> 16, g = (p >> 8) & 0xFF, b = p & 0xFF;
        EXPECT_EQ(g, 0);
        // Red rises from 0 by exactly as much as blue falls from 255: at a = 128 the pixel is 128
        // red and 127 blue. A sum other than 255 would mean that the channels were blended with
        // different coverage or rounding.
        EXPECT_EQ(r + b, 255) << std::hex << p;
        partial |= r > 0 && r < 255;
    }
    EXPECT_TRUE(partial); // anti-aliased edges exist
}

TEST(FontEngine, UnderlineAndStrikeOutDrawFullRows) {
    struct Case {
        bool Underline, StrikeOut;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Underline) + std::to_string(c.StrikeOut));
        const TFontFace& face =
            Engine().Face({"Arial", -13, false, false, c.Underline, c.StrikeOut});
        TextBitmap bmp(80, 24, White);
        // The space in "Hi Hi" matters: a line has to run on beneath or through it, over the full
        // measured width.
        const int x = 3, y = 2, width = face.TextWidth("Hi Hi");
        face.DrawString(bmp.View(), bmp.Bounds(), x, y, "Hi Hi", Black);
        const int baseline = y + face.Ascent();
        bool below = false, above = false;
        // A row counts only if it is solid black from x to x + width, which the letters with their
        // gaps cannot produce, so such a row must be a drawn line. From the baseline down it is
        // the underline, above it the strike-out; the conditional picks which flag is set.
        for (int row = y; row < y + face.TextHeight(); ++row)
            if (bmp.RowAll(row, x, x + width, Black)) (row >= baseline ? below : above) = true;
        EXPECT_EQ(below, c.Underline);
        EXPECT_EQ(above, c.StrikeOut);
    }
}
