#pragma once
// TWinControl: a control with a window of its own that holds child controls, aligns them,
// paints them over its background and takes the keyboard focus.

#include "vcl/controls/Control.h"
#include "vcl/controls/ControlCanvas.h"
#include "vcl/core/Keys.h"

#include <memory>
#include <vector>

namespace vcl {

// Arrows, Page Up/Down, Home and End: the keys that move within a control.
constexpr bool IsNavigationKey(uint16_t key) {
    return (key >= VK_PRIOR && key <= VK_DOWN);
}

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;
    const char* ClassName() const override { return "TWinControl"; }
    bool IsWindowed() const override { return true; }

    // The children: the non-windowed ones first, then the windowed ones, each in the order
    // they were inserted.
    int ControlCount() const { return static_cast<int>(FControls.size() + FWinControls.size()); }
    TControl* Controls(int index) const;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    bool ContainsControl(const TControl* control) const;

    // Lays out the aligned children again (unless alignment is disabled).
    void Realign();
    void DisableAlign() { ++FAlignDisabled; }
    void EnableAlign();
    // The area that aligned children share; panels shrink it by their bevels and border.
    virtual void AdjustClientRect(TRect& rect) const { (void)rect; }

    TRect ClientRect() const override;
    TPoint ClientFormOrigin() const override;
    // Width of the window border around the client area (0 or 1).
    virtual int BorderSize() const { return 0; }
    TRect VisibleClientFormRect() const;

    TCanvas& Canvas() { return *FCanvas; }

    // Paints this window and everything on it that lies inside formClip.
    void PaintTree(const TRect& formClip);
    // The deepest visible control at a point in this control's client coordinates.
    TControl* ControlAtPos(int x, int y);

    // Keyboard focus and tab order.
    int TabOrder() const;
    void SetTabOrder(int order);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool v) { FTabStop = v; }
    bool CanFocus() const;
    bool Focused() const;
    void SetFocus();
    const std::vector<TWinControl*>& TabList() const { return FTabList; }
    // Whether the control handles this key itself instead of the form (Tab, arrows, Enter).
    virtual bool WantsKey(uint16_t key) const {
        (void)key;
        return false;
    }
    virtual void KeyDown(uint16_t& key, uint16_t shift) {
        (void)key;
        (void)shift;
    }
    virtual void KeyUp(uint16_t key, uint16_t shift) {
        (void)key;
        (void)shift;
    }
    virtual void KeyPress(const std::string& character) { (void)character; }
    virtual void DoEnter() { Invalidate(); }
    virtual void DoExit() { Invalidate(); }
    virtual bool IsDefaultButton() const { return false; }
    virtual bool IsCancelButton() const { return false; }

    void Loaded() override;

protected:
    // Draws the border outside the client area.
    virtual void PaintNonClient(TCanvas& canvas) { (void)canvas; }
    // Draws the client area's background; the default fills it with Color.
    virtual void Paint();
    virtual void AlignControls(TRect rect);
    void FontChanged() override;
    void ColorChanged() override;
    void BoundsChanged(bool sized) override;
    void VisibleChanged() override;
    // Disabled while holding the focus (itself or a child): the focus moves on as Tab would.
    void EnabledChanged() override;

private:
    void HandFocusOn();
    std::vector<TControl*> FControls;       // non-windowed children
    std::vector<TWinControl*> FWinControls; // windowed children
    std::vector<TWinControl*> FTabList;
    std::unique_ptr<TControlCanvas> FCanvas;
    std::unique_ptr<TControlCanvas> FWindowCanvas;
    int FAlignDisabled = 0;
    bool FAligning = false;
    bool FTabStop = false;
};

} // namespace vcl
