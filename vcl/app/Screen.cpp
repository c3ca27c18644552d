/*
 * Registers itself as the canvases' font source while it lives, creates the font engine on first
 * demand, and enlarges pictures to suit the display's density.
 */
#include "vcl/app/Screen.h"

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/FontEngine.h"
#include "vcl/graphics/Picture.h"
#include "vcl/graphics/PixelScaling.h"
#include "vcl/screen/DesktopScale.h"

namespace vcl {

TScreen* Screen = nullptr;

TScreen::TScreen(TScreenBackend& backend) : TComponent(nullptr), FBackend(backend) {
    CanvasFonts = this;
}

TScreen::~TScreen() {
    // Clears the registration only if it is still this screen's, so that a later screen's stays in
    // place.
    if (CanvasFonts == this) CanvasFonts = nullptr;
}

TFontEngine& TScreen::Fonts() {
    if (!FFonts) FFonts = std::make_unique<TFontEngine>();
    return *FFonts;
}

int TScreen::PictureScale() const {
    return vcl::PictureScale(PixelsPerInch());
}

void TScreen::ScalePicture(TPicture& picture) const {
    const int factor = PictureScale();
    TGraphic* graphic = picture.Graphic();
    if (factor <= 1 || !graphic || !CanEnlarge(graphic->Width(), graphic->Height(), factor)) return;
    auto enlarged = std::make_unique<TBitmap>();
    if (TBitmap* bitmap = picture.Bitmap()) {
        EnlargeBitmap(*bitmap, factor, *enlarged);
    } else {
        // Another kind of picture draws itself at the larger size.
        enlarged->SetSize(graphic->Width() * factor, graphic->Height() * factor);
        enlarged->Canvas().StretchDraw(TRect(0, 0, enlarged->Width(), enlarged->Height()),
                                       *graphic);
    }
    // The old graphic is replaced only now, because it was the source of the enlarged copy until
    // here.
    picture.SetGraphic(std::move(enlarged));
}

} // namespace vcl
