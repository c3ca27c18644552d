/*
 * Checks the three views, then applies a step's copies to the output in list order and gathers the
 * rectangles written. The list returned is the painter's own member, so the next successful call
 * replaces its contents.
 */
#include "transitions/StepPainter.h"

namespace ombrix::transitions {

namespace {

pixels::TPlane Plane(const TConstPixelView& view) {
    // The const is cast away because one helper serves the output and the pictures that are only
    // sources; the stride is divided by 4 to count pixels, 400 becoming 100.
    return pixels::TPlane{reinterpret_cast<pixels::TPixel*>(const_cast<std::uint8_t*>(view.Pixels)),
                          view.Width, view.Height, view.Stride / 4};
}

} // namespace

const TChangedRects& TStepPainter::Paint(const TStep& step, const TConstPixelView& picture,
                                         const TConstPixelView& snapshot, const TPixelView& out,
                                         TAlpha alpha) {
    const int w = out.Width, h = out.Height;
    if (auto problem = CheckView(out, w, h, "the output")) throw *problem;
    if (auto problem = CheckView(picture, w, h, "the picture")) throw *problem;
    if (auto problem = CheckView(snapshot, w, h, "the snapshot")) throw *problem;
    // Writing one copy would otherwise change source pixels that a later copy still reads. The
    // picture and the snapshot are not compared with each other.
    if (Overlap(out, picture) || Overlap(out, snapshot))
        throw ETransitionError(TErrorKind::Overlap, "the output shares pixels with a picture");
    FChanges.Clear();
    const pixels::TPlane target = Plane(out);
    const pixels::TBox whole{0, 0, w, h};
    for (const TCopy& copy : step.CopyList()) {
        const bool fromPicture = copy.Source == TSource::Picture;
        const pixels::TPlane source = Plane(fromPicture ? picture : snapshot);
        const pixels::TBox written =
            fromPicture && alpha == TAlpha::Composite
                ? FCopy.Blend(target, copy.Dest, whole, Plane(snapshot), source, copy.SourceRect)
                : FCopy.Copy(target, copy.Dest, whole, source, copy.SourceRect);
        // Records the box the copy reports as written, which can be smaller than copy.Dest.
        FChanges.Add(TRect{written.Left, written.Top, written.Right, written.Bottom});
    }
    return FChanges;
}

} // namespace ombrix::transitions
