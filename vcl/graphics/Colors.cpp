/*
 * Resolves system colours through one process-wide table and translates colours to and from their
 * names. ColorToRGB passes negative values to GetSysColor, which reads the table that SetSysColor
 * writes and ResetSysColors restores. Both name lookups scan one list from the top, so its order
 * decides which name a shared value gets. The table has no lock.
 */
#include "vcl/graphics/Colors.h"

#include "vcl/core/SysUtils.h"

#include <array>

namespace vcl {

namespace {

// The Windows 3.1 default colour scheme, as 0x00BBGGRR.
constexpr std::array<TColor, SystemColorCount> DefaultScheme = {
    0xC0C0C0, // scroll bar
    0xC0C0C0, // background (desktop)
    0x800000, // active caption (navy)
    0xFFFFFF, // inactive caption
    0xFFFFFF, // menu
    0xFFFFFF, // window
    0x000000, // window frame
    0x000000, // menu text
    0x000000, // window text
    0xFFFFFF, // caption text
    0xC0C0C0, // active border
    0xC0C0C0, // inactive border
    0xFFFFFF, // application workspace
    0x800000, // highlight
    0xFFFFFF, // highlight text
    0xC0C0C0, // button face
    0x808080, // button shadow
    0x808080, // grey text
    0x000000, // button text
    0x000000, // inactive caption text
    0xFFFFFF, // button highlight
};

// The working copy is made on first use, so other static initialisers can already call it;
// DefaultScheme stays untouched for ResetSysColors.
std::array<TColor, SystemColorCount>& Scheme() {
    static std::array<TColor, SystemColorCount> scheme = DefaultScheme;
    return scheme;
}

struct ColorName {
    TColor Color;
    const char* Name;
};

// Order matters where values repeat: 0x808080 is both clGray and clDkGray, and 0xC0C0C0 both
// clSilver and clLtGray. ColorToIdent returns the earlier entry, while IdentToColor accepts either
// name.
constexpr ColorName ColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {clLtGray, "clLtGray"},
    {clDkGray, "clDkGray"},
    {clNone, "clNone"},
};

} // namespace

TColor ColorToRGB(TColor color) {
    // clBtnFace is 0x8000000F, negative as a signed value; its low byte 15 picks 0xC0C0C0 in the
    // default scheme. clNone is positive and passes through unchanged.
    if (color < 0) return GetSysColor(color & 0xFF);
    return color;
}

TColor GetSysColor(int index) {
    // An unknown index yields 0, which is black.
    if (index < 0 || index >= SystemColorCount) return 0;
    return Scheme()[index];
}

void SetSysColor(int index, TColor rgb) {
    // The mask keeps entries non-negative, so a resolved colour can never be a system colour
    // again.
    if (index >= 0 && index < SystemColorCount) Scheme()[index] = rgb & 0xFFFFFF;
}

void ResetSysColors() {
    Scheme() = DefaultScheme;
}

bool IdentToColor(const std::string& name, TColor& color) {
    for (const auto& entry : ColorNames)
        if (SameText(name, entry.Name)) {
            color = entry.Color;
            return true;
        }
    // The caller's color keeps its value when the name is unknown.
    return false;
}

std::string ColorToIdent(TColor color) {
    for (const auto& entry : ColorNames)
        if (entry.Color == color) return entry.Name;
    return {};
}

} // namespace vcl
