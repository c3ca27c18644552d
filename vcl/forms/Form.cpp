/*
 * Runs a top-level window from its size and painting to its focus, keys and mouse. The native
 * window is made only when first needed, through the backend that Application supplies, and a
 * window id of 0 means there is none yet. Size changes pass through BoundsChanged, which rebuilds
 * the surface and tells the window. Drawing goes in two stages: invalid areas gather in one
 * rectangle that Update paints, and painted areas gather as damage that Present sends to the
 * screen. Input enters at HandleInput; mouse events go to the captured control or the one under
 * the pointer, keys mostly to the active control.
 */
#include "vcl/forms/Form.h"

#include "vcl/app/Application.h"
#include "vcl/forms/ErrorBox.h"
#include "vcl/graphics/Graphic.h"

#include <algorithm>

namespace vcl {

namespace {

// Null without an Application, so a form can be built and sized with no screen behind it.
TScreenBackend* Backend() {
    return Application ? &Application->Backend() : nullptr;
}

// The comparisons include equality, so rectangles that share only an edge count: one with Right =
// 10 touches one with Left = 10.
bool Touching(const TRect& a, const TRect& b) {
    return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}

} // namespace

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
    if (Application) {
        Application->FormAdded(this);
        // The standard error box comes with the forms: the first form installs it.
        if (!Application->ErrorBoxHandler) Application->ErrorBoxHandler = TErrorBox::Execute;
    }
    SetVisible(false);
    SetColor(clBtnFace);
    // SetBounds takes the outer size. With the default bsSizeable frame of 8 x 27 the form is 328
    // x 267 outside and 320 x 240 inside.
    SetBounds(0, 0, 320 + FrameSize().X, 240 + FrameSize().Y);
}

TCustomForm::~TCustomForm() {
    if (Application) Application->FormRemoved(this);
    if (FWindowId && Backend()) Backend()->DestroyWindow(FWindowId);
    FActiveControl = nullptr;
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
    if (style == FBorderStyle) return;
    // The client size stays; the frame around it changes.
    const int w = ClientWidth(), h = ClientHeight();
    // ClientRect depends on FrameSize, which reads this field, so the client size has to be taken
    // before the field changes.
    FBorderStyle = style;
    SetClientSize(w, h);
}

TPoint TCustomForm::FrameSize() const {
    switch (FBorderStyle) {
    case bsNone:
        return TPoint{0, 0};
    case bsSingle:
        return TPoint{2, 21};
    default:
        return TPoint{8, 27}; // 4-pixel frame each side and a 19-pixel caption
    }
}

TRect TCustomForm::ClientRect() const {
    TPoint f = FrameSize();
    // A form smaller than its frame has an empty client area, not a negative one.
    return TRect(0, 0, std::max(Width() - f.X, 0), std::max(Height() - f.Y, 0));
}

// Creates the native window once, without showing it. The border style reaches the window only
// here, through Resizable and Dialog, so it has to be set before this runs. The title, bounds,
// icon and minimum size can still be sent later.
void TCustomForm::HandleNeeded() {
    if (FWindowId || !Backend()) return;
    TWindowParams params;
    params.Title = Caption();
    params.Left = Left();
    params.Top = Top();
    params.ClientWidth = ClientWidth();
    params.ClientHeight = ClientHeight();
    params.Resizable = FBorderStyle == bsSizeable;
    params.Dialog = FBorderStyle == bsDialog;
    FWindowId = Backend()->CreateWindow(params);
    // A form without an icon of its own carries the main form's, the program's icon.
    TCustomForm* main = OwnerForm();
    // The main form's icon is read at this moment; if it is still empty, no icon is sent.
    TBitmap& icon = !FIcon.Empty() || !main ? FIcon : main->FIcon;
    if (!icon.Empty()) Backend()->SetWindowIcon(FWindowId, icon.View());
    if (FMinClientWidth > 0 || FMinClientHeight > 0)
        Backend()->SetWindowMinimumSize(FWindowId, FMinClientWidth, FMinClientHeight);
}

// Also nullptr when there is no main form yet, so callers must test the result.
TCustomForm* TCustomForm::OwnerForm() const {
    auto* main = Application ? dynamic_cast<TCustomForm*>(Application->MainForm()) : nullptr;
    return main != this ? main : nullptr;
}

// Negative sizes become 0. Without a window the values are just kept, and HandleNeeded sends them
// when it makes one.
void TCustomForm::SetMinClientSize(int width, int height) {
    FMinClientWidth = std::max(width, 0);
    FMinClientHeight = std::max(height, 0);
    if (FWindowId && Backend())
        Backend()->SetWindowMinimumSize(FWindowId, FMinClientWidth, FMinClientHeight);
}

// Silent while HandleInput applies a size or position that came from the window itself; otherwise
// each report would be sent straight back.
void TCustomForm::SendWindowBounds() {
    if (FWindowId && !FApplyingNativeSize && Backend())
        Backend()->SetWindowBounds(FWindowId, Left(), Top(), ClientWidth(), ClientHeight());
}

void TCustomForm::ResizeSurface() {
    const int width = std::min(ClientWidth(), MaxSurfaceSide);
    int height = std::min(ClientHeight(), MaxSurfaceSide);
    // The width is kept and the height gives way: 10000 x 10000 exceeds 67108864 pixels, so the
    // surface becomes 10000 x 6710.
    if (width > 0 && static_cast<long long>(width) * height > MaxSurfacePixels)
        height = static_cast<int>(MaxSurfacePixels / width);
    FSurface.SetSize(width, height);
    // Both areas refer to the old surface, so they are dropped and the whole new one is
    // invalidated. On a hidden form that call does nothing, and VisibleChanged makes up for it.
    FDamage.clear();
    FInvalid = TRect();
    InvalidateFormArea(TRect(0, 0, FSurface.Width(), FSurface.Height()));
}

void TCustomForm::BoundsChanged(bool sized) {
    // A mere move keeps the surface and what is painted on it.
    if (sized) ResizeSurface();
    SendWindowBounds();
    TWinControl::BoundsChanged(sized);
}

void TCustomForm::TextChanged() {
    if (FWindowId && Backend()) Backend()->SetWindowTitle(FWindowId, Caption());
}

void TCustomForm::Show() {
    if (Visible())
        BringToFront();
    else
        SetVisible(true);
}

void TCustomForm::BringToFront() {
    if (FWindowId && Visible() && Backend()) Backend()->RaiseWindow(FWindowId);
}

void TCustomForm::VisibleChanged() {
    TWinControl::VisibleChanged();
    // While the form is loading, or with no backend, no window is made, no OnShow or OnHide is
    // called and FShownOnce stays as it was.
    if (IsLoading() || !Backend()) return;
    TCustomForm* owner = OwnerForm();
    if (!Visible()) {
        if (FWindowId) Backend()->ShowWindow(FWindowId, false);
        // Otherwise the first mouse move after showing the form again would go to the old control
        // instead of the one under the pointer.
        FCaptureControl = nullptr;
        // The keys go back to the window this one belongs to, with or without a window
        // manager.
        if (owner && owner->Visible() && owner->WindowId())
            Backend()->FocusWindow(owner->WindowId());
        if (OnHide) OnHide(this);
        return;
    }
    const bool first = !FShownOnce;
    FShownOnce = true;
    if (first && FPosition == poScreenCenter) {
        // The screen puts the client area's corner at Left, Top, and the client area is what
        // shows without a window manager: centre that.
        TRect work = Backend()->WorkArea();
        // On a 1024 x 768 work area at 0, 0, a 320 x 240 client area lands at 352, 264. This
        // happens only at the first showing, so a form the user has moved stays where it was put.
        SetBounds(work.Left + (work.Width() - ClientWidth()) / 2,
                  work.Top + (work.Height() - ClientHeight()) / 2, Width(), Height());
    }
    HandleNeeded();
    SendWindowBounds();
    if (owner) {
        // The owner needs a window of its own before its id can be passed on. FModal is already
        // set here when ShowModal is what shows the form.
        owner->HandleNeeded();
        Backend()->SetWindowOwner(FWindowId, owner->WindowId(), FModal);
    }
    Backend()->ShowWindow(FWindowId, true);
    Backend()->RaiseWindow(FWindowId);
    Backend()->FocusWindow(FWindowId);
    // InvalidateFormArea ignores hidden forms, so whatever changed in the meantime was not
    // recorded.
    InvalidateFormArea(TRect(0, 0, FSurface.Width(), FSurface.Height()));
    // A dialog shown again starts on the control it started on the first time.
    if (!first && FBorderStyle == bsDialog && FDefaultControl && FDefaultControl->CanFocus())
        SetActiveControl(FDefaultControl);
    if (!FActiveControl) SelectNext(true);
    // Taken after SelectNext, so it is the control that really starts with the focus, whether it
    // was set beforehand or found as the first in tab order.
    if (first) FDefaultControl = FActiveControl;
    if (OnShow) OnShow(this);
    // The window's first size notification follows its first showing, and finds the window
    // painted: what a handler then copies from the screen (a snapshot under a picture with
    // alpha) is what the window shows, not what was drawn into it while it was being made.
    if (first && Application)
        Application->PostMessage([this] {
            // The message runs later, when the form may be hidden again; then only Resize is
            // called.
            if (Visible()) Update();
            Resize();
        });
}

// Needs an Application. The loop handles messages until something sets FModalResult, so a result
// left from an earlier run must be reset first. If the application terminates with no result set,
// mrNone is returned.
int TCustomForm::ShowModal() {
    FModalResult = mrNone;
    // Set before Show, because VisibleChanged passes it to SetWindowOwner.
    FModal = true;
    Show();
    Application->BeginModal(this);
    try {
        while (FModalResult == mrNone && !Application->Terminated())
            Application->HandleMessage();
    } catch (...) {
        // An exception from a message handler must not leave the application in the modal state,
        // so the same steps are undone before it travels on.
        Application->EndModal(this);
        FModal = false;
        Hide();
        throw;
    }
    // The modal state ends before Hide, so it is over when VisibleChanged gives the focus back to
    // the owner and calls OnHide.
    Application->EndModal(this);
    FModal = false;
    Hide();
    return FModalResult;
}

void TCustomForm::Close() {
    if (FModal) {
        // Only the result is set here; the loop in ShowModal then ends and hides the form.
        FModalResult = mrCancel;
    } else if (Application && Application->MainForm() == this) {
        Application->Terminate();
    } else {
        Hide();
    }
}

void TCustomForm::SetActiveControl(TWinControl* control) {
    if (control == FActiveControl) return;
    TWinControl* old = FActiveControl;
    // Changed before DoExit and DoEnter, so handlers called from them already see the new control
    // as ActiveControl(). During loading the control is only stored, and Loaded checks it.
    FActiveControl = control;
    if (IsLoading()) return;
    if (old) old->DoExit();
    if (control) control->DoEnter();
}

void TCustomForm::CollectTabOrder(TWinControl* parent, std::vector<TWinControl*>& out,
                                  bool all) const {
    // A control comes before the controls inside it. Unless all is set, a hidden or disabled
    // parent drops out with everything in it.
    for (TWinControl* w : parent->TabList()) {
        if (!all && (!w->Visible() || !w->Enabled())) continue;
        if (w->TabStop()) out.push_back(w);
        CollectTabOrder(w, out, all);
    }
}

bool TCustomForm::CanTakeFocus(const TWinControl* control) const {
    if (!control->TabStop()) return false;
    // The walk stops below the form, so the form's own visibility does not count and a focus can
    // be chosen while it is still hidden.
    for (const TControl* c = control; c && c != this; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return ContainsControl(control);
}

TWinControl* TCustomForm::FindNextControl(TWinControl* current, bool forward) const {
    // Every tab stop, focusable or not, so that the search can start from a control that has
    // just been disabled or hidden.
    std::vector<TWinControl*> order;
    CollectTabOrder(const_cast<TCustomForm*>(this), order, true);
    const size_t n = order.size();
    if (n == 0) return nullptr;
    auto it = std::find(order.begin(), order.end(), current);
    // From outside the order, forward starts at the first and backward at the last.
    const size_t from = it != order.end() ? static_cast<size_t>(it - order.begin())
                        : forward         ? n - 1
                                          : 0;
    // The last step comes back to the control itself, which stays when nothing else can.
    for (size_t step = 1; step <= n; ++step) {
        // With three stops, forward from index 2 gives (2 + 1) % 3 = 0, and backward from 0 gives
        // (0 + 3 - 1) % 3 = 2. Adding n first keeps the unsigned index from going below zero.
        TWinControl* w = order[forward ? (from + step) % n : (from + n - step) % n];
        if (CanTakeFocus(w)) return w;
    }
    return nullptr;
}

void TCustomForm::SelectNext(bool forward) {
    // When no control can take the focus, it stays where it is.
    if (TWinControl* next = FindNextControl(FActiveControl, forward)) SetActiveControl(next);
}

// Unlike SelectNext, this passes on a nullptr result, so the form is left with no active control
// when nothing else can take the focus.
void TCustomForm::FocusLost(TWinControl* gone) {
    // The focus moves on as Tab would from the control that had it.
    if (FActiveControl && gone->ContainsControl(FActiveControl))
        SetActiveControl(FindNextControl(FActiveControl, true));
}

// Forgets the control and everything inside it, without calling DoExit. It finds the inner
// controls by their Parent links, so those must still be intact when it is called.
void TCustomForm::ControlRemoved(TControl* control) {
    auto inside = [control](TControl* c) {
        for (; c; c = c->Parent())
            if (c == control) return true;
        return false;
    };
    if (inside(FActiveControl)) FActiveControl = nullptr;
    if (inside(FDefaultControl)) FDefaultControl = nullptr;
    if (inside(FCaptureControl)) FCaptureControl = nullptr;
    if (inside(FHoverControl)) FHoverControl = nullptr;
}

void TCustomForm::SetIcon(TGraphic* icon) {
    // An empty icon is ignored, so an icon once set can be replaced but not removed here.
    if (!icon || icon->Empty()) return;
    // This may create the window before the form is shown. Without a backend there is still no
    // window, and the icon is not kept.
    HandleNeeded();
    if (!FWindowId) return;
    FIcon.SetSize(icon->Width(), icon->Height());
    FIcon.Canvas().Draw(0, 0, *icon);
    Backend()->SetWindowIcon(FWindowId, FIcon.View());
}

void TCustomForm::InvalidateFormArea(const TRect& area) {
    // A hidden form paints nothing; showing it invalidates the whole of it.
    if (!Visible()) return;
    TRect r = Intersect(area, TRect(0, 0, FSurface.Width(), FSurface.Height()));
    if (r.IsEmpty()) return;
    // One bounding rectangle is kept: 0, 0, 10, 10 and 90, 90, 100, 100 together repaint the whole
    // of 0, 0, 100, 100.
    FInvalid = Union(FInvalid, r);
    if (Application) Application->FormNeedsPaint(this);
}

void TCustomForm::Invalidate() {
    InvalidateFormArea(TRect(0, 0, FSurface.Width(), FSurface.Height()));
}

void TCustomForm::Update() {
    while (!FInvalid.IsEmpty()) {
        TRect area = FInvalid;
        // Cleared before painting, so that areas invalidated during PaintTree are kept and painted
        // in the next round. Painting must not invalidate every time, or the loop does not end.
        FInvalid = TRect();
        PaintTree(area);
    }
}

void TCustomForm::Paint() {
    TCanvas& canvas = Canvas();
    canvas.Brush().Color = Color();
    canvas.Brush().Style = bsSolid;
    canvas.FillRect(ClientRect());
}

void TCustomForm::AddDamage(const TRect& area) {
    if (area.IsEmpty() || !Visible()) return;
    TRect merged = area;
    // Touching rectangles merge, so that the list stays short.
    for (bool again = true; again;) {
        // A merged rectangle is larger and may touch entries already passed, so the search starts
        // again. With 0, 0, 10, 10 and 20, 0, 30, 10 in the list, adding 10, 0, 20, 10 joins all
        // three into 0, 0, 30, 10.
        again = false;
        for (size_t i = 0; i < FDamage.size(); ++i)
            if (Touching(FDamage[i], merged)) {
                merged = Union(merged, FDamage[i]);
                FDamage.erase(FDamage.begin() + i);
                again = true;
                break;
            }
    }
    FDamage.push_back(merged);
    // Past 16 separate areas, a single rectangle around them all takes their place.
    if (FDamage.size() > 16) {
        TRect all;
        for (const TRect& d : FDamage)
            all = Union(all, d);
        FDamage.assign(1, all);
    }
}

void TCustomForm::Present() {
    if (FDamage.empty()) return;
    if (FWindowId && Visible() && Backend())
        Backend()->Present(FWindowId, FSurface.View(), FDamage.data(),
                           static_cast<int>(FDamage.size()));
    // Cleared even if nothing was sent: showing the form invalidates all of it anyway.
    FDamage.clear();
}

// The innermost clip pushed during painting, or the whole surface when there is none.
TRect TCustomForm::PaintClip() const {
    return FPaintClips.empty() ? TRect(0, 0, FSurface.Width(), FSurface.Height())
                               : FPaintClips.back();
}

void TCustomForm::Loaded() {
    TWinControl::Loaded();
    // SetActiveControl accepts any control during loading; one that did not end up inside this
    // form is dropped.
    if (FActiveControl && !ContainsControl(FActiveControl)) FActiveControl = nullptr;
}

void TCustomForm::HandleInput(const TInputEvent& event) {
    switch (event.Kind) {
    case TInputKind::Resized: {
        FApplyingNativeSize = true;
        try {
            SetClientSize(std::clamp(event.Width, 0, 32767), std::clamp(event.Height, 0, 32767));
        } catch (...) {
            // If the flag stayed set after an exception, SendWindowBounds would send nothing from
            // then on.
            FApplyingNativeSize = false;
            throw;
        }
        FApplyingNativeSize = false;
        break;
    }
    case TInputKind::Moved:
        FApplyingNativeSize = true;
        SetBounds(event.X, event.Y, Width(), Height());
        FApplyingNativeSize = false;
        break;
    case TInputKind::CloseQuery:
        Close();
        break;
    case TInputKind::MouseDown:
    case TInputKind::MouseUp:
    case TInputKind::MouseMove:
    case TInputKind::MouseWheel:
        HandleMouse(event);
        break;
    case TInputKind::KeyDown:
        HandleKeyDown(event.Key, event.Shift);
        break;
    case TInputKind::KeyUp:
        if (FActiveControl) FActiveControl->KeyUp(event.Key, event.Shift);
        break;
    case TInputKind::Char:
        // Characters typed with Alt or Ctrl held do not count as text and are dropped.
        if (FActiveControl && !(event.Shift & (ssAlt | ssCtrl)))
            FActiveControl->KeyPress(event.Text);
        break;
    case TInputKind::FilesDropped:
        if (OnDropFiles && !event.Files.empty()) OnDropFiles(this, event.Files);
        break;
    default:
        break;
    }
}

void TCustomForm::RestoreWindowSize(int width, int height) {
    // A report of the form's own size needs no answer, so that no echo goes back and forth.
    if (width != ClientWidth() || height != ClientHeight()) SendWindowBounds();
}

void TCustomForm::CancelMouse() {
    TControl* held = FCaptureControl;
    // Released before MouseUp, so a handler finds no capture left. The position lies far outside
    // the control, so the release does not appear to fall on it.
    FCaptureControl = nullptr;
    if (held) held->MouseUp(mbLeft, 0, -32768, -32768);
}

void TCustomForm::HandleMouse(const TInputEvent& event) {
    TControl* target = FCaptureControl;
    // Moves and the release stay with the control that was pressed, even outside its bounds; a
    // press or the wheel goes to what is under the pointer.
    if (!target || event.Kind == TInputKind::MouseDown || event.Kind == TInputKind::MouseWheel)
        target = ControlAtPos(event.X, event.Y);
    if (!target) return;
    for (TControl* c = target; c; c = c->Parent())
        if (!c->Enabled()) return; // a disabled control takes no mouse input
    auto* win = dynamic_cast<TWinControl*>(target);
    // Positions are passed on relative to the target: for an origin of 40, 30 an event at 50, 35
    // arrives as 10, 5.
    TPoint o = win ? win->ClientFormOrigin() : target->FormOrigin();
    const int x = event.X - o.X, y = event.Y - o.Y;
    switch (event.Kind) {
    case TInputKind::MouseDown:
        if (win && win->TabStop() && win->CanFocus()) win->SetFocus();
        // Set before the handlers run, so that one which hides the form or removes the control can
        // still clear it.
        FCaptureControl = target;
        if (event.DoubleClick) {
            target->DblClick();
            target->MouseDown(event.Button, event.Shift | ssDouble, x, y);
        } else {
            target->MouseDown(event.Button, event.Shift, x, y);
        }
        break;
    case TInputKind::MouseUp:
        // The release of any button ends the capture, and does so before the handler, which may
        // open a modal form.
        FCaptureControl = nullptr;
        target->MouseUp(event.Button, event.Shift, x, y);
        break;
    case TInputKind::MouseMove:
        FHoverControl = target;
        target->MouseMove(event.Shift, x, y);
        break;
    case TInputKind::MouseWheel:
        // The wheel is offered to the target and then to each parent until one uses it. The active
        // control comes last, unless it contains the target and so has already been asked.
        for (TControl* c = target; c; c = c->Parent())
            if (c->MouseWheel(event.WheelDelta, event.Shift)) return;
        if (FActiveControl && !FActiveControl->ContainsControl(target))
            FActiveControl->MouseWheel(event.WheelDelta, event.Shift);
        break;
    default:
        break;
    }
}

// Takes the first match in tab order, among shown and enabled tab stops only; a button that is not
// a tab stop is not found.
TWinControl* TCustomForm::FindButton(bool defaultButton) const {
    std::vector<TWinControl*> all;
    CollectTabOrder(const_cast<TCustomForm*>(this), all, false);
    for (TWinControl* w : all)
        if (defaultButton ? w->IsDefaultButton() : w->IsCancelButton()) return w;
    return nullptr;
}

// Asks each control before those inside it and stops at the first that takes the key. Hidden or
// disabled controls are skipped with all they contain.
bool TCustomForm::DialogCharIn(TWinControl* parent, char key) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (!c->Visible() || !c->Enabled()) continue;
        if (c->DialogChar(key)) return true;
        if (auto* w = dynamic_cast<TWinControl*>(c))
            if (DialogCharIn(w, key)) return true;
    }
    return false;
}

void TCustomForm::HandleKeyDown(uint16_t key, uint16_t shift) {
    // With Alt held, keys end here and do not reach the active control's KeyDown.
    if (shift & ssAlt) {
        if (key == VK_F4) {
            Close();
            return;
        }
        if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
            DialogCharIn(this, static_cast<char>(key));
        return;
    }
    TWinControl* target = FActiveControl;
    const bool wanted = target && target->WantsKey(key);
    // Ctrl+Tab moves the focus even out of a control that takes Tab itself.
    if (key == VK_TAB && (!wanted || (shift & ssCtrl))) {
        SelectNext(!(shift & ssShift));
        return;
    }
    // Enter is used up here even when there is no default button, unless the active control wants
    // it.
    if (key == VK_RETURN && !wanted) {
        if (TWinControl* button = FindButton(true)) button->Click();
        return;
    }
    if (key == VK_ESCAPE && !wanted) {
        // The cancel button, else a dialog closes; a main window stays.
        if (TWinControl* button = FindButton(false))
            button->Click();
        else if (FModal)
            FModalResult = mrCancel;
        else if (FBorderStyle == bsDialog && !(Application && Application->MainForm() == this))
            Close();
        return;
    }
    if (target) target->KeyDown(key, shift);
}

} // namespace vcl
