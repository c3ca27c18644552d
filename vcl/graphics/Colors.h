#pragma once
// TColor (0x00BBGGRR, negative values are system colours) and the 32-bit pixel format.

#include <cstdint>
#include <string>

namespace vcl {

using TColor = int32_t;

// A pixel is 0x00RRGGBB in one 32-bit word; the top byte is ignored.
using TPixel = uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clLtGray = 0xC0C0C0;
constexpr TColor clDkGray = 0x808080;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;

// System colours: the high bit set and the system colour index in the low byte.
constexpr TColor SystemColor(int index) {
    return static_cast<TColor>(0x80000000u | index);
}
constexpr TColor clScrollBar = SystemColor(0);
constexpr TColor clBackground = SystemColor(1);
constexpr TColor clActiveCaption = SystemColor(2);
constexpr TColor clInactiveCaption = SystemColor(3);
constexpr TColor clMenu = SystemColor(4);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowFrame = SystemColor(6);
constexpr TColor clMenuText = SystemColor(7);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clCaptionText = SystemColor(9);
constexpr TColor clActiveBorder = SystemColor(10);
constexpr TColor clInactiveBorder = SystemColor(11);
constexpr TColor clAppWorkSpace = SystemColor(12);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clInactiveCaptionText = SystemColor(19);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr int SystemColorCount = 21;

// Resolves system colours through the current scheme; other values are returned unchanged.
TColor ColorToRGB(TColor color);

// The current scheme (Windows 3.1 defaults at start); tests may change an entry.
TColor GetSysColor(int index);
void SetSysColor(int index, TColor rgb);
void ResetSysColors();

constexpr TPixel ColorToPixel(TColor rgb) {
    uint32_t c = static_cast<uint32_t>(rgb);
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr TColor PixelToColor(TPixel p) {
    return static_cast<TColor>(((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF));
}
inline TPixel ResolvePixel(TColor color) {
    return ColorToPixel(ColorToRGB(color));
}

// Names as form descriptions write them ("clTeal", "clBtnFace"); false when unknown.
bool IdentToColor(const std::string& name, TColor& color);
// The name of a colour that has one, else an empty string.
std::string ColorToIdent(TColor color);

} // namespace vcl
