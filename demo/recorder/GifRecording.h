#pragma once
// Frames written as an animated GIF, each shown until the next one came; the last for 2 s. A
// recording that is never finished (the run failed) removes its file: no broken GIF is left.

#include "vcl/graphics/Bitmap.h"

#include <memory>
#include <string>

namespace vcl {
class TGifWriter;
}

class TGifRecording {
public:
    TGifRecording();
    ~TGifRecording();

    void Open(const std::string& path, int width, int height);
    bool IsOpen() const { return FGif != nullptr; }
    // A frame that came at ms (virtual time); nothing before Open.
    void Add(const vcl::TBitmap& frame, long long ms);
    // Raises "No frames to write to FILE" (and removes the file) when nothing was added.
    void Finish();

private:
    std::unique_ptr<vcl::TGifWriter> FGif;
    std::string FPath;
    vcl::TBitmap FPrevious;
    long long FPreviousMs = -1;
    bool FFinished = false;
    void Discard();
};
