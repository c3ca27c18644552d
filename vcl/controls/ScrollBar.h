#pragma once
// TScrollBar: a horizontal or vertical scroll bar with arrow buttons, a track and a square
// thumb; mouse, keyboard and wheel move its Position between Min and Max.

#include "vcl/controls/WinControl.h"

namespace vcl {

class TTimer;

enum TScrollBarKind : uint8_t { sbHorizontal, sbVertical };

class TScrollBar : public TWinControl {
public:
    explicit TScrollBar(TComponent* AOwner);
    ~TScrollBar() override;
    const char* ClassName() const override { return "TScrollBar"; }

    // Changing the kind after loading turns the bar: width and height swap.
    TScrollBarKind Kind() const { return FKind; }
    void SetKind(TScrollBarKind kind);
    int Min() const { return FMin; }
    int Max() const { return FMax; }
    int Position() const { return FPosition; }
    void SetMin(int v) { SetParams(FPosition, v, FMax); }
    void SetMax(int v) { SetParams(FPosition, FMin, v); }
    // Clamped to Min..Max.
    void SetPosition(int v) { SetParams(v, FMin, FMax); }
    // Raises "Scroll bar property out of range" when max < min (checked at Loaded while
    // loading); the position is clamped into the range. OnChange fires once if it moved.
    void SetParams(int position, int min, int max);
    // Steps of an arrow (and an arrow key) and of a track click (and Page Up/Down); at least 1.
    int SmallChange() const { return FSmallChange; }
    void SetSmallChange(int v);
    int LargeChange() const { return FLargeChange; }
    void SetLargeChange(int v);

    // A bar that is part of another control leaves the wheel to its parent.
    void SetWheelToParent(bool v) { FWheelToParent = v; }

    // Fires whenever Position changes, and only then.
    TNotifyEvent OnChange;

    void MouseDown(int button, uint16_t shift, int x, int y) override;
    void MouseMove(uint16_t shift, int x, int y) override;
    void MouseUp(int button, uint16_t shift, int x, int y) override;
    bool MouseWheel(int delta, uint16_t shift) override;
    bool WantsKey(uint16_t key) const override;
    void KeyDown(uint16_t& key, uint16_t shift) override;
    void Loaded() override;

    // Auto-repeat of a held arrow or track: the first repeat after this delay, then faster.
    static constexpr uint16_t RepeatDelayMs = 400;
    static constexpr uint16_t RepeatIntervalMs = 100;

protected:
    void Paint() override;
    void EnabledChanged() override;

private:
    enum class TPart : uint8_t { None, LineBack, LineForward, PageBack, PageForward, Thumb };
    // The smallest thumb drawn: its frame, a raised edge on each side and a face between.
    static constexpr int MinThumbSize = 5;

    // Geometry along the bar: arrow length, the track the thumb moves in, the thumb.
    int Length() const;
    int Thickness() const;
    int ArrowSize() const;
    int TrackStart() const;
    int TrackLength() const;
    int ThumbSize() const;
    // Pixels the thumb's start can move over; 0 when no thumb fits.
    int ThumbRange() const;
    int ThumbStart() const;
    TPart PartAt(int x, int y) const;
    TPart PartAlong(int along) const;
    void Step(TPart part);
    void StopRepeat();
    void RepeatTick();
    void ChangePosition(long long position);

    TScrollBarKind FKind = sbHorizontal;
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    int FSmallChange = 1;
    int FLargeChange = 1;
    bool FWheelToParent = false;
    int FWheelRest = 0;
    // The part under a held left button, whether the pointer is still over it, the last
    // pointer place along the bar and, for the thumb, where it was grabbed.
    TPart FPressed = TPart::None;
    bool FPressedInside = false;
    int FPointer = 0;
    int FGrabOffset = 0;
    TTimer* FRepeatTimer = nullptr;
};

} // namespace vcl
