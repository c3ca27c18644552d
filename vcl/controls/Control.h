#pragma once
// TControl: a visual component with 16-bit bounds on a parent window, alignment, painting
// requests and mouse events.

#include "vcl/core/Component.h"
#include "vcl/graphics/Colors.h"
#include "vcl/graphics/Font.h"

#include <functional>
#include <string>

namespace vcl {

class TWinControl;
class TFormHost;

enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
// Window borders: panels use bsNone and bsSingle, forms all four.
enum TFormBorderStyle : uint8_t { bsNone, bsSingle, bsSizeable, bsDialog };
using TBorderStyle = TFormBorderStyle;

using TMouseEvent = std::function<void(TObject* Sender, int button, uint16_t shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, uint16_t shift, int x, int y)>;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;
    const char* ClassName() const override { return "TControl"; }

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
    void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
    void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
    void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
    // Values outside 16 bits saturate; a size change realigns and notifies (Resize).
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }

    virtual TRect ClientRect() const { return TRect(0, 0, FWidth, FHeight); }
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    virtual void SetClientSize(int width, int height);

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* parent);
    // The top-level form this control stands on, if any.
    TFormHost* ParentForm() const;

    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible here and in every parent up to a shown form.
    bool Showing() const;
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool enabled);

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign align);

    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);

    TFont& Font() { return FFont; }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);

    const std::string& Caption() const { return FCaption; }
    // An unchanged caption changes nothing and repaints nothing.
    void SetCaption(const std::string& caption);

    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& hint) { FHint = hint; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool v) { FShowHint = v; }
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool v) { FParentShowHint = v; }
    int Cursor() const { return FCursor; }
    void SetCursor(int cursor) { FCursor = cursor; }
    bool IsControl() const { return FIsControl; }
    void SetIsControl(bool v) { FIsControl = v; }

    // Asks for a repaint of the control's area with the next paint message.
    virtual void Invalidate();
    // Paints whatever is invalid now, including this control.
    void Update();
    // Invalidate, then paint at once: the parent's background first, then the control.
    void Repaint();
    void Refresh() { Repaint(); }

    // Position of the control's top-left corner in its form's client coordinates.
    TPoint FormOrigin() const;
    // Position of the control's client area in its form's client coordinates.
    virtual TPoint ClientFormOrigin() const { return FormOrigin(); }
    // The part of the form's client area where this control may draw.
    TRect VisibleFormRect() const;

    TNotifyEvent OnResize;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

    // Input from the form's dispatch, in client coordinates.
    virtual void MouseDown(int button, uint16_t shift, int x, int y);
    virtual void MouseMove(uint16_t shift, int x, int y);
    virtual void MouseUp(int button, uint16_t shift, int x, int y);
    virtual bool MouseWheel(int delta, uint16_t shift);
    virtual void Click();
    virtual void DblClick();
    // Alt+key or a key press that may be this control's accelerator; true when taken.
    virtual bool DialogChar(char upperKey) {
        (void)upperKey;
        return false;
    }

    // Draws the control on its parent's surface (graphic controls; windowed ones paint
    // themselves through their own Paint).
    virtual void PaintControl() {}
    virtual bool IsWindowed() const { return false; }

    void Loaded() override;

protected:
    // The size notification: fires OnResize.
    virtual void Resize();
    virtual void TextChanged() { Invalidate(); }
    virtual void FontChanged() { Invalidate(); }
    virtual void ColorChanged() { Invalidate(); }
    virtual void VisibleChanged() {}
    virtual void EnabledChanged() { Invalidate(); }
    // The parent's font or colour changed; ParentFont/ParentColor controls follow it.
    virtual void ParentFontChanged();
    virtual void ParentColorChanged();
    void InvalidateFormRect(const TRect& formRect);
    // After new bounds: realign the parent's aligned children and notify a size change.
    virtual void BoundsChanged(bool sized);
    bool FMouseDownInside = false;
    bool FFollowingParent = false;

    friend class TWinControl;

private:
    int16_t FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TWinControl* FParent = nullptr;
    bool FVisible = true;
    bool FEnabled = true;
    TAlign FAlign = alNone;
    TColor FColor = clBtnFace;
    bool FParentColor = true;
    TFont FFont;
    bool FParentFont = true;
    std::string FCaption;
    std::string FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    int FCursor = 0;
    bool FIsControl = false;
};

} // namespace vcl
