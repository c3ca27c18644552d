#include "vcl/forms/ErrorBox.h"

#include "vcl/app/Application.h"
#include "vcl/controls/BitBtn.h"
#include "vcl/controls/Image.h"
#include "vcl/controls/Label.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <cmath>

namespace vcl {

namespace {

// A red octagon with a white cross, 32 x 32, on the dialog's face.
void DrawStopIcon(TBitmap& bitmap) {
    bitmap.SetSize(32, 32);
    const TPixel face = ResolvePixel(clBtnFace), red = ColorToPixel(clRed),
                 dark = ColorToPixel(clMaroon), white = ColorToPixel(clWhite);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const double dx = std::abs(x - 15.5), dy = std::abs(y - 15.5);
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
    Font().SetName("MS Sans Serif");
    Font().SetHeight(-11);
    Font().SetStyle(fsBold);

    FIcon = new TImage(this);
    FIcon->SetParent(this);
    FIcon->SetBounds(16, 16, 32, 32);
    DrawStopIcon(FIcon->Picture().NewBitmap(32, 32));

    FMessage = new TLabel(this);
    FMessage->SetParent(this);
    FMessage->SetWordWrap(true);
    FMessage->SetAutoSize(false);
    FMessage->SetShowAccelChar(false);
    FMessage->SetCaption(text);
    // Up to 320 pixels wide, as many lines as the text needs.
    TCanvas& canvas = Canvas();
    canvas.Font().Assign(Font());
    TRect need = canvas.DrawText(text, TRect(0, 0, 320, 0), DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    const int textW = std::clamp(need.Width(), 120, 320);
    const int textH = std::max(need.Height(), canvas.TextHeight("M"));
    FMessage->SetBounds(64, std::max(16, 32 - textH / 2), textW, textH);

    const int clientW = 64 + textW + 24;
    const int buttonTop = std::max(16 + 32, FMessage->Top() + textH) + 16;
    FOKButton = new TBitBtn(this);
    FOKButton->SetParent(this);
    FOKButton->SetKind(bkOK);
    FOKButton->SetCancel(true);
    FOKButton->SetModalResult(mrOk);
    FOKButton->SetBounds((clientW - 77) / 2, buttonTop, 77, 27);
    FOKButton->SetTabStop(true);
    SetClientSize(clientW, buttonTop + 27 + 12);
    SetActiveControl(FOKButton);
}

void TErrorBox::Execute(const std::string& text) {
    // One box at a time: an error while one is open goes to standard error instead of a
    // second box over the first.
    for (TFormWindow* form : Application->Forms())
        if (auto* box = dynamic_cast<TErrorBox*>(form); box && box->Visible()) {
            std::fprintf(stderr, "%s: %s\n", Application->Title().c_str(), text.c_str());
            return;
        }
    std::unique_ptr<TErrorBox> box(new TErrorBox(Application, text));
    box->ShowModal();
}

} // namespace vcl
