#pragma once
// TGradientFill: a windowless control that fills its area with a gradient of solid colour
// bands, from a begin colour to an end colour, in one of four directions. Nothing is cached:
// every drawing builds the whole gradient afresh in a temporary bitmap.

#include "vcl/controls/GraphicControl.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace ombrix {

enum TFillDirection : uint8_t { fdTopToBottom, fdBottomToTop, fdLeftToRight, fdRightToLeft };

// 1..255 bands; nothing checks a written value, which wraps to the byte.
using TNumberOfColors = uint8_t;

class TGradientFill : public vcl::TGraphicControl {
public:
    static constexpr bool DefaultAutoSize = false;
    static constexpr vcl::TColor DefaultBeginColor = vcl::clBlue;
    static constexpr vcl::TColor DefaultEndColor = vcl::clBlack;
    static constexpr TFillDirection DefaultFillDirection = fdTopToBottom;
    static constexpr TNumberOfColors DefaultNumberOfColors = 16;

    // Identifiers of TFillDirection by ordinal.
    static constexpr std::array<std::string_view, 4> FillDirectionNames{
        "fdTopToBottom", "fdBottomToTop", "fdLeftToRight", "fdRightToLeft"};

    // 105 x 105, blue to black, top to bottom, 16 bands.
    explicit TGradientFill(vcl::TComponent* AOwner);
    const char* ClassName() const override { return "TGradientFill"; }

    bool AutoSize() const { return FAutoSize; }
    vcl::TColor BeginColor() const { return FBeginColor; }
    vcl::TColor EndColor() const { return FEndColor; }
    TFillDirection FillDirection() const { return FFillDirection; }
    TNumberOfColors NumberOfColors() const { return FNumberOfColors; }

    // Stored only; invalidates.
    void SetAutoSize(bool value);
    // Store, draw at once on the canvas, invalidate; the drawing raises "Control '%s' has no
    // parent window" without a parent, after the value is stored and before invalidating.
    void SetBeginColor(vcl::TColor value);
    void SetEndColor(vcl::TColor value);
    // As the colours, but an unchanged direction does nothing.
    void SetFillDirection(TFillDirection value);
    // Stored modulo 256; invalidates. A count of 0 draws as one band.
    void SetNumberOfColors(int value);

protected:
    void Paint() override;

private:
    void DrawGradient();

    TFillDirection FFillDirection;
    vcl::TColor FBeginColor;
    vcl::TColor FEndColor;
    bool FAutoSize = false;
    TNumberOfColors FNumberOfColors;
};

} // namespace ombrix
