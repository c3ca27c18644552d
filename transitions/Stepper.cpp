#include "transitions/Stepper.h"

#include "transitions/PixelView.h"

#include <algorithm>
#include <string>

namespace ombrix::transitions {

namespace {

void RequireSides(int width, int height) {
    if (width < 0 || height < 0 || width > MaxSide || height > MaxSide)
        throw ETransitionError(TErrorKind::BadSize, "the size " + std::to_string(width) + "x" +
                                                        std::to_string(height) + " is outside 0.." +
                                                        std::to_string(MaxSide) + " a side");
}

int& Side(TRect& r, TEdge edge) {
    switch (edge) {
    case TEdge::Left:
        return r.Left;
    case TEdge::Top:
        return r.Top;
    case TEdge::Right:
        return r.Right;
    default:
        return r.Bottom;
    }
}

TEdge Opposite(TEdge edge) {
    switch (edge) {
    case TEdge::Left:
        return TEdge::Right;
    case TEdge::Top:
        return TEdge::Bottom;
    case TEdge::Right:
        return TEdge::Left;
    default:
        return TEdge::Top;
    }
}

bool Horizontal(TEdge edge) {
    return edge == TEdge::Left || edge == TEdge::Right;
}

// The step routine of each wipe direction, by (ordinal - WipeRightRoll) / 3.
constexpr TEdge WipeEdges[4] = {TEdge::Right, TEdge::Left, TEdge::Top, TEdge::Bottom};

} // namespace

TStepper::TStepper(int width, int height) {
    SetPictureSize(width, height);
    SetAreaSize(width, height);
}

void TStepper::SetPictureSize(int width, int height) {
    RequireSides(width, height);
    FPictureWidth = width;
    FPictureHeight = height;
}

void TStepper::SetAreaSize(int width, int height) {
    RequireSides(width, height);
    FAreaWidth = width;
    FAreaHeight = height;
}

TStep TStepper::Tick(TEffect effect, int rate) {
    rate = std::clamp(rate, 0, 100);
    TStep step;
    step.Percent = FProgress;
    switch (FamilyOf(effect)) {
    case TFamily::None:
        FFrameRect = Whole();
        CopyPicture(step, FFrameRect, FFrameRect);
        Finish();
        step.Final = true;
        break;
    case TFamily::Hide:
        DrawHide(effect, rate, step);
        break;
    case TFamily::View:
        DrawView(effect, rate, step);
        break;
    case TFamily::Wipe:
        DrawWipe(effect, rate, step);
        break;
    case TFamily::Curtain:
        DrawCurtains(effect, rate, step);
        break;
    }
    step.FrameRect = FFrameRect;
    step.CurtainRect = FCurtainRect;
    return step;
}

TStep TStepper::Last(TEffect effect) {
    TStep step;
    step.Percent = FProgress;
    switch (FamilyOf(effect)) {
    case TFamily::None:
        return Tick(effect, 0);
    case TFamily::Hide:
        step.Repaint = true;
        step.Final = true;
        Finish();
        FFrameRect.Right = FFrameRect.Left;
        FFrameRect.Bottom = FFrameRect.Top;
        break;
    default:
        FFrameRect = Whole();
        FinalFrame(step);
        break;
    }
    step.FrameRect = FFrameRect;
    step.CurtainRect = FCurtainRect;
    return step;
}

void TStepper::CopyPicture(TStep& step, const TRect& dest, const TRect& source) const {
    if (dest.IsEmpty() || source.IsEmpty()) return;
    step.Add(TCopy{TSource::Picture, source, dest});
}

// The Hide effects copy first, with the rectangle the previous tick (or transition) left.
void TStepper::DrawHide(TEffect effect, int rate, TStep& step) {
    switch (effect) {
    case TEffect::HideImplode: {
        // The picture inside the frame, the snapshot around it: every pixel of the area once.
        const TRect whole{0, 0, FAreaWidth, FAreaHeight};
        const TRect inside = Intersect(Intersect(FFrameRect, Whole()), whole);
        auto fromSnapshot = [&](const TRect& r) {
            if (!r.IsEmpty()) step.Add(TCopy{TSource::Snapshot, r, r});
        };
        if (inside.IsEmpty()) {
            fromSnapshot(whole);
            break;
        }
        fromSnapshot(TRect{0, 0, whole.Right, inside.Top});
        fromSnapshot(TRect{0, inside.Top, inside.Left, inside.Bottom});
        CopyPicture(step, inside, inside);
        fromSnapshot(TRect{inside.Right, inside.Top, whole.Right, inside.Bottom});
        fromSnapshot(TRect{0, inside.Bottom, whole.Right, whole.Bottom});
        break;
    }
    case TEffect::HideZoomIn:
        CopyPicture(step, Whole(), FFrameRect);
        break;
    default:
        CopyPicture(step, FFrameRect, Whole());
        break;
    }
    ShrinkFrame(rate, step);
}

void TStepper::DrawView(TEffect effect, int rate, TStep& step) {
    if (GrowFrame(rate, step)) return;
    switch (effect) {
    case TEffect::ViewExplode:
        CopyPicture(step, FFrameRect, FFrameRect);
        break;
    case TEffect::ViewZoomIn:
        CopyPicture(step, FFrameRect, Whole());
        break;
    default:
        CopyPicture(step, Whole(), FFrameRect);
        break;
    }
}

// The three variants of a wipe direction differ only in the copy: Roll copies the frame
// rectangle unscaled, Slide squeezes the whole picture into it, Stretch stretches the frame of
// the opposite step over the whole picture.
void TStepper::DrawWipe(TEffect effect, int rate, TStep& step) {
    const int offset = static_cast<int>(effect) - static_cast<int>(TEffect::WipeRightRoll);
    const TEdge edge = WipeEdges[offset / 3];
    const int variant = offset % 3;
    if (variant == 2) {
        if (!MoveEdge(Opposite(edge), rate, step)) CopyPicture(step, Whole(), FFrameRect);
        return;
    }
    if (MoveEdge(edge, rate, step)) return;
    CopyPicture(step, FFrameRect, variant == 0 ? FFrameRect : Whole());
}

void TStepper::DrawCurtains(TEffect effect, int rate, TStep& step) {
    if (MoveCurtains(effect == TEffect::VertCurtainRoll, rate, step)) return;
    CopyPicture(step, FFrameRect, FFrameRect);
    CopyPicture(step, FCurtainRect, FCurtainRect);
}

// Step routines: on a transition's first call they set the progress to its start and the
// fixed edges; past the end they draw the final frame and finish (returning true); otherwise
// they compute the frame for the progress and then advance it by the rate.

bool TStepper::Begin(int start) {
    if (!FFirstFrame) return false;
    FFirstFrame = false;
    FProgress = start;
    return true;
}

void TStepper::FinalFrame(TStep& step) {
    CopyPicture(step, FFrameRect, FFrameRect);
    Finish();
    step.Final = true;
}

bool TStepper::GrowFrame(int rate, TStep& step) {
    Begin(0);
    step.Percent = FProgress;
    if (FProgress > 100) {
        FFrameRect = Whole();
        FinalFrame(step);
        return true;
    }
    FFrameRect = CentredRect(FProgress, FPictureWidth, FPictureHeight);
    FProgress += rate;
    return false;
}

void TStepper::ShrinkFrame(int rate, TStep& step) {
    Begin(100);
    step.Percent = FProgress;
    if (FProgress < 0) {
        // The component's parent repaints its whole area; the frame collapses at its corner.
        step.Repaint = true;
        step.Final = true;
        Finish();
        FFrameRect.Right = FFrameRect.Left;
        FFrameRect.Bottom = FFrameRect.Top;
        return;
    }
    FFrameRect = CentredRect(FProgress, FPictureWidth, FPictureHeight);
    FProgress -= rate;
}

bool TStepper::MoveEdge(TEdge edge, int rate, TStep& step) {
    const bool horizontal = Horizontal(edge);
    const int extent = horizontal ? FPictureWidth : FPictureHeight;
    const bool away = edge == TEdge::Right || edge == TEdge::Bottom;
    if (Begin(0)) {
        Side(FFrameRect, Opposite(edge)) = away ? 0 : extent;
        if (horizontal) {
            FFrameRect.Top = 0;
            FFrameRect.Bottom = FPictureHeight;
        } else {
            FFrameRect.Left = 0;
            FFrameRect.Right = FPictureWidth;
        }
    }
    step.Percent = FProgress;
    if (FProgress > 100) {
        Side(FFrameRect, edge) = away ? extent : 0;
        FinalFrame(step);
        return true;
    }
    const int reach = Portion(FProgress, extent);
    Side(FFrameRect, edge) = away ? reach : extent - reach;
    FProgress += rate;
    return false;
}

// The first curtain grows from the near side, the second from the area's far side by as much.
// The percentage applies to half the picture, rounded down: an odd middle column (or row)
// waits for the final frame.
bool TStepper::MoveCurtains(bool vertical, int rate, TStep& step) {
    const TEdge nearSide = vertical ? TEdge::Top : TEdge::Left;
    const TEdge farSide = Opposite(nearSide);
    const int extent = vertical ? FPictureHeight : FPictureWidth;
    const int own = vertical ? FAreaHeight : FAreaWidth;
    auto spanAcross = [&](TRect& r) {
        if (vertical) {
            r.Left = 0;
            r.Right = FPictureWidth;
        } else {
            r.Top = 0;
            r.Bottom = FPictureHeight;
        }
    };
    if (Begin(0)) {
        Side(FFrameRect, nearSide) = 0;
        spanAcross(FFrameRect);
        Side(FCurtainRect, farSide) = own;
        spanAcross(FCurtainRect);
    }
    step.Percent = FProgress;
    if (FProgress > 100) {
        Side(FFrameRect, farSide) = extent;
        FinalFrame(step);
        return true;
    }
    Side(FFrameRect, farSide) = Portion(FProgress, extent / 2);
    const int start = Side(FFrameRect, nearSide);
    const int length = Side(FFrameRect, farSide) - start;
    Side(FCurtainRect, nearSide) = own - length + start;
    FProgress += rate;
    return false;
}

} // namespace ombrix::transitions
