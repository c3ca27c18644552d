#pragma once
// TFormHost: what a control needs of the form it sits on: the surface it paints into and the
// clip of the paint under way, the invalid and damaged areas, the keyboard focus and the modal
// result. TCustomForm implements it; controls find it as the root of their parent chain.

#include "vcl/app/FormWindow.h"
#include "vcl/core/Types.h"
#include "vcl/graphics/PixelView.h"

namespace vcl {

class TControl;
class TWinControl;

enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

class TFormHost : public TFormWindow {
public:
    virtual TPixelView SurfaceView() = 0;
    // The clip of the paint under way (the whole surface when none).
    virtual TRect PaintClip() const = 0;
    virtual void InvalidateFormArea(const TRect& area) = 0;
    // Marks an area as changed on the surface, for the next present.
    virtual void AddDamage(const TRect& area) = 0;
    virtual void ControlRemoved(TControl* control) = 0;

    virtual TWinControl* ActiveControl() const = 0;
    virtual void SetActiveControl(TWinControl* control) = 0;
    // A control that holds the focus, or one of its parents, is being hidden or disabled: the
    // focus moves on as Tab would.
    virtual void FocusLost(TWinControl* gone) = 0;

    virtual bool Modal() const = 0;
    virtual void SetModalResult(int result) = 0;

    // Narrows the paint clip to clip for the object's lifetime.
    class TPaintClip {
    public:
        TPaintClip(TFormHost& form, const TRect& clip);
        ~TPaintClip();
        TPaintClip(const TPaintClip&) = delete;
        TPaintClip& operator=(const TPaintClip&) = delete;

    private:
        TFormHost& FForm;
    };

protected:
    ~TFormHost() = default;
    virtual void PushPaintClip(const TRect& clip) = 0;
    virtual void PopPaintClip() = 0;
};

} // namespace vcl
