#pragma once
// The rectangles of the step routines as functions of a percentage: the centred frame of the
// zooms, the moving edge of the wipes and the two curtains. A whole percentage gives exactly
// the integer arithmetic of the step routines ((p * extent) div 100); between whole ones the
// same formula in real numbers, rounded down, gives the rectangles in between.

#include "transitions/Rect.h"

namespace ombrix::transitions {

enum class TEdge : unsigned char { Left, Top, Right, Bottom };

// percent × extent / 100, rounded down; exact for whole percentages.
int Portion(int percent, int extent);
int Portion(double percent, int extent);

// The frame of GrowFrame and ShrinkFrame: w = portion of W, h = portion of H, centred with an
// odd remainder's extra pixel on the right and at the bottom.
TRect CentredRect(double percent, int width, int height);

// The frame of a step routine that moves one edge across the picture from the opposite one:
// Right and Bottom move away from the origin, Left and Top towards it.
TRect EdgeRect(TEdge edge, double percent, int width, int height);

// The curtains: the first grows from the near side (left, or top when vertical) by the portion
// of half the picture's extent, rounded down first; the second by as much from the area's far
// side (areaExtent: the component's own width or height).
TRect FirstCurtain(bool vertical, double percent, int width, int height);
TRect SecondCurtain(bool vertical, double percent, int width, int height, int areaExtent);

} // namespace ombrix::transitions
