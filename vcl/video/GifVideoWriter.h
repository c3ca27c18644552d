#pragma once
// TGifVideoWriter: frames as an animated GIF through TGifWriter, each shown for 1/fps s (the
// centiseconds carried over so that the whole lasts exactly frames/fps); a repeated frame
// lengthens the one before it.

#include "vcl/video/OutputFile.h"
#include "vcl/video/VideoWriter.h"

#include <memory>

namespace vcl {

class TGifWriter;

class TGifVideoWriter : public TVideoWriter {
public:
    TGifVideoWriter(const std::string& path, const TVideoSettings& settings);
    ~TGifVideoWriter() override;

    void AddFrame(const TPixelView& frame) override;
    void RepeatFrame() override;
    void Finish() override;

private:
    // Milliseconds from the start of this frame to the start of the next.
    int NextDelayMs() const;

    TOutputFile FFile;
    std::unique_ptr<TGifWriter> FGif;
};

} // namespace vcl
