#pragma once
// Dissolve: pixel by pixel, in a fixed pseudo-random order, "from" gives way to "to". Each
// pixel's turn is a hash of its position (the same on every run and machine, and the same for a
// pixel whatever the picture's size), kept for the whole area in a table.

#include "transitions/MixEffect.h"

#include <cstdint>
#include <vector>

namespace ombrix::transitions {

class TDissolveEffect : public TMixEffect {
public:
    // The turn of the pixel at (x, y), 0..65535: it shows "to" once progress * 65536 has
    // passed it.
    static uint16_t Turn(int x, int y);

protected:
    void Prepare(int width, int height) override;
    void RenderBetween(const TMixTarget& target, double progress) const override;

private:
    std::vector<uint16_t> FTurns;
};

} // namespace ombrix::transitions
