#include "vcl/app/Screen.h"

#include "vcl/graphics/FontEngine.h"

namespace vcl {

TScreen* Screen = nullptr;

TScreen::TScreen(TScreenBackend& backend) : TComponent(nullptr), FBackend(backend) {}

TScreen::~TScreen() = default;

TFontEngine& TScreen::Fonts() {
    if (!FFonts) FFonts = std::make_unique<TFontEngine>();
    return *FFonts;
}

} // namespace vcl
