/*
 * Keeps a control's children, lays them out, paints them, finds the one under a point and passes
 * focus on. Graphic and windowed children live in separate lists whose order is the stacking
 * order, bottom first, with the windowed ones above; FTabList holds the windowed ones again in tab
 * order. InsertControl and RemoveControl keep these lists and the child's FParent in step. Changes
 * of size or of aligned children lead to Realign, while font and colour changes are passed down to
 * the children.
 */
#include "vcl/controls/WinControl.h"

#include "vcl/controls/FormHost.h"

#include <algorithm>

namespace vcl {

TWinControl::TWinControl(TComponent* AOwner)
    : TControl(AOwner), FCanvas(std::make_unique<TControlCanvas>(*this)),
      FWindowCanvas(std::make_unique<TControlCanvas>(*this, true)) {}

TWinControl::~TWinControl() {
    // Leave the parent while still a TWinControl: from ~TControl the parent would look for this
    // control among its non-windowed children and keep a dangling windowed entry.
    if (Parent()) Parent()->RemoveControl(this);
    // Children owned elsewhere must not point at a parent that is going away.
    while (!FWinControls.empty())
        FWinControls.back()->SetParent(nullptr);
    while (!FControls.empty())
        FControls.back()->SetParent(nullptr);
}

// Graphic children are counted first: with two of them, index 3 is the second windowed child. An
// index out of range, negative ones included, throws from at().
TControl* TWinControl::Controls(int index) const {
    if (index < static_cast<int>(FControls.size())) return FControls.at(index);
    return FWinControls.at(index - FControls.size());
}

void TWinControl::InsertControl(TControl* control) {
    control->FParent = this;
    if (auto* win = dynamic_cast<TWinControl*>(control)) {
        // A new windowed child goes on top of its siblings and last in the tab order.
        FWinControls.push_back(win);
        FTabList.push_back(win);
    } else {
        FControls.push_back(control);
    }
    if (control->ParentFont()) control->ParentFontChanged();
    if (control->ParentColor()) control->ParentColorChanged();
    if (control->Align() != alNone) Realign();
    control->Invalidate();
}

void TWinControl::RemoveControl(TControl* control) {
    // The repaint request and the notice to the form come first, while the control is still linked
    // to its parent and in its lists.
    control->Invalidate();
    if (TFormHost* form = ParentForm()) form->ControlRemoved(control);
    if (auto* win = dynamic_cast<TWinControl*>(control)) {
        std::erase(FWinControls, win);
        std::erase(FTabList, win);
    } else {
        std::erase(FControls, control);
    }
    control->FParent = nullptr;
    if (control->Align() != alNone) Realign();
}

bool TWinControl::ContainsControl(const TControl* control) const {
    for (const TControl* c = control; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

void TWinControl::EnableAlign() {
    // Disabling nests, so only the call that brings the count back to 0 realigns; a surplus call
    // does nothing.
    if (FAlignDisabled > 0 && --FAlignDisabled == 0) Realign();
}

void TWinControl::Realign() {
    // FAligning makes a Realign reached from inside AlignControls return at once instead of
    // recursing. During loading nothing is aligned; Loaded does it once at the end.
    if (FAlignDisabled > 0 || FAligning || IsLoading()) return;
    TRect rect = ClientRect();
    AdjustClientRect(rect);
    FAligning = true;
    try {
        AlignControls(rect);
    } catch (...) {
        // Left set, the flag would block every later Realign.
        FAligning = false;
        throw;
    }
    FAligning = false;
}

void TWinControl::AlignControls(TRect rect) {
    auto all = [this] {
        std::vector<TControl*> list(FControls.begin(), FControls.end());
        list.insert(list.end(), FWinControls.begin(), FWinControls.end());
        return list;
    }();
    int left = rect.Left, top = rect.Top, right = rect.Right, bottom = rect.Bottom;
    // Each group takes its strip from what earlier groups left. In 200 x 100, a top child 20 high
    // spans the full width, a left child 50 wide then gets 50 x 80 below it, and a client child
    // gets the remaining 150 x 80 at (50, 20).
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
        std::vector<TControl*> group;
        for (TControl* c : all)
            if (c->Align() == align && c->Visible()) group.push_back(c);
        // Within a group the control nearest its edge goes first, as placed by the user.
        std::stable_sort(group.begin(), group.end(), [align](TControl* a, TControl* b) {
            switch (align) {
            case alTop:
                return a->Top() < b->Top();
            case alBottom:
                return a->Top() + a->Height() > b->Top() + b->Height();
            case alLeft:
                return a->Left() < b->Left();
            case alRight:
                return a->Left() + a->Width() > b->Left() + b->Width();
            default:
                return false;
            }
        });
        for (TControl* c : group) {
            const int w = std::max(right - left, 0), h = std::max(bottom - top, 0);
            switch (align) {
            case alTop:
                c->SetBounds(left, top, w, c->Height());
                // The height is read back after SetBounds, so the strip removed matches the size
                // the child really has.
                top += c->Height();
                break;
            case alBottom:
                c->SetBounds(left, bottom - c->Height(), w, c->Height());
                bottom -= c->Height();
                break;
            case alLeft:
                c->SetBounds(left, top, c->Width(), h);
                left += c->Width();
                break;
            case alRight:
                c->SetBounds(right - c->Width(), top, c->Width(), h);
                right -= c->Width();
                break;
            default:
                // Takes nothing off the rest, so several alClient children all get the same
                // rectangle.
                c->SetBounds(left, top, w, h);
                break;
            }
        }
    }
}

TRect TWinControl::ClientRect() const {
    const int b = BorderSize();
    return TRect(0, 0, std::max(Width() - 2 * b, 0), std::max(Height() - 2 * b, 0));
}

TPoint TWinControl::ClientFormOrigin() const {
    // A control without a parent is the origin itself, so its own position and border do not
    // count.
    if (!Parent()) return TPoint{0, 0};
    TPoint p = FormOrigin();
    return TPoint{p.X + BorderSize(), p.Y + BorderSize()};
}

TRect TWinControl::VisibleClientFormRect() const {
    TPoint o = ClientFormOrigin();
    TRect client = ClientRect();
    return Intersect(VisibleFormRect(), Bounds(o.X, o.Y, client.Width(), client.Height()));
}

void TWinControl::BoundsChanged(bool sized) {
    // Aligned children are placed before the inherited handling runs.
    if (sized) Realign();
    TControl::BoundsChanged(sized);
}

void TWinControl::VisibleChanged() {
    if (!Visible()) HandFocusOn();
}

void TWinControl::EnabledChanged() {
    TControl::EnabledChanged();
    if (!Enabled()) HandFocusOn();
}

void TWinControl::HandFocusOn() {
    if (TFormHost* form = ParentForm())
        if (Parent() && ContainsControl(form->ActiveControl())) form->FocusLost(this);
}

void TWinControl::FontChanged() {
    TControl::FontChanged();
    for (TControl* c : FControls)
        c->ParentFontChanged();
    for (TControl* c : FWinControls)
        c->ParentFontChanged();
}

void TWinControl::ColorChanged() {
    TControl::ColorChanged();
    for (TControl* c : FControls)
        c->ParentColorChanged();
    for (TControl* c : FWinControls)
        c->ParentColorChanged();
}

void TWinControl::Loaded() {
    TControl::Loaded();
    Realign();
}

void TWinControl::Paint() {
    TCanvas& canvas = Canvas();
    canvas.Brush().Color = Color();
    canvas.Brush().Style = bsSolid;
    canvas.FillRect(ClientRect());
}

void TWinControl::PaintTree(const TRect& formClip) {
    if (!Visible()) return;
    TFormHost* form = ParentForm();
    if (!form) return;
    const TRect area = Intersect(VisibleFormRect(), formClip);
    if (area.IsEmpty()) return;
    // The border is painted under the clip of the whole control, then a narrower clip keeps Paint
    // and the children inside the client area. Each clip object lasts until its scope ends, so the
    // one for a graphic child is gone before the next child is painted.
    TFormHost::TPaintClip windowClip(*form, area);
    if (BorderSize() > 0) PaintNonClient(*FWindowCanvas);
    const TRect client = Intersect(area, VisibleClientFormRect());
    if (client.IsEmpty()) return;
    TFormHost::TPaintClip clientClip(*form, client);
    Paint();
    // Graphic children bottom to top, then the windowed children above them.
    for (TControl* c : FControls) {
        if (!c->Visible()) continue;
        TRect r = Intersect(client, c->VisibleFormRect());
        if (r.IsEmpty()) continue;
        TFormHost::TPaintClip childClip(*form, r);
        c->PaintControl();
    }
    for (TWinControl* w : FWinControls)
        w->PaintTree(client);
}

// Searches in the reverse of the painting order, so the topmost child wins. Disabled children are
// found too.
TControl* TWinControl::ControlAtPos(int x, int y) {
    for (auto it = FWinControls.rbegin(); it != FWinControls.rend(); ++it) {
        TWinControl* w = *it;
        if (w->Visible() && w->BoundsRect().Contains(x, y)) {
            const int b = w->BorderSize();
            // Converts to the child's client coordinates: with the child at (10, 10) and a border
            // of 2, point (15, 20) becomes (3, 8).
            return w->ControlAtPos(x - w->Left() - b, y - w->Top() - b);
        }
    }
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TControl* c = *it;
        if (c->Visible() && c->BoundsRect().Contains(x, y)) return c;
    }
    return this;
}

int TWinControl::TabOrder() const {
    if (!Parent()) return -1;
    const auto& list = Parent()->FTabList;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int order) {
    if (!Parent()) return;
    auto& list = Parent()->FTabList;
    std::erase(list, this);
    // Clamped after the control has left the list: among three siblings, an order of 5 becomes 2,
    // the last place.
    order = std::clamp(order, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + order, this);
}

bool TWinControl::CanFocus() const {
    // One hidden or disabled ancestor is enough to refuse the focus.
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return ParentForm() != nullptr;
}

bool TWinControl::Focused() const {
    TFormHost* form = ParentForm();
    return form && form->ActiveControl() == this;
}

void TWinControl::SetFocus() {
    if (TFormHost* form = ParentForm()) form->SetActiveControl(this);
}

} // namespace vcl
