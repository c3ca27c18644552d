#pragma once
// TFont: the name, size and style of text, with a change notification for its owner.

#include "vcl/core/Types.h"
#include "vcl/graphics/Colors.h"

#include <string>

namespace vcl {

enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;

class TFont : public TObject {
public:
    TFont();

    const std::string& Name() const { return FName; }
    void SetName(const std::string& name);
    // Negative: character height in pixels; positive: cell height; 0: the face's default.
    int Height() const { return FHeight; }
    void SetHeight(int height);
    // Points at the font's resolution (Screen.PixelsPerInch unless set).
    int Size() const;
    void SetSize(int points);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int ppi) { FPixelsPerInch = ppi > 0 ? ppi : 96; }

    void Assign(const TFont& other);
    bool SameAs(const TFont& other) const;

    TNotifyEvent OnChange;

private:
    void Changed();

    std::string FName = "MS Sans Serif";
    int FHeight = -11;
    TFontStyles FStyle = 0;
    TColor FColor = clWindowText;
    int FPixelsPerInch = 96;
};

} // namespace vcl
