/*
 * A push button that shows a glyph beside its caption and can give a modal form its result.
 * Setters and input handlers change state and invalidate; Paint then draws the frame, the face
 * and, where Layout places them, glyph and caption. The glyph goes through AsDrawn, which scales
 * it to the screen and caches the result; a disabled button whose strip has no disabled image gets
 * one from BuildDisabledImage first. Mouse and space bar each have a held flag, and the pressed
 * look follows from both, so that releasing one does not raise a button the other still holds.
 */
#include "vcl/controls/BitBtn.h"

#include "vcl/app/Screen.h"
#include "vcl/controls/FormHost.h"
#include "vcl/controls/StockGlyphs.h"
#include "vcl/core/SysUtils.h"
#include "vcl/graphics/Frame3D.h"
#include "vcl/graphics/PixelResampling.h"
#include "vcl/graphics/PixelScaling.h"

#include <algorithm>

namespace vcl {

TBitBtn::TBitBtn(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
    FGlyph.OnChange = [this](TObject*) { GlyphChanged(); };
}

TBitBtn::~TBitBtn() {
    // The handler captures this, so it is removed before the members are destroyed.
    FGlyph.OnChange = nullptr;
}

void TBitBtn::SetKind(TBitBtnKind kind) {
    if (kind == FKind) return;
    if (kind == bkOK) {
        SetDefault(true);
        // While loading, a caption that is already there is kept; otherwise the stock one replaces
        // it.
        if (!IsLoading() || Caption().empty()) SetCaption("OK");
        FModalResult = mrOk;
        FSettingStockGlyph = true;
        MakeOkGlyph(FGlyph);
        FSettingStockGlyph = false;
        SetNumGlyphs(2);
    }
    FKind = kind;
    Invalidate();
}

void TBitBtn::GlyphChanged() {
    // All three images derive from the glyph's pixels. They are only marked stale here and rebuilt
    // when Paint next needs them.
    FDisabledImageValid = FEnlargedGlyphValid = FEnlargedDisabledImageValid = false;
    // A glyph that SetKind did not make turns the button into a custom one.
    if (!FSettingStockGlyph) FKind = bkCustom;
    Invalidate();
}

void TBitBtn::SetNumGlyphs(int n) {
    // At least 1, because GlyphWidth divides by it.
    n = std::clamp(n, 1, 4);
    if (n == FNumGlyphs) return;
    FNumGlyphs = n;
    FDisabledImageValid = FEnlargedDisabledImageValid = false;
    Invalidate();
}

void TBitBtn::SetMargin(int v) {
    // -1 is the one negative value kept, and asks Layout to work out the margin; -5 becomes -1.
    v = std::max(v, -1);
    if (v == FMargin) return;
    FMargin = v;
    Invalidate();
}

void TBitBtn::SetSpacing(int v) {
    v = std::max(v, -1);
    if (v == FSpacing) return;
    FSpacing = v;
    Invalidate();
}

void TBitBtn::SetDefault(bool v) {
    if (v == FDefault) return;
    FDefault = v;
    Invalidate();
}

// Width of one image in the strip before scaling. A remainder is dropped: 37 pixels with 2 images
// give 18.
int TBitBtn::GlyphWidth() const {
    return FGlyph.Width() / FNumGlyphs;
}

// The resolution by which glyph, margin and spacing are scaled. It is 96, meaning no scaling,
// without a screen, on a desktop below 96, or when the strip would fail CanEnlarge at the factor
// rounded up.
int TBitBtn::GlyphPixelsPerInch() const {
    const int ppi = Screen ? Screen->PixelsPerInch() : 96;
    return CanEnlarge(FGlyph.Width(), FGlyph.Height(), (ppi + 95) / 96) ? std::max(ppi, 96) : 96;
}

int TBitBtn::GlyphScaled(int v) const {
    return MulDiv(v, GlyphPixelsPerInch(), 96);
}

// True for a fractional factor: 120 ppi yes, 192 no. Paint chooses its drawing method by this,
// which has to match how AsDrawn made the image: alpha after resampling, the transparent colour
// after repeating pixels.
bool TBitBtn::GlyphSmooth() const {
    return GlyphPixelsPerInch() % 96 != 0;
}

// Returns image itself at 96 ppi, else the scaled copy in cache. At 120 ppi a 32 x 16 strip of 2
// cells gives cells of 20 x 20 and a cache of 40 x 20.
TBitmap& TBitBtn::AsDrawn(TBitmap& image, int cells, TBitmap& cache, bool& cacheValid) {
    const int ppi = GlyphPixelsPerInch();
    if (ppi == 96) return image;
    const int cellW = image.Width() / std::max(cells, 1);
    const int drawnW = GlyphScaled(cellW), drawnH = GlyphScaled(image.Height());
    // The size test catches a change of resolution, for which no flag is cleared.
    if (cacheValid && cache.Width() == drawnW * cells && cache.Height() == drawnH) return cache;
    cacheValid = true;
    if (ppi % 96 == 0) {
        EnlargeBitmap(image, ppi / 96, cache);
        return cache;
    }
    // Each glyph on its own, its transparent colour clear, so that no colour of the key or of
    // a neighbour bleeds into its edges.
    const TPixel clear = TransparentPixel();
    // One scratch cell serves all glyphs; each pass overwrites every pixel of it, so nothing of
    // the previous glyph remains.
    TBitmap cell(cellW, image.Height());
    cache.SetSize(drawnW * cells, drawnH);
    cache.SetHasAlpha(true);
    for (int c = 0; c < cells; ++c) {
        for (int y = 0; y < image.Height(); ++y) {
            const TPixel* from = image.ScanLine(y) + c * cellW;
            TPixel* to = cell.ScanLine(y);
            for (int x = 0; x < cellW; ++x)
                to[x] = from[x] == clear ? 0 : (from[x] | 0xFF000000u);
        }
        const TPixelView all = cache.View();
        // The target is a window into the strip: it starts c * drawnW pixels into the row but
        // keeps the strip's stride, so that its rows step correctly.
        ResamplePixels(cell.View(), TPixelView{all.Row(0) + c * drawnW, drawnW, drawnH, all.Stride},
                       true);
    }
    cache.CanvasChanged();
    return cache;
}

// The glyph's bottom left pixel names the transparent colour. An empty glyph has no row to read
// and gives 0.
TPixel TBitBtn::TransparentPixel() {
    if (FGlyph.Width() <= 0 || FGlyph.Height() <= 0) return 0;
    return FGlyph.ScanLine(FGlyph.Height() - 1)[0];
}

TBitBtn::TLayout TBitBtn::Layout() {
    TCanvas& canvas = Canvas();
    // Needed before measuring. Paint relies on it too, as it draws the caption with the font set
    // here.
    canvas.Font().Assign(Font());
    const int glyphW = GlyphWidth() > 0 ? GlyphScaled(GlyphWidth()) : 0;
    const int glyphH = glyphW > 0 ? GlyphScaled(FGlyph.Height()) : 0;
    int textW = 0, textH = 0;
    if (!Caption().empty()) {
        const TFontFace& face = canvas.Face();
        // DT_CALCRECT only measures, so an empty pixel view is enough.
        textW = DrawTextBlock(face, TPixelView{}, TRect(), TRect(0, 0, 0x7FFF, 0x7FFF), Caption(),
                              DT_SINGLELINE | DT_CALCRECT, 0)
                    .Width();
        textH = face.TextHeight();
    }
    const int w = Width(), h = Height();
    // Only positive values are scaled; -1 is a marker that has to reach the tests below unchanged.
    int margin = FMargin > 0 ? GlyphScaled(FMargin) : FMargin;
    int spacing = FSpacing > 0 ? GlyphScaled(FSpacing) : FSpacing;
    if (textW == 0 || glyphW == 0) spacing = 0; // nothing to space apart
    // For width 75, glyph 18 and text 20: both at -1 give (75 - 18 - 20) / 3 = 12 each; margin -1
    // with spacing 4 gives (75 - 18 - 4 - 20 + 1) / 2 = 17.
    if (margin == -1) {
        if (spacing == -1) {
            // Equal room left of the glyph, between the two and right of the caption.
            margin = spacing = (w - glyphW - textW) / 3;
        } else {
            margin = (w - glyphW - spacing - textW + 1) / 2;
        }
    } else if (spacing == -1) {
        // The caption is centred in the room right of the glyph: with margin 5 the same sizes give
        // (75 - 5 - 18 - 20) / 2 = 16.
        spacing = (w - margin - glyphW - textW) / 2;
    }
    TLayout layout;
    layout.GlyphPos = TPoint{margin, (h - glyphH + 1) / 2};
    const int textX = margin + glyphW + spacing, textY = (h - textH + 1) / 2;
    layout.TextRect = TRect(textX, textY, textX + textW, textY + textH);
    return layout;
}

void TBitBtn::BuildDisabledImage() {
    const int w = GlyphWidth(), h = FGlyph.Height();
    // The background is the glyph's own transparent colour, because AsDrawn and Paint take that
    // colour from FGlyph for this image too.
    const TPixel clear = TransparentPixel();
    FDisabledImage.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        std::fill_n(FDisabledImage.ScanLine(y), w, clear);
    // Dark pixels of the normal image become an embossed shape: highlight one pixel
    // down-right, shadow on top.
    auto dark = [&](int x, int y) {
        const TPixel p = FGlyph.ScanLine(y)[x];
        if (p == clear) return false;
        // Weighted brightness from 0 to 255. Mid grey 128 stays 128 and counts as dark; pure
        // yellow gives 22695 / 100 = 226 and does not.
        const int luma = (((p >> 16) & 0xFF) * 30 + ((p >> 8) & 0xFF) * 59 + (p & 0xFF) * 11) / 100;
        return luma < 0xC0;
    };
    const TPixel light = ResolvePixel(clBtnHighlight), shadow = ResolvePixel(clBtnShadow);
    // The last row and column are left out, since their highlight would fall outside the image.
    for (int y = 0; y + 1 < h; ++y)
        for (int x = 0; x + 1 < w; ++x)
            if (dark(x, y)) FDisabledImage.ScanLine(y + 1)[x + 1] = light;
    // A pass of its own, so that a shadow wins over the highlight cast by the neighbour up and
    // left.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (dark(x, y)) FDisabledImage.ScanLine(y)[x] = shadow;
    FDisabledImageValid = true;
    // The new image may have the old size, which the size test in AsDrawn would not notice.
    FEnlargedDisabledImageValid = false;
}

void TBitBtn::Paint() {
    TCanvas& canvas = Canvas();
    const int w = Width(), h = Height();
    canvas.Brush().Style = bsSolid;
    auto fill = [&](const TRect& r, TColor color) {
        canvas.Brush().Color = color;
        canvas.FillRect(r);
    };
    // A one-pixel black frame with its corners left in the parent's colour, a second frame
    // line for the default or focused button, then a raised (or, pressed, a flat) face.
    const TColor back = Parent() ? Parent()->Color() : clBtnFace;
    for (TRect corner : {TRect(0, 0, 1, 1), TRect(w - 1, 0, w, 1), TRect(0, h - 1, 1, h),
                         TRect(w - 1, h - 1, w, h)})
        fill(corner, back);
    fill(TRect(1, 0, w - 1, 1), clWindowFrame);
    fill(TRect(1, h - 1, w - 1, h), clWindowFrame);
    fill(TRect(0, 1, 1, h - 1), clWindowFrame);
    fill(TRect(w - 1, 1, w, h - 1), clWindowFrame);
    TRect face(1, 1, w - 1, h - 1);
    if (FDefault || (Focused() && Enabled())) {
        canvas.Brush().Color = clWindowFrame;
        canvas.FrameRect(face);
        face = TRect(face.Left + 1, face.Top + 1, face.Right - 1, face.Bottom - 1);
    }
    if (FPressed) {
        fill(TRect(face.Left, face.Top, face.Right, face.Top + 1), clBtnShadow);
        fill(TRect(face.Left, face.Top, face.Left + 1, face.Bottom), clBtnShadow);
        fill(TRect(face.Left + 1, face.Top + 1, face.Right, face.Bottom), clBtnFace);
    } else {
        TRect inner = face;
        Frame3D(canvas, inner, clBtnHighlight, clBtnShadow, 1);
        // The shadow is two pixels wide, as on Windows 3.1 buttons.
        fill(TRect(inner.Left, inner.Bottom - 1, inner.Right, inner.Bottom), clBtnShadow);
        fill(TRect(inner.Right - 1, inner.Top, inner.Right, inner.Bottom), clBtnShadow);
        fill(TRect(inner.Left, inner.Top, inner.Right - 1, inner.Bottom - 1), clBtnFace);
    }

    const TLayout layout = Layout();
    const int shift = FPressed ? 1 : 0;
    const int glyphW = GlyphWidth() > 0 ? GlyphScaled(GlyphWidth()) : 0;
    if (glyphW > 0 && FGlyph.Height() > 0) {
        const TPixel clear = TransparentPixel();
        const int gx = layout.GlyphPos.X + shift, gy = layout.GlyphPos.Y + shift;
        // Image 0 is normal, 1 disabled, 2 pressed. With fewer than three images a pressed button
        // keeps the normal one.
        int image = 0;
        if (!Enabled())
            image = 1;
        else if (FPressed && FNumGlyphs >= 3)
            image = 2;
        auto draw = [&](TBitmap& drawn, const TRect& source) {
            if (GlyphSmooth())
                canvas.BlendRect(Bounds(gx, gy, source.Width(), source.Height()), drawn.Canvas(),
                                 source);
            else
                canvas.DrawTransparent(gx, gy, drawn.View(), source, clear);
        };
        // Only a disabled button with a single image fails this test, since image 2 is chosen only
        // when there are three or more.
        if (image < FNumGlyphs) {
            TBitmap& glyph = AsDrawn(FGlyph, FNumGlyphs, FEnlargedGlyph, FEnlargedGlyphValid);
            draw(glyph, Bounds(image * glyphW, 0, glyphW, glyph.Height()));
        } else {
            if (!FDisabledImageValid) BuildDisabledImage();
            TBitmap& disabled =
                AsDrawn(FDisabledImage, 1, FEnlargedDisabledImage, FEnlargedDisabledImageValid);
            draw(disabled, TRect(0, 0, disabled.Width(), disabled.Height()));
        }
    }

    const TRect text = layout.TextRect.Offset(shift, shift);
    if (!Caption().empty()) {
        canvas.Brush().Style = bsClear;
        constexpr unsigned flags = DT_SINGLELINE | DT_LEFT | DT_NOCLIP;
        if (Enabled()) {
            canvas.DrawText(Caption(), text, flags);
        } else {
            // Embossed text: the highlight goes first, one pixel down and right, and the shadow is
            // drawn over it.
            canvas.Font().SetColor(clBtnHighlight);
            canvas.DrawText(Caption(), text.Offset(1, 1), flags);
            canvas.Font().SetColor(clBtnShadow);
            canvas.DrawText(Caption(), text, flags);
        }
        canvas.Brush().Style = bsSolid;
    }
    if (Focused() && Enabled()) {
        const TRect focus =
            Caption().empty() ? TRect(face.Left + 2, face.Top + 2, face.Right - 3, face.Bottom - 3)
                              : TRect(text.Left - 2, text.Top - 1, text.Right + 2, text.Bottom + 1);
        // Clipped to the face, so that a long caption does not put the focus rectangle on the
        // frame.
        canvas.DrawFocusRect(Intersect(focus, face));
    }
}

void TBitBtn::SetPressed(bool pressed) {
    if (pressed == FPressed) return;
    FPressed = pressed;
    Invalidate();
}

void TBitBtn::EnabledChanged() {
    // Dropping the held flags also cancels a press under way: a later release of the space bar no
    // longer clicks.
    FMouseHeld = FSpaceHeld = false;
    FPressed = false;
    TWinControl::EnabledChanged();
}

void TBitBtn::DoExit() {
    // Losing the focus cancels a space press without a click, while a held mouse button keeps the
    // button down.
    FSpaceHeld = false;
    SetPressed(FMouseHeld);
    TWinControl::DoExit();
}

bool TBitBtn::WantsKey(uint16_t key) const {
    return key == VK_RETURN || key == VK_SPACE;
}

void TBitBtn::KeyDown(uint16_t& key, uint16_t shift) {
    // The key is passed by reference, so the tests below see any change the inherited handler
    // makes to it.
    TWinControl::KeyDown(key, shift);
    if (!Enabled()) return;
    if (key == VK_SPACE) {
        // Space clicks on release, in KeyUp; Return clicks at once.
        FSpaceHeld = true;
        SetPressed(true);
        key = 0;
    } else if (key == VK_RETURN) {
        key = 0;
        Click();
    }
}

void TBitBtn::KeyUp(uint16_t key, uint16_t shift) {
    TWinControl::KeyUp(key, shift);
    // A release counts only if the press began here and neither DoExit nor EnabledChanged
    // cancelled it.
    if (key != VK_SPACE || !FSpaceHeld || !Enabled()) return;
    FSpaceHeld = false;
    SetPressed(FMouseHeld);
    Click();
}

bool TBitBtn::DialogChar(char upperKey) {
    if (upperKey == 0 || AcceleratorOf(Caption()) != upperKey || !CanFocus()) return false;
    Click();
    return true;
}

void TBitBtn::MouseDown(int button, uint16_t shift, int x, int y) {
    TWinControl::MouseDown(button, shift, x, y);
    if (button != mbLeft) return;
    FMouseHeld = true;
    SetPressed(true);
}

void TBitBtn::MouseMove(uint16_t shift, int x, int y) {
    TWinControl::MouseMove(shift, x, y);
    // Dragging off the button raises it and dragging back lowers it again, unless the space bar
    // holds it down.
    if (FMouseHeld) SetPressed(FSpaceHeld || (x >= 0 && y >= 0 && x < Width() && y < Height()));
}

void TBitBtn::MouseUp(int button, uint16_t shift, int x, int y) {
    if (button == mbLeft) {
        // The press ends before the inherited call, so that code run from there finds the button
        // released.
        FMouseHeld = false;
        SetPressed(FSpaceHeld);
    }
    TWinControl::MouseUp(button, shift, x, y);
}

void TBitBtn::Click() {
    TFormHost* form = ParentForm();
    // Set before the inherited Click, so that whatever runs there finds the result in place and
    // can still change it. A form that is not modal, or mrNone, leaves it untouched.
    if (form && form->Modal() && FModalResult != mrNone) form->SetModalResult(FModalResult);
    TWinControl::Click();
}

} // namespace vcl
