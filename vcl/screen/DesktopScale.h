#pragma once
// The desktop's scale, found as desktop toolkits find it: the X resource Xft.dpi first, then
// OMBRIX_SCALE, GDK_SCALE and QT_SCALE_FACTOR, then the Wayland output's scale; 96 pixels per
// inch when none of them is set. The screen's size in millimetres is not used: it is often
// wrong. Pure: the screen gathers the sources and hands them in.

#include <string>
#include <string_view>

namespace vcl {

struct TDesktopScaleSources {
    std::string XResources;  // the root window's RESOURCE_MANAGER text; empty when none
    std::string OmbrixScale; // the variables' values; empty when not set
    std::string GdkScale;
    std::string QtScaleFactor;
    double WaylandScale = 0; // the output's scale; 0 when not on Wayland or unknown
};

struct TDesktopScale {
    int PixelsPerInch = 96;
    const char* Source = "default"; // "Xft.dpi", "OMBRIX_SCALE", ... for diagnostics
};

// Scales below 1 (pixels per inch below 96) and above 5 are held at those limits; a source
// whose value is not a positive number is passed over for the next one.
TDesktopScale DesktopScale(const TDesktopScaleSources& sources);

// The value of Xft.dpi in resource text ("Xft.dpi:\t192\n..."), or 0 when there is none.
double XftDpi(std::string_view resources);

// The environment's part of the sources: OMBRIX_SCALE, GDK_SCALE, QT_SCALE_FACTOR.
void ReadScaleVariables(TDesktopScaleSources& sources);

} // namespace vcl
