#pragma once
// TRectCopy: copies a rectangle of one plane into a rectangle of another, unscaled at the
// speed of memcpy or scaled by nearest neighbour (TNearestAxis), plainly or compositing the
// source's straight alpha over the pixels beneath. It keeps its column table and row buffer
// between copies, so that once it has made room (Reserve) a copy allocates nothing.

#include "pixels/Box.h"
#include "pixels/NearestAxis.h"
#include "pixels/Plane.h"

#include <cstdint>
#include <vector>

namespace ombrix::pixels {

// The part of clip that a copy of source[s] into target[d] writes, by either mapping: the
// pixels of d inside clip whose source pixel lies inside a sourceWidth x sourceHeight source.
TBox CopiedPart(const TBox& d, const TBox& clip, int sourceWidth, int sourceHeight, const TBox& s);

class TRectCopy {
public:
    // Copies source[s] into target[d], s in the source's pixel positions and d in the target's:
    // unscaled when the two have the same size, else destination column x reads source column
    // TNearestAxis{d.Left, d.Width(), s.Left, s.Width()}(x), rows alike. Only target pixels inside
    // clip (which lies inside the target) whose source pixel lies inside the source are written.
    // Returns the box of what was written (empty when nothing was). The source may be the target
    // itself only for an unscaled copy.
    TBox Copy(const TPlane& target, const TBox& d, const TBox& clip, const TPlane& source,
              const TBox& s);

    // The same mapping, each source pixel composited by its alpha (AlphaBlend.h) over under's
    // pixel at the same place: under has at least the target's size and may be the target
    // itself, but neither may be the source.
    TBox Blend(const TPlane& target, const TBox& d, const TBox& clip, const TPlane& under,
               const TPlane& source, const TBox& s);

    // The two halves of Copy. CopyUnscaled writes target pixel (x, y) of c from source pixel
    // (x + dx, y + dy) where that lies inside the source; CopyScaled is the scaled mapping of
    // source[s] into target[d], over the pixels of c. c lies inside d and the target.
    TBox CopyUnscaled(const TPlane& target, const TBox& c, const TPlane& source, int dx, int dy);
    TBox CopyScaled(const TPlane& target, const TBox& d, const TBox& c, const TPlane& source,
                    const TBox& s);

    // Room for scaled copies up to columns wide, so that they allocate nothing.
    void Reserve(int columns);

private:
    struct TRowScaling;
    bool ChooseScaling(const TBox& c, const TPlane& source, const TNearestAxis& column,
                       const TNearestAxis& row, TRowScaling& scaling);
    TBox ScaleRows(const TRowScaling& scaling, const TPlane& target, const TBox& c,
                   const TPlane& source, const TNearestAxis& sourceRow);
    void ScaleRow(const TRowScaling& scaling, TPixel* to, const TPixel* in);

    std::vector<int32_t> FColumnMap; // a scaled copy's source column of each destination column
    std::vector<TPixel> FRowBuffer;  // a scaled row before it is streamed out
};

} // namespace ombrix::pixels
