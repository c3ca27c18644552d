#include "vcl/forms/ErrorBox.h"

#include "vcl/app/Application.h"
#include "vcl/app/Screen.h"
#include "vcl/controls/BitBtn.h"
#include "vcl/controls/Image.h"
#include "vcl/controls/Label.h"
#include "vcl/core/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace vcl {

namespace {

// A red octagon with a white cross on the dialog's face, drawn at side × side pixels (32 at
// 96 pixels per inch) from its outline, so that it is sharp at any size.
void DrawStopIcon(TBitmap& bitmap, int side) {
    bitmap.SetSize(side, side);
    const TPixel face = ResolvePixel(clBtnFace), red = ColorToPixel(clRed),
                 dark = ColorToPixel(clMaroon), white = ColorToPixel(clWhite);
    const double f = side / 32.0, centre = (side - 1) / 2.0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const double dx = std::abs(x - centre) / f, dy = std::abs(y - centre) / f;
            const bool inside = dx <= 15 && dy <= 15 && dx + dy <= 21.5;
            const bool rim = inside && !(dx <= 13.5 && dy <= 13.5 && dx + dy <= 19.5);
            const bool cross = std::abs(dx - dy) <= 1.6 && dx <= 8 && dy <= 8;
            bitmap.ScanLine(y)[x] = !inside ? face : rim ? dark : cross ? white : red;
        }
}

} // namespace

TErrorBox::TErrorBox(TComponent* AOwner, const std::string& text) : TForm(AOwner), FText(text) {
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetCaption(Application ? Application->Title() : std::string());
    // Laid out in pixels at 96 per inch, scaled to the screen's resolution.
    const int ppi = Screen ? Screen->PixelsPerInch() : 96;
    const auto px = [ppi](int v) { return MulDiv(v, ppi, 96); };
    Font().SetName("MS Sans Serif");
    Font().SetHeight(px(-11));
    Font().SetStyle(fsBold);

    FIcon = new TImage(this);
    FIcon->SetParent(this);
    const int icon = px(32);
    FIcon->SetBounds(px(16), px(16), icon, icon);
    DrawStopIcon(FIcon->Picture().NewBitmap(icon, icon), icon);

    FMessage = new TLabel(this);
    FMessage->SetParent(this);
    FMessage->SetWordWrap(true);
    FMessage->SetAutoSize(false);
    FMessage->SetShowAccelChar(false);
    FMessage->SetCaption(text);
    // Up to 320 pixels wide, as many lines as the text needs.
    TCanvas& canvas = Canvas();
    canvas.Font().Assign(Font());
    TRect need =
        canvas.DrawText(text, TRect(0, 0, px(320), 0), DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    const int textW = std::clamp(need.Width(), px(120), px(320));
    const int textH = std::max(need.Height(), canvas.TextHeight("M"));
    FMessage->SetBounds(px(64), std::max(px(16), px(32) - textH / 2), textW, textH);

    // Wide enough for the caption in a title bar too, beside its buttons: window managers draw
    // it in a bold sans of 10 to 14 points (libdecor's the largest), after a margin of about
    // 32 pixels and before up to three buttons of about 32 and a fading end.
    canvas.Font().SetName("sans-serif");
    canvas.Font().SetHeight(-MulDiv(14, ppi, 72));
    canvas.Font().SetStyle(fsBold);
    const int titleW = canvas.TextWidth(Caption()) + px(32 + 3 * 32 + 32);
    canvas.Font().Assign(Font());
    const int clientW = std::max(px(64) + textW + px(24), titleW);
    const int buttonTop = std::max(px(16 + 32), FMessage->Top() + textH) + px(16);
    FOKButton = new TBitBtn(this);
    FOKButton->SetParent(this);
    FOKButton->SetKind(bkOK);
    FOKButton->SetCancel(true);
    FOKButton->SetModalResult(mrOk);
    FOKButton->SetBounds((clientW - px(77)) / 2, buttonTop, px(77), px(27));
    FOKButton->SetTabStop(true);
    SetClientSize(clientW, buttonTop + px(27) + px(12));
    SetActiveControl(FOKButton);
}

void TErrorBox::Execute(const std::string& text) {
    // One box at a time: an error while one is open becomes the application's notice instead
    // of a second box over the first.
    for (TFormWindow* form : Application->Forms())
        if (auto* box = dynamic_cast<TErrorBox*>(form); box && box->Visible()) {
            Application->Notice(Application->Title() + ": " + text);
            return;
        }
    std::unique_ptr<TErrorBox> box(new TErrorBox(Application, text));
    box->ShowModal();
}

} // namespace vcl
