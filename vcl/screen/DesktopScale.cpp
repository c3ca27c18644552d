/*
 * Derives the desktop's pixels per inch from several settings and reports which one decided.
 * ReadScaleVariables fills only the three environment strings; the X resources and the Wayland
 * scale have to be set separately before DesktopScale runs. DesktopScale takes the first source
 * that yields a positive number, so an unusable value falls through to the next.
 */
#include "vcl/screen/DesktopScale.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace vcl {

namespace {

constexpr int DesignPpi = 96;
constexpr int MaxPpi = DesignPpi * 5;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// A positive finite number making up the whole text (blanks around it allowed), else 0.
double PositiveNumber(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return 0;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing text such as "1.5x" stops the parse early and rejects the whole value; "inf" does
    // parse, hence the finite check below.
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return std::isfinite(value) && value > 0 ? value : 0;
}

// Rounds and clamps to 96..480: a factor of 1.25 gives 120, 0.5 gives 96 and 10 gives 480.
int ToPpi(double pixelsPerInch) {
    if (pixelsPerInch <= DesignPpi) return DesignPpi;
    if (pixelsPerInch >= MaxPpi) return MaxPpi;
    return static_cast<int>(std::lround(pixelsPerInch));
}

} // namespace

double XftDpi(std::string_view resources) {
    double found = 0;
    while (!resources.empty()) {
        const size_t end = resources.find('\n');
        std::string_view line = resources.substr(0, end);
        // Without the npos test, end + 1 would wrap to 0 and the last line would be read forever.
        resources = end == std::string_view::npos ? std::string_view() : resources.substr(end + 1);
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        // "Xft.dpi" or the loose binding "Xft*dpi"; a later line overrides an earlier one, as
        // xrdb's merged database holds only one of them anyway.
        const std::string_view name = Trim(line.substr(0, colon));
        if (name != "Xft.dpi" && name != "Xft*dpi") continue;
        // A later matching line with a malformed value resets the result to 0, discarding an
        // earlier good one.
        found = PositiveNumber(line.substr(colon + 1));
    }
    return found;
}

TDesktopScale DesktopScale(const TDesktopScaleSources& sources) {
    if (const double dpi = XftDpi(sources.XResources); dpi > 0) return {ToPpi(dpi), "Xft.dpi"};
    const struct {
        const std::string& Value;
        const char* Name;
    } factors[] = {{sources.OmbrixScale, "OMBRIX_SCALE"},
                   {sources.GdkScale, "GDK_SCALE"},
                   {sources.QtScaleFactor, "QT_SCALE_FACTOR"}};
    for (const auto& f : factors)
        if (const double scale = PositiveNumber(f.Value); scale > 0)
            return {ToPpi(scale * DesignPpi), f.Name};
    if (std::isfinite(sources.WaylandScale) && sources.WaylandScale > 0)
        return {ToPpi(sources.WaylandScale * DesignPpi), "Wayland output scale"};
    return {};
}

void ReadScaleVariables(TDesktopScaleSources& sources) {
    // An unset variable becomes an empty string, which PositiveNumber turns into 0.
    const auto read = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    };
    sources.OmbrixScale = read("OMBRIX_SCALE");
    sources.GdkScale = read("GDK_SCALE");
    sources.QtScaleFactor = read("QT_SCALE_FACTOR");
}

} // namespace vcl
