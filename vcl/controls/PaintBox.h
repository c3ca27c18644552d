#pragma once
// TPaintBox: a graphic control that leaves its drawing to OnPaint.

#include "vcl/controls/GraphicControl.h"

namespace vcl {

// 105 x 105 when made; a dashed outline marks it while designing.
class TPaintBox : public TGraphicControl {
public:
    explicit TPaintBox(TComponent* AOwner);
    const char* ClassName() const override { return "TPaintBox"; }

    TNotifyEvent OnPaint;

protected:
    // At design time a dashed outline; then OnPaint.
    void Paint() override;
};

} // namespace vcl
