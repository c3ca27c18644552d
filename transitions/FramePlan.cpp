/*
 * Builds a frame as clipped rectangles with fills. Clear has to come first: the rectangles handed
 * to the other methods are cut to the whole it sets. Add drops what is empty, so callers can pass
 * degenerate bands. Nothing here checks for overlap, so a caller mixing these methods must keep
 * the tiles disjoint itself.
 */
#include "transitions/FramePlan.h"

#include "pixels/RectCopy.h"

namespace ombrix::transitions {

namespace pixels = ombrix::pixels;

TFill TFill::Plain(TPicture source, bool blend) {
    TFill fill;
    fill.Source = source;
    fill.Blend = blend;
    return fill;
}

TFill TFill::Copy(TPicture source, const TRect& sourceRect, const TRect& dest, bool blend) {
    TFill fill = Plain(source, blend);
    if (sourceRect.Width() == dest.Width() && sourceRect.Height() == dest.Height()) {
        // Every unscaled copy with the same shift gives the same pixels, wherever it lies.
        fill.ShiftX = sourceRect.Left - dest.Left;
        fill.ShiftY = sourceRect.Top - dest.Top;
        return fill;
    }
    // Scaled pixels depend on both rectangles, so both are kept and take part in comparing fills.
    fill.Scaled = true;
    fill.SourceRect = sourceRect;
    fill.Dest = dest;
    return fill;
}

TFill TFill::Own(int tag, double value) {
    TFill fill;
    fill.Kind = TFillKind::Custom;
    fill.Tag = tag;
    fill.Value = value;
    return fill;
}

void TFramePlan::Clear(int width, int height) {
    FWhole = TRect{0, 0, width, height};
    FTiles.clear();
}

void TFramePlan::Add(const TRect& area, const TFill& fill) {
    const TRect r = Intersect(area, FWhole);
    if (!r.IsEmpty()) FTiles.push_back(TTile{r, fill});
}

TRect TFramePlan::AddCopy(const TRect& area, const TFill& fill) {
    const TRect clip = Intersect(area, FWhole);
    if (clip.IsEmpty()) return {};
    // The pictures have the area's size.
    const int w = FWhole.Width(), h = FWhole.Height();
    pixels::TBox part;
    if (fill.Scaled) {
        part = pixels::CopiedPart(fill.Dest, clip, w, h, fill.SourceRect);
    } else {
        // Area x reads source x + ShiftX, which lies inside the picture for x from -ShiftX up to w
        // - ShiftX. With w = 100 and ShiftX = 30 the clip 0..100 is cut to 0..70.
        const TRect shifted{-fill.ShiftX, -fill.ShiftY, w - fill.ShiftX, h - fill.ShiftY};
        part = Intersect(clip, shifted);
    }
    const TRect copied = Intersect(TRect{part}, clip);
    Add(copied, fill);
    return copied;
}

void TFramePlan::AddRing(const TRect& outer, const TRect& inner, const TFill& fill) {
    const TRect o = Intersect(outer, FWhole);
    const TRect i = Intersect(inner, o);
    if (i.IsEmpty()) {
        Add(o, fill);
        return;
    }
    // The top and bottom bands take the full width and the side bands only inner's height, so no
    // corner is covered twice. Outer 0,0,100,80 around inner 20,10,60,50 gives bands of 100x10,
    // 20x40, 40x40 and 100x30.
    Add(TRect{o.Left, o.Top, o.Right, i.Top}, fill);
    Add(TRect{o.Left, i.Top, i.Left, i.Bottom}, fill);
    Add(TRect{i.Right, i.Top, o.Right, i.Bottom}, fill);
    Add(TRect{o.Left, i.Bottom, o.Right, o.Bottom}, fill);
}

void TFramePlan::AddInside(const TRect& area, const TFill& inside, const TFill& outside) {
    AddRing(FWhole, area, outside);
    Add(area, inside);
}

} // namespace ombrix::transitions
