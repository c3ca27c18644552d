#pragma once
// TCustomEffect: a transition of the caller's own, given as a plain function and a user
// pointer (so that C and other languages can supply it), in one of three forms:
//   - a mix: the share of to (0..1) at (x, y) and a progress, asked pixel by pixel;
//   - a mask: once a frame, the share of to of the whole area as bytes (0 from, 255 to),
//     written into a buffer of the effect's (width bytes a row, stride bytes apart);
//   - a row writer: writes count output pixels of row y from column x itself, from the two
//     pictures' pixels there (a row may come in several spans).
// Progress 0 and 1 give the pictures themselves without asking the function; a share outside
// 0..1 (or NaN) is held to it. With TAlpha::Composite the to pixels a function sees are
// composited over from. A function must not throw through the engine (a C callback cannot
// anyway). The effect is a TEffectModel for TTransition's second constructor, and must outlive
// the transitions that use it. The mask form keeps its mask: one transition at a time may
// render it, and a size larger than the last one's (or than Reserve made room for) makes room
// once at its first frame.

#include "transitions/EffectModel.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace ombrix::transitions {

using TCustomMix = double (*)(void* user, int x, int y, double progress);
using TCustomMask = void (*)(void* user, double progress, uint8_t* mask, int width, int height,
                             int stride);
using TCustomRows = void (*)(void* user, double progress, int x, int y, int count,
                             const uint8_t* from, const uint8_t* to, uint8_t* out);

class TCustomEffect : public TEffectModel {
public:
    static TCustomEffect Mix(TCustomMix mix, void* user) { return {mix, nullptr, nullptr, user}; }
    static TCustomEffect Mask(TCustomMask mask, void* user) {
        return {nullptr, mask, nullptr, user};
    }
    static TCustomEffect Rows(TCustomRows rows, void* user) {
        return {nullptr, nullptr, rows, user};
    }

    // The name a transition reports ("Custom" unless set); the text must outlive the effect.
    std::string_view Name() const override { return FName; }
    void SetName(std::string_view name) { FName = name; }
    // Room for a mask of an area this large, so that no frame allocates.
    void Reserve(int width, int height);

    void Plan(const TPlanRequest& request, TFramePlan& plan) const override;
    void Paint(const TFill& fill, const TRect& area, const TConstPixelView& from,
               const TConstPixelView& to, const TPixelView& out) const override;

private:
    TCustomEffect(TCustomMix mix, TCustomMask mask, TCustomRows rows, void* user)
        : FMix(mix), FMask(mask), FRows(rows), FUser(user) {}

    TCustomMix FMix;
    TCustomMask FMask;
    TCustomRows FRows;
    void* FUser;
    std::string_view FName = "Custom";
    mutable std::vector<uint8_t> FMaskBytes;
};

} // namespace ombrix::transitions
