#pragma once
// TStep: one tick of the component's step model, as TOmbrix plays it: the rectangles the step
// routine computed and the copies the drawing routine made, in their order. Each copy goes
// into the component's area from one of two pictures: the picture the transition brings on or
// takes off, or the snapshot of what the screen showed beneath it when it started. A copy from
// the picture is composited over the snapshot when the picture has alpha; a copy from the
// snapshot is plain.

#include "transitions/Rect.h"

#include <array>
#include <cstdint>
#include <span>

namespace ombrix::transitions {

enum class TSource : std::uint8_t { Picture, Snapshot };

// Area [Dest] from Source [SourceRect], scaled by nearest neighbour when the two sizes differ;
// a copy with an empty rectangle draws nothing, and only pixels whose source lies inside the
// picture are written.
struct TCopy {
    TSource Source = TSource::Picture;
    TRect SourceRect;
    TRect Dest;

    bool Scaled() const {
        return SourceRect.Width() != Dest.Width() || SourceRect.Height() != Dest.Height();
    }
    friend bool operator==(const TCopy&, const TCopy&) = default;
};

struct TStep {
    // The progress in percent as the step found it: the percentage its rectangles belong to,
    // or the value past the end (above 100, below 0) in the step that ends the transition.
    int Percent = 0;
    // The frame rectangle and the second curtain after the step.
    TRect FrameRect;
    TRect CurtainRect;
    std::array<TCopy, 5> Copies{};
    int CopyCount = 0;
    bool Final = false;   // the transition ends with this step
    bool Repaint = false; // and the component's parent then repaints its whole area (Hide)

    std::span<const TCopy> CopyList() const {
        return {Copies.data(), static_cast<std::size_t>(CopyCount)};
    }
    void Add(const TCopy& copy) { Copies[CopyCount++] = copy; }
};

} // namespace ombrix::transitions
