/*
 * Enlarges pictures to the desktop's resolution and hands out one font engine, created on first
 * use. The constructor publishes the screen as CanvasFonts, and the destructor takes it back, so
 * that the global never points to a dead screen.
 */
#include "vcl/app/Screen.h"

#include "vcl/core/SysUtils.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/FontEngine.h"
#include "vcl/graphics/Picture.h"
#include "vcl/graphics/PixelResampling.h"
#include "vcl/graphics/PixelScaling.h"

namespace vcl {

TScreen* Screen = nullptr;

TScreen::TScreen(TScreenBackend& backend) : TComponent(nullptr), FBackend(backend) {
    CanvasFonts = this;
}

TScreen::~TScreen() {
    // Cleared only while it still points here; a provider installed later stays in place.
    if (CanvasFonts == this) CanvasFonts = nullptr;
}

TFontEngine& TScreen::Fonts() {
    if (!FFonts) FFonts = std::make_unique<TFontEngine>();
    return *FFonts;
}

void TScreen::ScalePicture(TPicture& picture) const {
    const int ppi = PixelsPerInch();
    TGraphic* graphic = picture.Graphic();
    if (ppi <= 96 || !graphic) return;
    const int width = MulDiv(graphic->Width(), ppi, 96),
              height = MulDiv(graphic->Height(), ppi, 96);
    // The limit is tested with the factor rounded up: 120 ppi grows a picture by 1.25 but tests
    // (120 + 95) / 96 = 2.
    if (!CanEnlarge(graphic->Width(), graphic->Height(), (ppi + 95) / 96)) return;
    auto scaled = std::make_unique<TBitmap>();
    if (TBitmap* bitmap = picture.Bitmap()) {
        if (ppi % 96 == 0)
            EnlargeBitmap(*bitmap, ppi / 96, *scaled);
        else
            ResampleBitmap(*bitmap, width, height, *scaled);
    } else {
        // Another kind of picture draws itself at the larger size.
        scaled->SetSize(width, height);
        scaled->Canvas().StretchDraw(TRect(0, 0, width, height), *graphic);
    }
    picture.SetGraphic(std::move(scaled));
}

} // namespace vcl
