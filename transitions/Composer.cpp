#include "transitions/Composer.h"

namespace ombrix::transitions {

void TComposer::Compose(const TFramePlan& plan, const TFramePlan* kept, const TEffectModel& effect,
                        const TConstPixelView& from, const TConstPixelView& to,
                        const TPixelView& out, TChangedRects& changes) {
    changes.Clear();
    FRows.Begin(effect, from, to, out);
    const std::span<const TTile> tiles = plan.Tiles();
    if (!kept) {
        for (const TTile& tile : tiles)
            FRows.Add(tile.Area, tile.Fill);
        FRows.Finish();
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
            FRows.Add(part, tile.Fill);
            changes.Add(part);
        }
    }
    FRows.Finish();
}

} // namespace ombrix::transitions
