#pragma once
// TFrameFolderWriter: each frame a PNG file in a folder (frame-00000.png, frame-00001.png, ...),
// compressed at zlib's fastest level, since a 1080p frame at its default takes most of a
// second. A repeated frame is written from the bytes already encoded. Abandoned, it removes
// the frames it wrote, and the folder when it made it.

#include "vcl/video/VideoWriter.h"

#include <cstdint>
#include <vector>

namespace vcl {

class TFrameFolderWriter : public TVideoWriter {
public:
    // Makes the folder (and its parents) when it is missing; raises when it cannot.
    TFrameFolderWriter(const std::string& folder, const TVideoSettings& settings);
    ~TFrameFolderWriter() override;

    void AddFrame(const TPixelView& frame) override;
    void RepeatFrame() override;
    void Finish() override;

    // FOLDER/frame-00012.png for frame 12.
    static std::string FrameFile(const std::string& folder, int frame);

private:
    void Write();

    std::string FFolder;
    bool FMadeFolder = false;
    bool FFinished = false;
    std::vector<uint8_t> FEncoded; // the last frame's PNG
};

} // namespace vcl
