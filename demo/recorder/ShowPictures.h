#pragma once
// TShowPictures: a slideshow's pictures, each read when it is first needed, fitted once into a
// frame-sized bitmap and kept while it shows: at most two at a time (the one on screen and the
// one a transition brings), so that memory does not grow with the number of pictures.

#include "vcl/graphics/Bitmap.h"
#include "vcl/video/PictureFit.h"

#include <string>
#include <vector>

class TShowPictures {
public:
    TShowPictures(std::vector<std::string> files, int width, int height, vcl::TFitMode fit,
                  vcl::TPixel background);

    int Count() const { return static_cast<int>(FFiles.size()); }
    // Picture i fitted into the frame; read (raising its reader's error, which names the file)
    // when it is not held. The view stays valid until a picture two places away is asked for.
    vcl::TPixelView Fitted(int i);

    // Raises "Cannot read picture FILE: <reason>" for a file that is missing, unreadable, of
    // no picture format known by its extension, or whose first bytes are not of that format.
    // Cheap: it reads a few bytes, so that a show can refuse bad names before it starts.
    static void CheckFile(const std::string& file);

private:
    struct TSlot {
        int Picture = -1;
        vcl::TBitmap Frame;
    };
    void Load(const std::string& file, vcl::TBitmap& frame);

    std::vector<std::string> FFiles;
    int FWidth, FHeight;
    vcl::TFitMode FFit;
    vcl::TPixel FBackground;
    TSlot FSlots[2];
};
