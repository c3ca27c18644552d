#pragma once
// ombrix-record gallery: one PNG contact sheet, a row for each effect with its frames at 0, 25,
// 50, 75 and 100 % of its ticks.

#include "demo/recorder/RecordMode.h"

#include <string>

// The sheet's layout: a column of effect names, then one column per point of the effect.
inline constexpr int GalleryLabelWidth = 140;
inline constexpr int GalleryColumns = 5;
inline constexpr int GalleryCellWidth = 120; // at most; smaller pictures keep their size
// The width at which the transitions are played, at most: twice the cell's, so that a zoom
// still shows the picture's detail in the thumbnail. Wider pictures are shrunk to it first.
inline constexpr int GalleryPlayWidth = 2 * GalleryCellWidth;

class TGalleryMode : public TRecordMode {
public:
    TGalleryMode();
    int Run(std::ostream& out, std::ostream& err) override;

protected:
    bool Check(std::string& error) const override;

private:
    std::string FOutFile, FInDir, FFirst, FSecond;
    int FRate = 5;
    unsigned FBackground = 0xC0C0C0; // RRGGBB, under the component
};
