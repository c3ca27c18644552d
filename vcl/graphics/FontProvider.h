#pragma once
// TFontProvider: where canvases get their font engine. The layer that owns the engine (the
// application's screen object) installs itself here while it exists, so that drawing text
// needs nothing from above the graphics layer.

namespace vcl {

class TFontEngine;

class TFontProvider {
public:
    virtual ~TFontProvider() = default;
    // The engine, made on first use.
    virtual TFontEngine& Fonts() = 0;
    // The resolution text is drawn for: the default height and the System font follow it.
    virtual int PixelsPerInch() const { return 96; }
};

// The provider canvases draw text with; nullptr while no application runs.
extern TFontProvider* CanvasFonts;

} // namespace vcl
