#pragma once
// TOmbrix's tests that play from a first 30 x 20 picture, shown whole, to a second one.

#include "OmbrixFixture.h"

#include <vector>

namespace ombrix::testing {

class OmbrixTwoPicturesFixture : public OmbrixFixture {
protected:
    static constexpr int Width = 30, Height = 20;

    // What the component shows of the pictures' area, row by row.
    std::vector<vcl::TPixel> Area() { return ShownArea(Width, Height); }
};

} // namespace ombrix::testing
