/*
 * Shows a picture at its own size, centred or stretched. Changes to the picture come back through
 * its OnChange to PictureChanged, which may resize the control and asks for a repaint; Paint then
 * draws the graphic.
 */
#include "vcl/controls/Image.h"

#include "vcl/core/Exceptions.h"
#include "vcl/graphics/Bitmap.h"

namespace vcl {

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, 105, 105);
    FPicture.OnChange = [this](TObject*) { PictureChanged(); };
}

TCanvas& TImage::Canvas() {
    if (!FPicture.Graphic()) FPicture.NewBitmap(Width(), Height());
    TBitmap* bitmap = FPicture.Bitmap();
    if (!bitmap) throw EInvalidOperation::ImageCanvas();
    return bitmap->Canvas();
}

void TImage::SetAutoSize(bool v) {
    FAutoSize = v;
    PictureChanged();
}

void TImage::SetStretch(bool v) {
    if (v == FStretch) return;
    FStretch = v;
    Invalidate();
}

void TImage::SetCenter(bool v) {
    if (v == FCenter) return;
    FCenter = v;
    Invalidate();
}

void TImage::PictureChanged() {
    // An empty picture keeps the present bounds, so the control does not collapse to nothing.
    if (FAutoSize && FPicture.Width() > 0 && FPicture.Height() > 0)
        SetBounds(Left(), Top(), FPicture.Width(), FPicture.Height());
    Invalidate();
}

void TImage::Paint() {
    // TImage::Canvas would draw into the picture itself, so the inherited canvas is named
    // outright.
    TCanvas& canvas = TGraphicControl::Canvas();
    if (IsDesigning()) {
        canvas.Pen().Color = clBlack;
        canvas.Brush().Style = bsClear;
        canvas.Rectangle(ClientRect());
        canvas.Brush().Style = bsSolid;
    }
    TGraphic* graphic = FPicture.Graphic();
    if (!graphic || graphic->Empty()) return;
    if (FStretch) {
        canvas.StretchDraw(ClientRect(), *graphic);
    } else if (FCenter) {
        // A 32-pixel graphic in a width of 105 starts at 36; one 205 wide starts at -50 and is
        // cropped on both sides.
        canvas.Draw((Width() - graphic->Width()) / 2, (Height() - graphic->Height()) / 2, *graphic);
    } else {
        canvas.Draw(0, 0, *graphic);
    }
}

} // namespace vcl
