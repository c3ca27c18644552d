#include "transitions/PushEffect.h"

#include "transitions/MixRows.h"

#include <cmath>

namespace ombrix::transitions {

void TPushEffect::RenderBetween(const TMixTarget& target, double progress) const {
    const int w = target.Width, h = target.Height;
    const bool across = FDirection == TPushDirection::Left || FDirection == TPushDirection::Right;
    const int d = static_cast<int>(std::lround(progress * (across ? w : h)));
    for (int y = 0; y < h; ++y) {
        uint8_t* out = target.OutRow(y);
        switch (FDirection) {
        case TPushDirection::Left: // "from" leaves on the left, "to" comes in on the right
            CopyPixels(out, target.FromRow(y) + 4 * d, w - d);
            CopyPixels(out + 4 * (w - d), target.ToRow(y), d);
            break;
        case TPushDirection::Right:
            CopyPixels(out, target.ToRow(y) + 4 * (w - d), d);
            CopyPixels(out + 4 * d, target.FromRow(y), w - d);
            break;
        case TPushDirection::Up:
            CopyPixels(out, y < h - d ? target.FromRow(y + d) : target.ToRow(y - (h - d)), w);
            break;
        case TPushDirection::Down:
            CopyPixels(out, y < d ? target.ToRow(y + (h - d)) : target.FromRow(y - d), w);
            break;
        }
    }
}

} // namespace ombrix::transitions
