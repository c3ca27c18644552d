#pragma once
// TScreen: what the platform knows of the display (resolution, work area) and the shared
// font engine.

#include "vcl/core/Component.h"
#include "vcl/graphics/FontProvider.h"
#include "vcl/screen/ScreenBackend.h"

#include <memory>
#include <string>

namespace vcl {

class TPicture;

class TScreen : public TComponent, public TFontProvider {
public:
    explicit TScreen(TScreenBackend& backend);
    ~TScreen() override;
    const char* ClassName() const override { return "TScreen"; }

    // The desktop's resolution: 96 unless the desktop is scaled (see DesktopScale).
    int PixelsPerInch() const override { return FBackend.PixelsPerInch(); }
    // Scales the picture by the screen's exact factor (PixelsPerInch / 96), as toolkits do: by
    // a whole factor every pixel repeated, so that it stays sharp; by a fractional one
    // resampled smoothly, to the nearest whole size. Nothing at 96, nothing for an empty
    // picture or one that would grow beyond the platform's limits.
    void ScalePicture(TPicture& picture) const;
    TRect WorkArea() const { return FBackend.WorkArea(); }
    int Width() const { return WorkArea().Width(); }
    int Height() const { return WorkArea().Height(); }

    // The desktop's wish that programs keep motion down; the application's OnSettingChange
    // says when it changes.
    bool ReducedMotion() const { return FBackend.MotionSetting().Reduce; }
    // Whether it is in force and what decided, for people ("Reduced motion: on (...)").
    std::string MotionDescription() const { return FBackend.MotionSetting().Description; }

    TFontEngine& Fonts() override;

private:
    TScreenBackend& FBackend;
    std::unique_ptr<TFontEngine> FFonts;
};

extern TScreen* Screen;

} // namespace vcl
