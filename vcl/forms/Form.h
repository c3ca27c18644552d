#pragma once
// TCustomForm and TForm: a top-level window on the screen with its own pixel surface, the
// invalid area that paint messages repaint, keyboard focus and the routing of input.

#include "vcl/controls/FormHost.h"
#include "vcl/controls/WinControl.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/screen/ScreenBackend.h"

#include <memory>
#include <vector>

namespace vcl {

class TGraphic;

enum TPosition : uint8_t { poDesigned, poDefault, poScreenCenter };

class TCustomForm : public TWinControl, public TFormHost {
public:
    // The largest surface kept in memory, as large as the largest bitmap: at most this much a
    // side and MaxSurfacePixels in all (8192 x 8192, or 64 x 32767). A larger window shows
    // only its top left part.
    static constexpr int MaxSurfaceSide = 32767;
    static constexpr long long MaxSurfacePixels = 8192LL * 8192;

    explicit TCustomForm(TComponent* AOwner);
    ~TCustomForm() override;
    const char* ClassName() const override { return "TForm"; }

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition position) { FPosition = position; }
    // Outer size less client size: the frame and caption.
    TPoint FrameSize() const;
    TRect ClientRect() const override;
    TPoint ClientFormOrigin() const override { return TPoint{0, 0}; }
    // The smallest client size the user may give the window, through the window system (a
    // window manager enforces it); 0 x 0 for none. Sizes set in code are not bound by it.
    void SetMinClientSize(int width, int height);
    int MinClientWidth() const { return FMinClientWidth; }
    int MinClientHeight() const { return FMinClientHeight; }
    void SetClientWidth(int width) { SetClientSize(width, ClientHeight()); }
    void SetClientHeight(int height) { SetClientSize(ClientWidth(), height); }

    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int ppi) { FPixelsPerInch = ppi; }
    int DesignTextHeight() const { return FTextHeight; }
    void SetDesignTextHeight(int h) { FTextHeight = h; }

    // Makes the form visible and brings it to the front; again only to the front.
    void Show() override;
    void BringToFront() override;
    // A modal loop until ModalResult is set; returns it.
    int ShowModal();
    // Hides a secondary form; closing the main form ends the application.
    void Close();
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int result) override { FModalResult = result; }
    bool Modal() const override { return FModal; }

    TWinControl* ActiveControl() const override { return FActiveControl; }
    void SetActiveControl(TWinControl* control) override;
    // Moves the focus to the next (or previous) control in tab order.
    void SelectNext(bool forward);
    // The control that Tab (or Shift+Tab) moves to from current, which need not be focusable
    // itself; nullptr when no control can take the focus.
    TWinControl* FindNextControl(TWinControl* current, bool forward) const;
    void FocusLost(TWinControl* gone) override;

    // The window's icon; a form without one carries the main form's.
    void SetIcon(TGraphic* icon);
    // The form this one belongs to: the main form, for every other form (nullptr for it).
    TCustomForm* OwnerForm() const;

    // The platform side.
    int WindowId() const override { return FWindowId; }
    void HandleNeeded();
    TPixelView SurfaceView() override { return FSurface.View(); }
    void InvalidateFormArea(const TRect& area) override;
    bool HasInvalidArea() const override { return !FInvalid.IsEmpty(); }
    TRect InvalidArea() const { return FInvalid; }
    void Invalidate() override;
    // Paints the invalid area now.
    void Update() override;
    void AddDamage(const TRect& area) override;
    void Present() override;
    void HandleInput(const TInputEvent& event) override;
    void RestoreWindowSize(int width, int height) override;
    void CancelMouse() override;
    void ControlRemoved(TControl* control) override;

    TRect PaintClip() const override;

    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    // Files dropped on the window from a file manager, in the order given.
    std::function<void(TObject* Sender, const std::vector<std::string>& files)> OnDropFiles;

    void Loaded() override;

protected:
    void PushPaintClip(const TRect& clip) override { FPaintClips.push_back(clip); }
    void PopPaintClip() override { FPaintClips.pop_back(); }
    void Paint() override;
    void BoundsChanged(bool sized) override;
    void TextChanged() override;
    void VisibleChanged() override;

private:
    void ResizeSurface();
    void HandleMouse(const TInputEvent& event);
    void HandleKeyDown(uint16_t key, uint16_t shift);
    TWinControl* FindButton(bool defaultButton) const;
    bool DialogCharIn(TWinControl* parent, char key);
    // The tab stops under parent in tab order: all of them, or only those in shown and
    // enabled parents that are shown and enabled themselves.
    void CollectTabOrder(TWinControl* parent, std::vector<TWinControl*>& out, bool all) const;
    bool CanTakeFocus(const TWinControl* control) const;
    void SendWindowBounds();

    TFormBorderStyle FBorderStyle = bsSizeable;
    TPosition FPosition = poDesigned;
    int FPixelsPerInch = 96;
    int FTextHeight = 16;
    int FWindowId = 0;
    int FMinClientWidth = 0, FMinClientHeight = 0;
    bool FShownOnce = false;
    bool FModal = false;
    int FModalResult = mrNone;
    bool FApplyingNativeSize = false;
    TBitmap FSurface;
    TBitmap FIcon;
    TRect FInvalid;
    std::vector<TRect> FDamage;
    std::vector<TRect> FPaintClips;
    TWinControl* FActiveControl = nullptr;
    TWinControl* FDefaultControl = nullptr; // the active control when first shown
    TControl* FCaptureControl = nullptr;
    TControl* FHoverControl = nullptr;
};

class TForm : public TCustomForm {
public:
    using TCustomForm::TCustomForm;
};

} // namespace vcl
