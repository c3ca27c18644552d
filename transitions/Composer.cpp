#include "transitions/Composer.h"

namespace ombrix::transitions {

namespace {

pixels::TPlane Plane(const TConstPixelView& view) {
    // The kernels read a source through the same plane type as they write a target.
    return pixels::TPlane{reinterpret_cast<pixels::TPixel*>(const_cast<std::uint8_t*>(view.Pixels)),
                          view.Width, view.Height, view.Stride / 4};
}

pixels::TBox Box(const TRect& r) {
    return pixels::TBox{r.Left, r.Top, r.Right, r.Bottom};
}

} // namespace

void TComposer::Compose(const TFramePlan& plan, const TFramePlan* kept, const TEffectModel& effect,
                        const TConstPixelView& from, const TConstPixelView& to,
                        const TPixelView& out, TChangedRects& changes) {
    changes.Clear();
    const std::span<const TTile> tiles = plan.Tiles();
    if (!kept) {
        for (const TTile& tile : tiles)
            Paint(tile.Fill, tile.Area, effect, from, to, out);
        changes.Add(plan.Whole());
        return;
    }
    const std::span<const TTile> before = kept->Tiles();
    for (size_t i = 0; i < tiles.size(); ++i) {
        const TTile& tile = tiles[i];
        // Tiles of one frame are disjoint: a tile found unchanged at its own index meets no
        // other tile of the kept frame.
        if (i < before.size() && before[i].Area == tile.Area && before[i].Fill == tile.Fill)
            continue;
        for (const TTile& old : before) {
            if (old.Fill == tile.Fill) continue;
            const TRect part = Intersect(old.Area, tile.Area);
            if (part.IsEmpty()) continue;
            Paint(tile.Fill, part, effect, from, to, out);
            changes.Add(part);
        }
    }
}

void TComposer::Paint(const TFill& fill, const TRect& part, const TEffectModel& effect,
                      const TConstPixelView& from, const TConstPixelView& to,
                      const TPixelView& out) {
    if (fill.Kind == TFillKind::Custom) {
        effect.Paint(fill, part, from, to, out);
        return;
    }
    const pixels::TPlane target = Plane(out);
    const pixels::TPlane source = Plane(fill.Source == TPicture::From ? from : to);
    const pixels::TPlane other = Plane(fill.Source == TPicture::From ? to : from);
    const pixels::TBox area = Box(part);
    if (!fill.Scaled) {
        if (!fill.Blend) {
            FCopy.CopyUnscaled(target, area, source, fill.ShiftX, fill.ShiftY);
            return;
        }
        const TRect shifted{part.Left + fill.ShiftX, part.Top + fill.ShiftY,
                            part.Right + fill.ShiftX, part.Bottom + fill.ShiftY};
        FCopy.Blend(target, area, area, other, source, Box(shifted));
        return;
    }
    if (!fill.Blend)
        FCopy.CopyScaled(target, Box(fill.Dest), area, source, Box(fill.SourceRect));
    else
        FCopy.Blend(target, Box(fill.Dest), area, other, source, Box(fill.SourceRect));
}

} // namespace ombrix::transitions
