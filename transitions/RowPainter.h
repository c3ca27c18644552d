#pragma once
// TRowPainter: writes the parts of a frame (disjoint rectangles, each with its tile's fill) row
// by row: every output row once, left to right across the parts that cross it, so that the
// output and each picture are read and written in runs. A rectangle at a time, every row of
// every narrow part started afresh: a wipe that splits the frame into a left and a right part
// took twice as long as one that splits it into a top and a bottom one. The copies are the
// platform's CopyRect's and BlendRect's pixel for pixel (a scaled one by the same nearest
// mapping); the effect's own fills, and a scaled fill whose column table finds no room, are
// painted a rectangle at a time. It allocates only in Reserve.

#include "pixels/RectCopy.h"
#include "transitions/EffectModel.h"
#include "transitions/FramePlan.h"
#include "transitions/PixelView.h"

#include <cstdint>
#include <vector>

namespace ombrix::transitions {

class TRowPainter {
public:
    // Room for frames this many columns wide, of up to this many tiles.
    void Reserve(int columns, int tiles);

    // The pictures and the output of the parts that follow (checked by the caller: one size,
    // the output apart from the others).
    void Begin(const TEffectModel& effect, const TConstPixelView& from, const TConstPixelView& to,
               const TPixelView& out);
    // A part of area with fill, which the plan's tile gives it.
    void Add(const TRect& area, const TFill& fill);
    // Writes the parts added since Begin (or the last Finish).
    void Finish();

private:
    // A fill as the rows of its parts are written: where its pixels come from, and for a
    // scaled one the rows and columns its source lies inside, its row mapping as the rows go
    // down and its column table.
    struct TPrepared {
        TFill Fill;
        bool Scaled = false;
        bool Blend = false;
        pixels::TPlane Source, Other;
        pixels::TBox Valid; // the output pixels whose source lies inside the picture
        pixels::TNearestAxis Column{}, Row{};
        int Map = -1; // where its column table starts in FColumns, for a width that changes
        // The source row of row NextY, as quotient and remainder of the mapping's division,
        // and that of the row before it.
        int NextY = -1;
        long long RowQuotient = 0, RowRemainder = 0;
        int LastRow = 0;
    };
    struct TPart {
        pixels::TBox Area; // clipped to what the fill writes
        int Fill;
    };

    int Prepare(const TFill& fill);
    int SourceRow(TPrepared& f, int y);
    void PaintRow(const TPart& part, int y);
    void PaintWhole(const TRect& area, const TFill& fill);

    const TEffectModel* FEffect = nullptr;
    TConstPixelView FFrom, FTo;
    TPixelView FOut;
    pixels::TPlane FTarget;
    std::vector<TPrepared> FFills;
    std::vector<TPart> FParts;
    std::vector<int> FOrder;  // parts by their top row
    std::vector<int> FActive; // the parts crossing the row being written, from left to right
    std::vector<int32_t> FColumns;
    size_t FColumnsUsed = 0;
    pixels::TRectCopy FCopy;
};

} // namespace ombrix::transitions
