#pragma once
// The drawing tools a canvas holds: brush and pen.

#include "vcl/graphics/Colors.h"

namespace vcl {

enum TBrushStyle : uint8_t { bsSolid, bsClear };
enum TPenStyle : uint8_t { psSolid, psDash, psDot, psClear };

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = psSolid;
};

} // namespace vcl
