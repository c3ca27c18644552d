#pragma once
// TGraphicControl: a control without a window of its own; its canvas draws on the parent's
// surface inside the control's bounds.

#include "vcl/controls/Control.h"
#include "vcl/controls/ControlCanvas.h"

#include <memory>

namespace vcl {

class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;
    const char* ClassName() const override { return "TGraphicControl"; }

    TCanvas& Canvas() { return *FCanvas; }
    void PaintControl() override { Paint(); }

protected:
    virtual void Paint() {}

private:
    std::unique_ptr<TControlCanvas> FCanvas;
};

} // namespace vcl
