#include "vcl/app/Screen.h"

#include "vcl/graphics/FontEngine.h"

namespace vcl {

TScreen* Screen = nullptr;

TScreen::TScreen(TScreenBackend& backend) : TComponent(nullptr), FBackend(backend) {
    CanvasFonts = this;
}

TScreen::~TScreen() {
    if (CanvasFonts == this) CanvasFonts = nullptr;
}

TFontEngine& TScreen::Fonts() {
    if (!FFonts) FFonts = std::make_unique<TFontEngine>();
    return *FFonts;
}

} // namespace vcl
