#include "transitions/MixEffect.h"

#include "transitions/MixRows.h"

namespace ombrix::transitions {

void TMixEffect::Render(const TMixTarget& target, double progress) {
    if (target.Width != FPreparedWidth || target.Height != FPreparedHeight) {
        Prepare(target.Width, target.Height);
        FPreparedWidth = target.Width;
        FPreparedHeight = target.Height;
    }
    // The ends are the pictures themselves, whatever an effect's geometry would round to.
    if (!(progress > 0) || progress >= 1) {
        const bool to = progress >= 1;
        for (int y = 0; y < target.Height; ++y)
            CopyPixels(target.OutRow(y), to ? target.ToRow(y) : target.FromRow(y), target.Width);
        return;
    }
    RenderBetween(target, progress);
}

} // namespace ombrix::transitions
