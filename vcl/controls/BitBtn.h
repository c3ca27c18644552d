#pragma once
// TBitBtn: a push button with a glyph beside its caption. Clicked by the mouse (press and
// release inside), Space, Enter (when focused or the form's default button) and Alt+its
// accelerator.

#include "vcl/controls/WinControl.h"
#include "vcl/graphics/Bitmap.h"

namespace vcl {

// bkOK gives the caption "OK", the stock check-mark glyph, Default and ModalResult mrOk.
enum TBitBtnKind : uint8_t { bkCustom, bkOK };

class TBitBtn : public TWinControl {
public:
    explicit TBitBtn(TComponent* AOwner);
    ~TBitBtn() override;
    const char* ClassName() const override { return "TBitBtn"; }

    TBitBtnKind Kind() const { return FKind; }
    void SetKind(TBitBtnKind kind);
    // NumGlyphs images side by side: normal, disabled, pressed. The colour of the bitmap's
    // bottom-left pixel is transparent. Changing the glyph makes the kind bkCustom.
    TBitmap& Glyph() { return FGlyph; }
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int n); // 1..4
    // -1 centres glyph and caption together; otherwise the glyph stands Margin pixels from
    // the left edge. On a high-density screen the glyph is drawn scaled by the screen's
    // factor (pixel for pixel at a whole one, smoothly at a fraction), and Margin and Spacing
    // grow with it.
    int Margin() const { return FMargin; }
    void SetMargin(int v);
    // Pixels between glyph and caption; -1 centres the caption in the room right of the glyph.
    int Spacing() const { return FSpacing; }
    void SetSpacing(int v);
    bool Default() const { return FDefault; }
    void SetDefault(bool v);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool v) { FCancel = v; }
    // Given to a modal form when the button is clicked.
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int v) { FModalResult = v; }

    // Where glyph and caption go in a client area of this size (before any pressed offset).
    struct TLayout {
        TPoint GlyphPos;
        TRect TextRect;
    };
    TLayout Layout();

    bool IsDefaultButton() const override { return FDefault; }
    bool IsCancelButton() const override { return FCancel; }
    bool WantsKey(uint16_t key) const override;
    void KeyDown(uint16_t& key, uint16_t shift) override;
    void KeyUp(uint16_t key, uint16_t shift) override;
    bool DialogChar(char upperKey) override;
    void MouseDown(int button, uint16_t shift, int x, int y) override;
    void MouseMove(uint16_t shift, int x, int y) override;
    void MouseUp(int button, uint16_t shift, int x, int y) override;
    // Sets the form's ModalResult when it runs modally, then fires OnClick.
    void Click() override;
    // Drawn pressed (held down by the mouse or Space).
    bool Pressed() const { return FPressed; }

protected:
    void Paint() override;
    void EnabledChanged() override;
    void DoExit() override;

private:
    void GlyphChanged();
    void SetPressed(bool pressed);
    int GlyphWidth() const;
    TPixel TransparentPixel();
    void BuildDisabledImage();
    // The pixels per inch the glyph is drawn for: the screen's, or 96 where the glyph would
    // outgrow the platform's limits there.
    int GlyphPixelsPerInch() const;
    // A length of the glyph's design (at 96 per inch) as drawn.
    int GlyphScaled(int v) const;
    // True when the glyph is drawn at a fractional factor: resampled smoothly, with alpha.
    bool GlyphSmooth() const;
    // image (cells glyphs side by side) as drawn: enlarged pixel for pixel into cache at a
    // whole factor above 1; at a fractional factor each glyph resampled, its transparent
    // colour made clear, so that it is blended.
    TBitmap& AsDrawn(TBitmap& image, int cells, TBitmap& cache, bool& cacheValid);

    TBitBtnKind FKind = bkCustom;
    TBitmap FGlyph;
    TBitmap FDisabledImage; // made from a single-image glyph, rebuilt when the glyph changes
    bool FDisabledImageValid = false;
    TBitmap FEnlargedGlyph, FEnlargedDisabledImage; // at the factor of their last use
    bool FEnlargedGlyphValid = false, FEnlargedDisabledImageValid = false;
    bool FSettingStockGlyph = false;
    int FNumGlyphs = 1;
    int FMargin = -1;
    int FSpacing = 4;
    bool FDefault = false;
    bool FCancel = false;
    int FModalResult = 0;
    bool FPressed = false; // drawn pressed
    bool FMouseHeld = false;
    bool FSpaceHeld = false;
};

} // namespace vcl
