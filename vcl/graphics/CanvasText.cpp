// The text operations of TCanvas, through the installed font engine (the screen's).

#include "vcl/graphics/Canvas.h"

#include "vcl/core/Exceptions.h"
#include "vcl/graphics/FontEngine.h"
#include "vcl/graphics/FontProvider.h"

namespace vcl {

// Throws when no font provider is installed, so measuring text fails just as drawing does. The
// request is rebuilt from the current font on each call, and a font change needs no invalidation
// here.
const TFontFace& TCanvas::Face() {
    if (!CanvasFonts) throw Exception("Text needs a screen: no application is running");
    TFontRequest request;
    request.Name = FFont.Name();
    request.Height = FFont.Height();
    request.Bold = FFont.Style() & fsBold;
    request.Italic = FFont.Style() & fsItalic;
    request.Underline = FFont.Style() & fsUnderline;
    request.StrikeOut = FFont.Style() & fsStrikeOut;
    // The resolution comes from the provider, not from the font's own PixelsPerInch.
    request.PixelsPerInch = CanvasFonts->PixelsPerInch();
    return CanvasFonts->Fonts().Face(request);
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
    // Fetched before Prepare, so a missing font provider throws before a pixel is touched.
    const TFontFace& face = Face();
    Prepare();
    if (FBrush.Style != bsClear) {
        TRect cell = ToTarget(Bounds(x, y, face.TextWidth(text), face.TextHeight()));
        FillTarget(cell, ResolvePixel(FBrush.Color));
    }
    // DrawString works in target coordinates, so the origin is added by hand here.
    face.DrawString(FTarget, FClip, x + FOriginX, y + FOriginY, text, ResolvePixel(FFont.Color()));
    Changed(ToTarget(Bounds(x, y, face.TextWidth(text), face.TextHeight())));
}

void TCanvas::TextRect(const TRect& rect, int x, int y, std::string_view text) {
    const TFontFace& face = Face();
    Prepare();
    TRect clip = ToTarget(rect);
    // The whole rectangle is filled, not just the text's cell, and it then serves as the clip for
    // the glyphs.
    if (FBrush.Style != bsClear) FillTarget(clip, ResolvePixel(FBrush.Color));
    face.DrawString(FTarget, clip, x + FOriginX, y + FOriginY, text, ResolvePixel(FFont.Color()));
    Changed(clip);
}

int TCanvas::TextWidth(std::string_view text) {
    return Face().TextWidth(text);
}

int TCanvas::TextHeight(std::string_view) {
    return Face().TextHeight();
}

TRect TCanvas::DrawText(std::string_view text, const TRect& rect, unsigned flags) {
    const TFontFace& face = Face();
    Prepare();
    // Only shifted, not clipped: the layout needs the full rectangle, while FClip limits the
    // painting.
    TRect box = rect.Offset(FOriginX, FOriginY);
    TRect result =
        DrawTextBlock(face, FTarget, FClip, box, text, flags, ResolvePixel(FFont.Color()));
    // With DT_CALCRECT no change is reported.
    if (!(flags & DT_CALCRECT)) Changed(Intersect(box, FClip));
    return result.Offset(-FOriginX, -FOriginY);
}

} // namespace vcl
