/*
 * Draws a caption and fits the label's bounds to it. Changes to text, font or wrapping lead to
 * AdjustBounds, which measures with the flags that Paint later draws with, so size and drawing
 * agree. DialogChar passes the focus on to the linked control when the caption's accelerator is
 * pressed.
 */
#include "vcl/controls/Label.h"

#include "vcl/app/Screen.h"
#include "vcl/controls/WinControl.h"

namespace vcl {

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, 65, 17);
}

void TLabel::SetAutoSize(bool v) {
    if (v == FAutoSize) return;
    FAutoSize = v;
    AdjustBounds();
}

void TLabel::SetAlignment(TAlignment v) {
    if (v == FAlignment) return;
    FAlignment = v;
    Invalidate();
}

void TLabel::SetWordWrap(bool v) {
    if (v == FWordWrap) return;
    FWordWrap = v;
    AdjustBounds();
    Invalidate();
}

void TLabel::SetTransparent(bool v) {
    if (v == FTransparent) return;
    FTransparent = v;
    Invalidate();
}

void TLabel::SetShowAccelChar(bool v) {
    if (v == FShowAccelChar) return;
    FShowAccelChar = v;
    AdjustBounds();
    Invalidate();
}

void TLabel::SetFocusControl(TWinControl* control) {
    FFocusControl = control;
}

void TLabel::ComponentRemoved(TComponent* component) {
    TGraphicControl::ComponentRemoved(component);
    // The pointer is not owning; clearing it keeps DialogChar from calling a destroyed control.
    if (component == FFocusControl) FFocusControl = nullptr;
}

bool TLabel::DialogChar(char upperKey) {
    // Key 0 is refused before the comparison, so it cannot match a caption's accelerator.
    if (!FFocusControl || !FShowAccelChar || upperKey == 0) return false;
    if (AcceleratorOf(Caption()) != upperKey || !FFocusControl->CanFocus()) return false;
    FFocusControl->SetFocus();
    return true;
}

void TLabel::Loaded() {
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TLabel::TextChanged() {
    // Asked for while the old bounds still stand, so that a caption that shrinks is also erased
    // where it was.
    Invalidate();
    AdjustBounds();
}

void TLabel::FontChanged() {
    TGraphicControl::FontChanged();
    AdjustBounds();
}

unsigned TLabel::TextFlags() const {
    unsigned flags = DT_EXPANDTABS;
    if (FWordWrap) flags |= DT_WORDBREAK;
    if (!FShowAccelChar) flags |= DT_NOPREFIX;
    if (FAlignment == taRightJustify) flags |= DT_RIGHT;
    if (FAlignment == taCenter) flags |= DT_CENTER;
    return flags;
}

void TLabel::AdjustBounds() {
    // Measuring needs the screen's fonts; without them the bounds wait for Loaded.
    if (!FAutoSize || IsLoading() || !Screen) return;
    TCanvas& canvas = Canvas();
    canvas.Font().Assign(Font());
    // An empty caption measures as a space, so that the label keeps a line's height.
    std::string text = Caption();
    if (text.empty() || (FShowAccelChar && text == "&")) text += ' ';
    // Without wrapping the box is as wide as a 16-bit coordinate allows, so only line breaks in
    // the text end a line.
    const int boxWidth = FWordWrap ? Width() : 0x7FFF;
    const TRect box(0, 0, boxWidth, 0x7FFF);
    // DT_CALCRECT only measures, so an empty pixel view and clip are enough.
    const TRect need = DrawTextBlock(canvas.Face(), TPixelView{}, TRect(), box, text,
                                     TextFlags() | DT_CALCRECT, 0);
    const int width = FWordWrap ? Width() : need.Width();
    int left = Left();
    // Moves the left edge by the change in width: left 10 and width 65 with text 40 wide gives
    // left 35, and the right edge stays at 75.
    if (FAlignment == taRightJustify) left += Width() - width;
    SetBounds(left, Top(), width, need.Height());
}

void TLabel::Paint() {
    TCanvas& canvas = Canvas();
    const TRect client = ClientRect();
    if (!FTransparent) {
        canvas.Brush().Color = Color();
        canvas.Brush().Style = bsSolid;
        canvas.FillRect(client);
    }
    if (Caption().empty()) return;
    canvas.Font().Assign(Font());
    // A clear brush keeps the second copy of disabled text from wiping out the first with its
    // background.
    canvas.Brush().Style = bsClear;
    const unsigned flags = TextFlags();
    if (Enabled()) {
        canvas.DrawText(Caption(), client, flags);
    } else {
        // Disabled text is embossed: a highlight copy one pixel down-right under the shadow.
        canvas.Font().SetColor(clBtnHighlight);
        canvas.DrawText(Caption(), client.Offset(1, 1), flags);
        canvas.Font().SetColor(clBtnShadow);
        canvas.DrawText(Caption(), client, flags);
    }
    canvas.Brush().Style = bsSolid;
}

} // namespace vcl
