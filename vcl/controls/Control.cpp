/*
 * Holds what a control has in common with others: bounds, visibility, colour, font, caption and
 * basic mouse events. Changes are turned into form areas to repaint: Invalidate clips the
 * control's rectangle through its parents and passes it to the form found at the top of the parent
 * chain. Colour and font follow the parent until they are set on the control itself. Setters
 * return early when nothing changes, so hooks such as BoundsChanged and TextChanged run on real
 * changes.
 */
#include "vcl/controls/Control.h"

#include "vcl/controls/FormHost.h"
#include "vcl/controls/WinControl.h"

namespace vcl {

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
    FFont.OnChange = [this](TObject*) {
        // A font set on the control itself no longer follows the parent's.
        if (!FFollowingParent) FParentFont = false;
        FontChanged();
    };
}

TControl::~TControl() {
    if (FParent) FParent->RemoveControl(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    const int16_t l = Saturate16(left), t = Saturate16(top);
    // Negative sizes become 0. The comparison below uses the stored 16-bit values, so a request
    // that narrows to the current bounds does nothing.
    const int16_t w = Saturate16(std::max(width, 0)), h = Saturate16(std::max(height, 0));
    if (l == FLeft && t == FTop && w == FWidth && h == FHeight) return;
    const bool sized = w != FWidth || h != FHeight;
    // Called on both sides of the change: first for the area being left, then for the area being
    // taken.
    Invalidate();
    FLeft = l;
    FTop = t;
    FWidth = w;
    FHeight = h;
    Invalidate();
    BoundsChanged(sized);
}

void TControl::BoundsChanged(bool sized) {
    // An aligned control does not keep bounds of its own choosing; the parent lays it out again.
    if (FParent && FAlign != alNone) FParent->Realign();
    if (sized && !IsLoading()) Resize();
}

void TControl::SetClientSize(int width, int height) {
    TRect client = ClientRect();
    // Adds the missing client size to the outer size: at 200 wide with a client width of 192,
    // asking for 300 gives 308.
    SetBounds(FLeft, FTop, FWidth + width - client.Width(), FHeight + height - client.Height());
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == FParent) return;
    if (FParent) FParent->RemoveControl(this);
    // A null parent just detaches the control.
    if (parent) parent->InsertControl(this);
}

TFormHost* TControl::ParentForm() const {
    const TControl* c = this;
    while (c->FParent)
        c = c->FParent;
    // Gives nullptr when the topmost control is not a form, as for a control not yet placed on
    // one.
    return dynamic_cast<TFormHost*>(const_cast<TControl*>(c));
}

void TControl::SetVisible(bool visible) {
    if (visible == FVisible) return;
    // Invalidate ignores hidden controls, so it must run before the flag is cleared when hiding
    // and after it is set when showing.
    if (!visible) Invalidate();
    FVisible = visible;
    if (visible) Invalidate();
    if (FParent && FAlign != alNone) FParent->Realign();
    VisibleChanged();
}

bool TControl::Showing() const {
    const TControl* c = this;
    while (c) {
        if (!c->FVisible) return false;
        // Being visible all the way up is not enough; the chain must also end at a form.
        if (!c->FParent) return dynamic_cast<const TFormHost*>(c) != nullptr;
        c = c->FParent;
    }
    return false;
}

void TControl::SetEnabled(bool enabled) {
    if (enabled == FEnabled) return;
    FEnabled = enabled;
    EnabledChanged();
}

void TControl::SetAlign(TAlign align) {
    if (align == FAlign) return;
    FAlign = align;
    if (FParent) FParent->Realign();
}

void TControl::SetColor(TColor color) {
    // Setting the colour already in use still goes on if it was inherited, because the control
    // must then stop following its parent.
    if (color == FColor && !FParentColor) return;
    FColor = color;
    FParentColor = false;
    ColorChanged();
}

void TControl::SetParentColor(bool value) {
    if (value == FParentColor) return;
    FParentColor = value;
    // Switching this off keeps the current colour; switching it on takes the parent's at once.
    if (value && FParent) ParentColorChanged();
}

void TControl::SetParentFont(bool value) {
    if (value == FParentFont) return;
    FParentFont = value;
    if (value && FParent) ParentFontChanged();
}

void TControl::ParentFontChanged() {
    if (!FParentFont || !FParent) return;
    // Assign fires the font's OnChange, which would otherwise clear FParentFont and end the
    // following after one update.
    FFollowingParent = true;
    FFont.Assign(FParent->Font());
    FFollowingParent = false;
}

void TControl::ParentColorChanged() {
    if (!FParentColor || !FParent) return;
    if (FColor == FParent->Color()) return;
    FColor = FParent->Color();
    ColorChanged();
}

void TControl::SetCaption(const std::string& caption) {
    if (caption == FCaption) return;
    FCaption = caption;
    TextChanged();
}

TPoint TControl::FormOrigin() const {
    if (!FParent) return TPoint{0, 0};
    TPoint p = FParent->ClientFormOrigin();
    return TPoint{p.X + FLeft, p.Y + FTop};
}

TRect TControl::VisibleFormRect() const {
    if (!FParent) {
        TRect client = ClientRect();
        return TRect(0, 0, client.Width(), client.Height());
    }
    TPoint p = FormOrigin();
    TRect r = Bounds(p.X, p.Y, FWidth, FHeight);
    // Clipped by every parent's client area.
    for (const TWinControl* w = FParent; w; w = w->Parent()) {
        TPoint o = w->ClientFormOrigin();
        TRect client = w->ClientRect();
        r = Intersect(r, Bounds(o.X, o.Y, client.Width(), client.Height()));
    }
    return r;
}

void TControl::InvalidateFormRect(const TRect& formRect) {
    if (formRect.IsEmpty()) return;
    if (TFormHost* form = ParentForm()) form->InvalidateFormArea(formRect);
}

void TControl::Invalidate() {
    if (!FVisible || !FParent) return;
    InvalidateFormRect(VisibleFormRect());
}

void TControl::Update() {
    if (TFormHost* form = ParentForm()) form->Update();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

void TControl::Resize() {
    if (OnResize) OnResize(this);
}

void TControl::Loaded() {
    TComponent::Loaded();
    // The parent's font and colour are taken again here, as the parent may have received them
    // after this control was attached.
    if (FParentFont) ParentFontChanged();
    if (FParentColor) ParentColorChanged();
}

void TControl::MouseDown(int button, uint16_t shift, int x, int y) {
    // Any other button pressed during a left press clears the flag, so the left release then makes
    // no click.
    FMouseDownInside = button == mbLeft;
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(uint16_t shift, int x, int y) {
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(int button, uint16_t shift, int x, int y) {
    // Decided before OnMouseUp runs, so a handler that resizes the control does not alter the
    // outcome. The events come in the order OnMouseUp, then OnClick.
    const bool click =
        FMouseDownInside && button == mbLeft && x >= 0 && y >= 0 && x < FWidth && y < FHeight;
    FMouseDownInside = false;
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
    if (click) Click();
}

bool TControl::MouseWheel(int, uint16_t) {
    return false;
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

} // namespace vcl
