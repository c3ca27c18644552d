#pragma once
// A transition of the caller's own, in one of three forms, each a plain function and a user
// pointer so that C and other languages can supply it:
//   - a mix: the share of "to" (0..1) at (x, y) and progress, asked pixel by pixel;
//   - a mask: once per frame, the share of "to" for the whole area as bytes (0 "from",
//     255 "to"), written into a buffer of the effect's own (width bytes a row, stride apart);
//   - a row writer: writes a row of the frame itself from the two pictures' rows.
// Progress 0 and 1 give the pictures themselves without asking the function. A function must
// not throw through the engine (a C callback cannot anyway).

#include "transitions/MixEffect.h"

#include <cstdint>
#include <vector>

namespace ombrix::transitions {

using TCustomMix = double (*)(void* user, int x, int y, double progress);
using TCustomMask = void (*)(void* user, double progress, uint8_t* mask, int width, int height,
                             int stride);
using TCustomRow = void (*)(void* user, double progress, int y, const uint8_t* from,
                            const uint8_t* to, uint8_t* out, int width);

class TCustomEffect : public TMixEffect {
public:
    static TCustomEffect Mix(TCustomMix mix, void* user) { return {mix, nullptr, nullptr, user}; }
    static TCustomEffect Mask(TCustomMask mask, void* user) {
        return {nullptr, mask, nullptr, user};
    }
    static TCustomEffect Rows(TCustomRow row, void* user) { return {nullptr, nullptr, row, user}; }

protected:
    void Prepare(int width, int height) override;
    void RenderBetween(const TMixTarget& target, double progress) const override;

private:
    TCustomEffect(TCustomMix mix, TCustomMask mask, TCustomRow row, void* user)
        : FMix(mix), FMask(mask), FRow(row), FUser(user) {}

    TCustomMix FMix;
    TCustomMask FMask;
    TCustomRow FRow;
    void* FUser;
    // The mask form's buffer, and the mix form's weights of a row.
    mutable std::vector<uint8_t> FMaskBytes;
    mutable std::vector<uint16_t> FWeights;
};

} // namespace ombrix::transitions
