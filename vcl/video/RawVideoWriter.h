#pragma once
// TRawVideoWriter: frames as raw RGBA bytes (R, G, B, A, alpha 255), one after the other with
// nothing between them, on a file descriptor (standard output), to pipe into a video tool:
// ffmpeg -f rawvideo -pixel_format rgba -video_size WxH -framerate FPS -i -

#include "vcl/video/VideoWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vcl {

class TRawVideoWriter : public TVideoWriter {
public:
    // what names the output in errors ("Cannot write to standard output: ...").
    TRawVideoWriter(int fd, const TVideoSettings& settings,
                    std::string what = "to standard output");

    void AddFrame(const TPixelView& frame) override;
    void RepeatFrame() override;
    void Finish() override {}

private:
    void Write();

    int FFd;
    std::string FWhat;
    std::vector<uint8_t> FBytes; // the last frame, converted
};

} // namespace vcl
