/*
 * Checks how the pixels per inch of a desktop are chosen from resource text, three environment
 * variables and a Wayland output scale. DesktopScale takes the gathered sources and returns the
 * resolution with the name of the source that decided it, so the table can check the order of
 * preference as well as the number. XftDpi is tested alone on resource text, and
 * ReadScaleVariables on the process environment.
 */
#include "vcl/screen/DesktopScale.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace vcl;

namespace {

struct ScaleCase {
    const char* What;
    TDesktopScaleSources Sources;
    int PixelsPerInch;
    std::string Source;
};

TEST(DesktopScale, TakesTheFirstSourceThatIsSet) {
    const std::string gnome = "Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n";
    // The sources stand in order of precedence: resource text, OMBRIX_SCALE, GDK_SCALE,
    // QT_SCALE_FACTOR, Wayland scale, with "" or 0 for one that is not set. A factor counts in
    // units of 96, so 1.25 gives 120 and 1.75 gives 168. A factor of 12 would give 1152 and is
    // held at 480, still under its own source's name.
    const ScaleCase cases[] = {
        {"nothing set", {}, 96, "default"},
        {"Xft.dpi", {gnome, "", "", "", 0}, 192, "Xft.dpi"},
        {"Xft.dpi before every variable", {gnome, "1", "3", "1.5", 2}, 192, "Xft.dpi"},
        {"Xft.dpi at 96 is a setting too", {"Xft.dpi: 96\n", "2", "", "", 0}, 96, "Xft.dpi"},
        {"the loose binding", {"Xft*dpi: 144", "", "", "", 0}, 144, "Xft.dpi"},
        {"a fractional dpi", {"Xft.dpi:\t120.4\n", "", "", "", 0}, 120, "Xft.dpi"},
        {"resources without Xft.dpi",
         {"*background:\tgrey\nXft.hinting: 1\n", "", "2", "", 0},
         192,
         "GDK_SCALE"},
        {"another program's dpi",
         {"Emacs.dpi: 300\nXft.dpix: 200\n", "", "", "", 0},
         96,
         "default"},
        {"a broken Xft.dpi falls through",
         {"Xft.dpi: lots\n", "1.5", "", "", 0},
         144,
         "OMBRIX_SCALE"},
        {"OMBRIX_SCALE before the common ones", {"", "1.25", "2", "3", 2}, 120, "OMBRIX_SCALE"},
        {"GDK_SCALE before QT_SCALE_FACTOR", {"", "", "2", "3", 0}, 192, "GDK_SCALE"},
        {"QT_SCALE_FACTOR", {"", "", "", "1.5", 0}, 144, "QT_SCALE_FACTOR"},
        {"variables that are no numbers", {"", "x2", "2px", " ", 0}, 96, "default"},
        {"zero and negative are passed over", {"", "0", "-2", "1.75", 0}, 168, "QT_SCALE_FACTOR"},
        {"not a number", {"", "nan", "inf", "", 0}, 96, "default"},
        {"the Wayland output last", {"", "", "", "", 2}, 192, "Wayland output scale"},
        {"a Wayland scale of 1", {"", "", "", "", 1}, 96, "Wayland output scale"},
        {"below 1 is held at 96", {"Xft.dpi: 72\n", "", "", "", 0}, 96, "Xft.dpi"},
        {"above 5 is held at 480", {"", "12", "", "", 0}, 480, "OMBRIX_SCALE"},
        {"blanks around a value", {"", " 2 ", "", "", 0}, 192, "OMBRIX_SCALE"},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.What);
        const TDesktopScale scale = DesktopScale(c.Sources);
        EXPECT_EQ(scale.PixelsPerInch, c.PixelsPerInch);
        EXPECT_EQ(scale.Source, c.Source);
    }
}

TEST(DesktopScale, ReadsXftDpiFromResourceText) {
    // 0 is the answer when there is no usable value, be it for empty text, a missing colon or
    // words after the number.
    EXPECT_EQ(XftDpi(""), 0);
    EXPECT_EQ(XftDpi("Xft.dpi:\t192"), 192); // the last line without a newline
    EXPECT_EQ(XftDpi("Xft.dpi:192\r\n"), 192);
    // When the resource is set twice, the later line wins.
    EXPECT_EQ(XftDpi("Xft.dpi: 120\nXft.dpi: 144\n"), 144);
    EXPECT_EQ(XftDpi("Xft.dpi\n192\n"), 0);
    EXPECT_EQ(XftDpi("Xft.dpi: 192 dpi\n"), 0);
    // The explicit length of 14 (10 characters, the NUL and 3 more) keeps the NUL inside the text;
    // without it the string would end after the 1.
    EXPECT_EQ(XftDpi(std::string("Xft.dpi: 1\0"
                                 "92\n",
                                 14)),
              0);
}

TEST(DesktopScale, ReadsTheVariablesOfTheEnvironment) {
    setenv("OMBRIX_SCALE", "1.5", 1);
    setenv("GDK_SCALE", "2", 1);
    // Removed so that a value from the desktop running the tests cannot reach the last
    // expectation.
    unsetenv("QT_SCALE_FACTOR");
    TDesktopScaleSources sources;
    ReadScaleVariables(sources);
    unsetenv("OMBRIX_SCALE");
    unsetenv("GDK_SCALE");
    EXPECT_EQ(sources.OmbrixScale, "1.5");
    EXPECT_EQ(sources.GdkScale, "2");
    EXPECT_EQ(sources.QtScaleFactor, "");
}

} // namespace
