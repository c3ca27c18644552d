#pragma once
// TCanvas: drawing on 32-bit pixel rows through an origin and a clip rectangle. Subclasses say
// where the pixels are (a bitmap, a control's place on its form) by overriding Prepare.

#include "pixels/RectCopy.h"
#include "vcl/core/Types.h"
#include "vcl/graphics/Font.h"
#include "vcl/graphics/GraphicsObjects.h"
#include "vcl/graphics/PixelView.h"
#include "vcl/graphics/TextLayout.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

class TGraphic;

class TCanvas : public TObject {
public:
    TCanvas();
    ~TCanvas() override;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TBrush& Brush() { return FBrush; }
    TPen& Pen() { return FPen; }
    TFont& Font() { return FFont; }

    void FillRect(const TRect& rect);
    // Fills each rectangle with the colour of the same index, as FillRect with a solid brush of
    // that colour would, in one operation: the brush is not used, and the change reported is
    // the rectangle around all that was filled.
    void FillRects(std::span<const TRect> rects, std::span<const TColor> colours);
    // Outline in the pen colour, inside filled with the brush (unless bsClear).
    void Rectangle(const TRect& rect);
    void Rectangle(int left, int top, int right, int bottom) {
        Rectangle(TRect(left, top, right, bottom));
    }
    void FrameRect(const TRect& rect);     // one-pixel outline in the brush colour
    void DrawFocusRect(const TRect& rect); // dotted outline, inverting
    void MoveTo(int x, int y);
    void LineTo(int x, int y); // the end point is not drawn, as on the original platform
    TPoint PenPos() const { return FPenPos; }

    TColor Pixel(int x, int y);
    void SetPixel(int x, int y, TColor color);

    // Copies source[sourceRect] into this[dest]: a plain copy of the source pixels, scaled by
    // nearest neighbour when the sizes differ (destination column d maps to source column
    // sl + ((2d + 1) * sw) div (2 * dw); rows alike). An empty rectangle draws nothing; only
    // pixels inside this canvas's clip are written and only pixels inside the source's pixels
    // are read.
    void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect);
    // The same copy, but each source pixel is composited by the straight alpha in its top byte
    // (AlphaBlend.h), for bitmaps with HasAlpha: over the pixel it lands on, or, given a
    // backdrop, over the backdrop's pixel at the same place in the backdrop's own coordinates
    // (over the pixel it lands on where the backdrop has none).
    void BlendRect(const TRect& dest, TCanvas& source, const TRect& sourceRect,
                   TCanvas* backdrop = nullptr);
    // Copies pixels of a view unscaled, leaving out those equal to transparent.
    void DrawTransparent(int x, int y, const TPixelView& source, const TRect& sourceRect,
                         TPixel transparent);
    // Copies pixels of a view unscaled where mask (one byte a pixel, same stride as width) is 0.
    void DrawMasked(int x, int y, const TPixelView& source, const uint8_t* mask);

    void Draw(int x, int y, TGraphic& graphic);
    void StretchDraw(const TRect& rect, TGraphic& graphic);

    void TextOut(int x, int y, std::string_view text);
    void TextRect(const TRect& rect, int x, int y, std::string_view text);
    int TextWidth(std::string_view text);
    int TextHeight(std::string_view text);
    // Lays out text in rect by the DT_* flags; returns the rectangle the text needs.
    TRect DrawText(std::string_view text, const TRect& rect, unsigned flags);

    // The face the current font maps to (needs the screen's font engine).
    const TFontFace& Face();

    // The clip in this canvas's own coordinates.
    TRect ClipRect();

    // Where the pixels are, refreshed before every operation.
    virtual void Prepare() = 0;
    const TPixelView& Target() const { return FTarget; }
    TPoint Origin() const { return TPoint{FOriginX, FOriginY}; }

protected:
    // Reports an area of the target (target coordinates) that an operation changed.
    virtual void Changed(const TRect& targetArea);

    TPixelView FTarget;
    int FOriginX = 0;
    int FOriginY = 0;
    TRect FClip; // target coordinates

private:
    TRect ToTarget(const TRect& rect) const;
    void FillTarget(const TRect& targetRect, TPixel pixel);
    void DrawLine(int x0, int y0, int x1, int y1);

    TBrush FBrush;
    TPen FPen;
    TFont FFont;
    TPoint FPenPos;
    ombrix::pixels::TRectCopy FRectCopy; // the copies' kernels, with their reused tables
    std::vector<TPixel> FRowBuffer;      // a fill's row
    std::vector<TPixel> FOverlapCopy;    // for copies within one pixel buffer

    // Reused between BlendRects: the column table of a scaled one, the source of one within
    // one pixel buffer, a row partly over the backdrop.
    std::vector<int32_t> FBlendColumns;
    std::vector<TPixel> FBlendSource;
    std::vector<TPixel> FBlendUnder;
};

// A canvas over pixels that somebody else owns (tests, screenshots).
class TViewCanvas : public TCanvas {
public:
    explicit TViewCanvas(const TPixelView& view) : FView(view) {}
    void Prepare() override;

private:
    TPixelView FView;
};

} // namespace vcl
