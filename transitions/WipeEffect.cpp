/*
 * Derives a wipe's moving edge and its way of filling the frame from the effect's place in the
 * enumeration, so the twelve wipes must stay consecutive there, in threes by direction.
 */
#include "transitions/WipeEffect.h"

namespace ombrix::transitions {

namespace {

enum class TVariant { Roll, Slide, Stretch };

int Offset(TEffect effect) {
    return static_cast<int>(effect) - static_cast<int>(TEffect::WipeRightRoll);
}

TVariant VariantOf(TEffect effect) {
    // The remainder is cast straight to TVariant, whose order must therefore match the effects'
    // order within each three and the Growths table.
    return static_cast<TVariant>(Offset(effect) % 3);
}

} // namespace

TEdge TWipeEffect::MovingEdge() const {
    // Right, Left, Up (the top edge) and Down (the bottom edge); Stretch moves the opposite.
    static constexpr TEdge Own[4] = {TEdge::Right, TEdge::Left, TEdge::Top, TEdge::Bottom};
    static constexpr TEdge Opposite[4] = {TEdge::Left, TEdge::Right, TEdge::Bottom, TEdge::Top};
    const int direction = Offset(FEffect) / 3;
    // At offset 5, 5 / 3 = 1 is Left and 5 % 3 = 2 is Stretch, so the right edge moves.
    return VariantOf(FEffect) == TVariant::Stretch ? Opposite[direction] : Own[direction];
}

TGrowingEffect::TGrowth TWipeEffect::Growth() const {
    static constexpr TGrowth Growths[3] = {TGrowth::Uncover, TGrowth::Squeeze, TGrowth::Stretch};
    return Growths[static_cast<int>(VariantOf(FEffect))];
}

TRect TWipeEffect::Frame(double percent, int width, int height) const {
    return EdgeRect(MovingEdge(), percent, width, height);
}

} // namespace ombrix::transitions
