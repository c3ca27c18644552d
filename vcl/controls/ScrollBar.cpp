/*
 * Maps a position between FMin and FMax to a thumb on a pixel track and back, and turns mouse,
 * wheel and keys into position changes. The geometry methods work along the bar, whichever way it
 * lies, and both hit testing and painting use them, so what is drawn is what reacts. A left press
 * sets FPressed; a thumb then follows MouseMove, while an arrow or track part steps at once and
 * again from the timer until MouseUp or a change of the enabled state. User input reaches
 * FPosition through ChangePosition, which clamps and fires OnChange.
 */
#include "vcl/controls/ScrollBar.h"

#include "vcl/app/Timer.h"
#include "vcl/core/Exceptions.h"
#include "vcl/graphics/Frame3D.h"
#include "vcl/screen/ScreenBackend.h"

#include <algorithm>

namespace vcl {

namespace {

// Equal limits pass: such a bar is valid but has no thumb to move.
void CheckRange(int min, int max) {
    if (max < min) throw EInvalidOperation("Scroll bar property out of range");
}

} // namespace

TScrollBar::TScrollBar(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 121, 16);
    SetTabStop(true);
}

TScrollBar::~TScrollBar() = default;

void TScrollBar::SetKind(TScrollBarKind kind) {
    if (kind == FKind) return;
    FKind = kind;
    // A 121 x 16 bar becomes 16 x 121. While loading the bounds stay as they are.
    if (!IsLoading()) SetBounds(Left(), Top(), Height(), Width());
    Invalidate();
}

void TScrollBar::SetParams(int position, int min, int max) {
    if (IsLoading()) {
        // Checked once the whole description is read, so that the order of Min, Max and
        // Position there does not matter.
        FPosition = position;
        FMin = min;
        FMax = max;
        return;
    }
    CheckRange(min, max);
    const bool rangeChanged = min != FMin || max != FMax;
    FMin = min;
    FMax = max;
    // The thumb's place depends on the range too, and ChangePosition returns early when the
    // position stays the same, so a new range needs its own repaint.
    if (rangeChanged) Invalidate();
    ChangePosition(position);
}

void TScrollBar::Loaded() {
    TWinControl::Loaded();
    CheckRange(FMin, FMax);
    // Assigned directly, so clamping a loaded position does not fire OnChange.
    FPosition = std::clamp(FPosition, FMin, FMax);
}

// Callers add their steps in 64 bits, so a position near the int limits cannot overflow before it
// is clamped. The new value is stored before OnChange runs, so a handler already reads it.
void TScrollBar::ChangePosition(long long position) {
    const int clamped = static_cast<int>(std::clamp<long long>(position, FMin, FMax));
    if (clamped == FPosition) return;
    FPosition = clamped;
    Invalidate();
    if (OnChange) OnChange(this);
}

void TScrollBar::SetSmallChange(int v) {
    FSmallChange = std::clamp(v, 1, 32767);
}

void TScrollBar::SetLargeChange(int v) {
    FLargeChange = std::clamp(v, 1, 32767);
}

int TScrollBar::Length() const {
    return FKind == sbHorizontal ? Width() : Height();
}

int TScrollBar::Thickness() const {
    return FKind == sbHorizontal ? Height() : Width();
}

// A 121 x 16 bar gets arrows of 16; one only 20 long gets two of 10, which fill it.
int TScrollBar::ArrowSize() const {
    return std::max(0, std::min(Thickness(), Length() / 2));
}

// The thumb's frame lies on the arrows' inner frame lines, as the arrows' frames touch.
int TScrollBar::TrackStart() const {
    return std::max(ArrowSize() - 1, 0);
}

// The extra pixel is the far arrow's inner frame line. For 121 x 16 the track runs from 15 to 106,
// so it is 91 long, the thumb is 16 and can move over 75 pixels.
int TScrollBar::TrackLength() const {
    const int trackEnd = Length() - ArrowSize() + (ArrowSize() > 0 ? 1 : 0);
    return std::max(trackEnd - TrackStart(), 0);
}

// Square as the arrows while the track is at least twice that long; in a bar that is thick
// for its length (a stretched one) half the track, so that it still has room to move.
int TScrollBar::ThumbSize() const {
    return std::min(ArrowSize(), TrackLength() / 2);
}

// Zero also serves as the sign that there is no thumb: PartAlong, MouseMove and Paint test it, and
// MouseMove divides by it.
int TScrollBar::ThumbRange() const {
    if (FMax <= FMin || !Enabled() || ThumbSize() < MinThumbSize) return 0;
    return TrackLength() - ThumbSize();
}

int TScrollBar::ThumbStart() const {
    const long long range = ThumbRange();
    const long long span = static_cast<long long>(FMax) - FMin;
    if (range == 0 || span <= 0) return TrackStart();
    const long long offset = static_cast<long long>(FPosition) - FMin;
    // Adding half the span rounds to the nearest pixel. With a range of 75, limits 0 to 100 and
    // position 50, (3750 + 50) / 100 gives 38, so the thumb starts at 15 + 38 = 53.
    return TrackStart() + static_cast<int>((offset * range + span / 2) / span);
}

TScrollBar::TPart TScrollBar::PartAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return TPart::None;
    return PartAlong(FKind == sbHorizontal ? x : y);
}

// The arrows are tested first, so the frame line they share with the thumb at either end of the
// track belongs to the arrow. Without a thumb the track between them does not react.
TScrollBar::TPart TScrollBar::PartAlong(int along) const {
    if (along < ArrowSize()) return TPart::LineBack;
    if (along >= Length() - ArrowSize()) return TPart::LineForward;
    if (ThumbRange() == 0) return TPart::None;
    const int thumb = ThumbStart();
    if (along < thumb) return TPart::PageBack;
    if (along >= thumb + ThumbSize()) return TPart::PageForward;
    return TPart::Thumb;
}

void TScrollBar::Step(TPart part) {
    switch (part) {
    case TPart::LineBack:
        ChangePosition(static_cast<long long>(FPosition) - FSmallChange);
        break;
    case TPart::LineForward:
        ChangePosition(static_cast<long long>(FPosition) + FSmallChange);
        break;
    case TPart::PageBack:
        ChangePosition(static_cast<long long>(FPosition) - FLargeChange);
        break;
    case TPart::PageForward:
        ChangePosition(static_cast<long long>(FPosition) + FLargeChange);
        break;
    default:
        break;
    }
}

void TScrollBar::MouseDown(int button, uint16_t shift, int x, int y) {
    TWinControl::MouseDown(button, shift, x, y);
    if (button != mbLeft) return;
    FPressed = PartAt(x, y);
    FPressedInside = true;
    FPointer = FKind == sbHorizontal ? x : y;
    if (FPressed == TPart::None) return;
    Invalidate();
    if (FPressed == TPart::Thumb) {
        // Keeps the grabbed pixel under the pointer: a thumb at 53 pressed at 60 gives 7, so
        // moving to 70 puts its start at 63.
        FGrabOffset = FPointer - ThumbStart();
        return;
    }
    Step(FPressed);
    // Step may run OnChange, and a handler that disables the bar clears FPressed through
    // EnabledChanged. Starting the timer after that would repeat a press that is over.
    if (FPressed == TPart::None) return; // a handler ended the press
    // Made on the first press that needs it and kept for later ones.
    if (!FRepeatTimer) {
        FRepeatTimer = new TTimer(this);
        FRepeatTimer->SetEnabled(false);
        FRepeatTimer->SetOnTimer([this](TObject*) { RepeatTick(); });
    }
    // An earlier press may have left the timer at the short interval, so it is stopped and given
    // the long first delay again.
    FRepeatTimer->SetEnabled(false);
    FRepeatTimer->SetInterval(RepeatDelayMs);
    try {
        FRepeatTimer->SetEnabled(true);
    } catch (const EOutOfResources&) {
        // Without a timer the press still made its one step; it just does not repeat.
    }
}

void TScrollBar::RepeatTick() {
    if (FPressed == TPart::None || FPressed == TPart::Thumb) {
        StopRepeat();
        return;
    }
    // The first tick comes after 400 ms; from then on the timer runs at 100 ms.
    if (FRepeatTimer->Interval() != RepeatIntervalMs) FRepeatTimer->SetInterval(RepeatIntervalMs);
    // Paging goes on only while the pointer stays in the same part: it stops once the thumb
    // has reached the pointer.
    if (FPressedInside && PartAlong(FPointer) == FPressed) Step(FPressed);
}

void TScrollBar::StopRepeat() {
    if (FRepeatTimer) FRepeatTimer->SetEnabled(false);
}

void TScrollBar::MouseMove(uint16_t shift, int x, int y) {
    TWinControl::MouseMove(shift, x, y);
    if (FPressed == TPart::None) return;
    FPointer = FKind == sbHorizontal ? x : y;
    if (FPressed == TPart::Thumb) {
        const int range = ThumbRange();
        if (range == 0) return;
        // Reverses ThumbStart, again rounding to the nearest. A thumb start of 63 is 48 into the
        // track, and (48 * 100 + 37) / 75 gives position 64. Only the place along the bar counts,
        // so a drag goes on when the pointer strays off sideways.
        const long long start =
            std::clamp(FPointer - FGrabOffset, TrackStart(), TrackStart() + range) - TrackStart();
        const long long span = static_cast<long long>(FMax) - FMin;
        ChangePosition(FMin + (start * span + range / 2) / range);
        return;
    }
    // Leaving the pressed part only pauses the repeat and lifts the pressed look; coming back
    // resumes both, as FPressed is kept until the button goes up.
    const bool inside = PartAt(x, y) == FPressed;
    if (inside == FPressedInside) return;
    FPressedInside = inside;
    Invalidate();
}

void TScrollBar::MouseUp(int button, uint16_t shift, int x, int y) {
    if (button == mbLeft && FPressed != TPart::None) {
        // The press is over before the inherited MouseUp runs.
        StopRepeat();
        FPressed = TPart::None;
        Invalidate();
    }
    TWinControl::MouseUp(button, shift, x, y);
}

bool TScrollBar::MouseWheel(int delta, uint16_t) {
    if (FWheelToParent) return false;
    // A notch (120) away from the user moves one small step towards Min.
    const long long total = static_cast<long long>(FWheelRest) + delta;
    const long long notches = total / 120;
    // Keeps the part of a notch not yet used, so small deltas add up. A rest of 50 and a delta of
    // 100 make one notch and leave 30; division truncates towards zero, so -150 makes one notch
    // the other way and leaves -30.
    FWheelRest = static_cast<int>(total - notches * 120);
    ChangePosition(static_cast<long long>(FPosition) - notches * FSmallChange);
    return true;
}

bool TScrollBar::WantsKey(uint16_t key) const {
    return IsNavigationKey(key);
}

void TScrollBar::KeyDown(uint16_t& key, uint16_t shift) {
    // The key is passed by reference, so if the inherited handling sets it to 0, the switch below
    // does nothing.
    TWinControl::KeyDown(key, shift);
    if (!Enabled()) return;
    const long long pos = FPosition;
    switch (key) {
    case VK_LEFT:
    case VK_UP:
        ChangePosition(pos - FSmallChange);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        ChangePosition(pos + FSmallChange);
        break;
    case VK_PRIOR:
        ChangePosition(pos - FLargeChange);
        break;
    case VK_NEXT:
        ChangePosition(pos + FLargeChange);
        break;
    case VK_HOME:
        ChangePosition(FMin);
        break;
    case VK_END:
        ChangePosition(FMax);
        break;
    default:
        return;
    }
    // Marks the key as used, even when the position was already at its limit.
    key = 0;
}

// Ends a press in progress, so a bar disabled while held neither repeats nor stays drawn as
// pressed.
void TScrollBar::EnabledChanged() {
    StopRepeat();
    FPressed = TPart::None;
    TWinControl::EnabledChanged();
}

void TScrollBar::Paint() {
    TCanvas& canvas = Canvas();
    canvas.Brush().Style = bsSolid;
    const bool horizontal = FKind == sbHorizontal;
    // Rectangles given along and across the bar.
    auto part = [horizontal](int a0, int c0, int a1, int c1) {
        return horizontal ? TRect(a0, c0, a1, c1) : TRect(c0, a0, c1, a1);
    };
    auto fill = [&](const TRect& r, TColor color) {
        canvas.Brush().Color = color;
        canvas.FillRect(r);
    };
    const int length = Length(), thick = Thickness(), arrow = ArrowSize();
    const bool pressedShown = FPressed != TPart::None && FPressedInside;

    // The track, framed above and below, darker where a held click pages.
    fill(part(arrow, 0, length - arrow, thick), clScrollBar);
    fill(part(arrow, 0, length - arrow, 1), clWindowFrame);
    fill(part(arrow, thick - 1, length - arrow, thick), clWindowFrame);
    const int thumb = ThumbStart(), thumbEnd = thumb + ThumbSize();
    if (pressedShown && FPressed == TPart::PageBack)
        fill(part(arrow, 1, thumb, thick - 1), clBtnShadow);
    if (pressedShown && FPressed == TPart::PageForward)
        fill(part(thumbEnd, 1, length - arrow, thick - 1), clBtnShadow);

    // Returns the area inside the black frame, where the focus rectangle of the thumb is placed. A
    // pressed box has shadow lines at its top and left only.
    auto raisedBox = [&](TRect r, bool pressed) {
        canvas.Brush().Color = clWindowFrame;
        canvas.FrameRect(r);
        r = TRect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
        if (r.IsEmpty()) return r;
        if (pressed) {
            fill(r, clBtnFace);
            fill(TRect(r.Left, r.Top, r.Right, r.Top + 1), clBtnShadow);
            fill(TRect(r.Left, r.Top, r.Left + 1, r.Bottom), clBtnShadow);
            return r;
        }
        TRect inner = r;
        Frame3D(canvas, inner, clBtnHighlight, clBtnShadow, 1);
        fill(inner, clBtnFace);
        return r;
    };

    // Arrow buttons: a black triangle pointing out of the bar, 2n - 1 pixels at its base.
    auto arrowButton = [&](int a0, bool back) {
        const bool pressed =
            pressedShown && FPressed == (back ? TPart::LineBack : TPart::LineForward);
        raisedBox(part(a0, 0, a0 + arrow, thick), pressed);
        // An arrow of 16 gives n = 4: four columns or rows that widen from 1 to 7 pixels. In the
        // first button they lie at 6 to 9 along the bar. A pressed arrow moves one pixel right and
        // down.
        const int n = std::max(1, (arrow + 1) / 4);
        const int shift = pressed ? 1 : 0;
        const int center = thick / 2 + shift;
        const int tip = back ? a0 + (arrow - n) / 2 + shift : a0 + (arrow + n) / 2 - 1 + shift;
        canvas.Brush().Color = Enabled() && FMax > FMin ? clBtnText : clBtnShadow;
        for (int k = 0; k < n; ++k) {
            const int a = back ? tip + k : tip - k;
            canvas.FillRect(part(a, center - k, a + 1, center + k + 1));
        }
    };
    if (arrow > 0) {
        arrowButton(0, true);
        arrowButton(length - arrow, false);
    }

    // Drawn after the arrows, because its frame lies over their inner frame lines at either end of
    // the track.
    if (ThumbRange() > 0) {
        TRect box = raisedBox(part(thumb, 0, thumbEnd, thick), false);
        if (Focused())
            canvas.DrawFocusRect(TRect(box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1));
    }
}

} // namespace vcl
