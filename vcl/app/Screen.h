#pragma once
// TScreen: what the platform knows of the display (resolution, work area) and the shared
// font engine.

#include "vcl/core/Component.h"
#include "vcl/graphics/FontProvider.h"
#include "vcl/screen/ScreenBackend.h"

#include <memory>

namespace vcl {

class TScreen : public TComponent, public TFontProvider {
public:
    explicit TScreen(TScreenBackend& backend);
    ~TScreen() override;
    const char* ClassName() const override { return "TScreen"; }

    int PixelsPerInch() const { return FBackend.PixelsPerInch(); }
    TRect WorkArea() const { return FBackend.WorkArea(); }
    int Width() const { return WorkArea().Width(); }
    int Height() const { return WorkArea().Height(); }

    TFontEngine& Fonts() override;

private:
    TScreenBackend& FBackend;
    std::unique_ptr<TFontEngine> FFonts;
};

extern TScreen* Screen;

} // namespace vcl
