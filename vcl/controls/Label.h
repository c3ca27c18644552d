#pragma once
// TLabel: a caption drawn on the parent's surface; it sizes itself to its text, underlines
// its '&' accelerator and can hand the focus to another control.

#include "vcl/controls/GraphicControl.h"

namespace vcl {

class TWinControl;

class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* AOwner);
    const char* ClassName() const override { return "TLabel"; }

    // Fits the bounds to the text when the caption, the font or WordWrap changes and when
    // loaded: width and height of the text, or only the height with WordWrap. A
    // right-justified label keeps its right edge. Bounds set otherwise stand until then.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool v);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment v);
    // Breaks lines at spaces to fit the width; each line aligned by Alignment.
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool v);
    // A transparent label leaves its background as the parent painted it.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool v);
    // Whether '&' marks the accelerator (drawn underlined) rather than standing for itself.
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool v);
    // The control that Alt+accelerator focuses; without one the label takes no keys.
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* control);

    bool DialogChar(char upperKey) override;
    void Loaded() override;
    void ComponentRemoved(TComponent* component) override;

protected:
    void Paint() override;
    void TextChanged() override;
    void FontChanged() override;

private:
    void AdjustBounds();
    unsigned TextFlags() const;

    bool FAutoSize = true;
    TAlignment FAlignment = taLeftJustify;
    bool FWordWrap = false;
    bool FTransparent = false;
    bool FShowAccelChar = true;
    TWinControl* FFocusControl = nullptr;
};

} // namespace vcl
