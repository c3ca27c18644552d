#pragma once
// TPanel: a windowed container with raised or lowered bevels, a border and a caption.

#include "vcl/controls/WinControl.h"

namespace vcl {

enum TBevelCut : uint8_t { bvNone, bvLowered, bvRaised };

class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* AOwner);
    const char* ClassName() const override { return "TPanel"; }

    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut v);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut v);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int v);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int v);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle v);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment v);

    int BorderSize() const override { return FBorderStyle == bsSingle ? 1 : 0; }
    // The client area less the bevels and the border width.
    void AdjustClientRect(TRect& rect) const override;

protected:
    void Paint() override;
    void PaintNonClient(TCanvas& canvas) override;

private:
    void Changed();

    TBevelCut FBevelInner = bvNone;
    TBevelCut FBevelOuter = bvRaised;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    TBorderStyle FBorderStyle = bsNone;
    TAlignment FAlignment = taCenter;
};

} // namespace vcl
