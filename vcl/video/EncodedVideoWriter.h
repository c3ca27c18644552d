#pragma once
// TEncodedVideoWriter: frames encoded and muxed with FFmpeg's libraries: H.264 in MP4
// (libx264, preset medium, CRF 20 by default, moov first so that it plays while it loads),
// VP9 in WebM (libvpx, CRF 31), or animated PNG. Pixels are converted with libswscale (to
// yuv420p with BT.709's matrix, limited range, tagged so in the stream and the container;
// to RGB for PNG). The encoders run on the threads they choose.

#include "vcl/video/OutputFile.h"
#include "vcl/video/VideoWriter.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

namespace vcl {

class TEncodedVideoWriter : public TVideoWriter {
public:
    // format is Mp4, WebM or Apng.
    TEncodedVideoWriter(TVideoFormat format, const std::string& path,
                        const TVideoSettings& settings);
    ~TEncodedVideoWriter() override;

    void AddFrame(const TPixelView& frame) override;
    void RepeatFrame() override;
    void Finish() override;

private:
    void OpenEncoder(TVideoFormat format);
    void OpenContainer(TVideoFormat format);
    void Send(const AVFrame* frame);
    // Frees what the encoder and the container hold.
    void Close();
    [[noreturn]] void Fail(const char* what, int error) const;

    TOutputFile FFile;
    AVFormatContext* FFormat = nullptr;
    AVCodecContext* FCodec = nullptr;
    AVStream* FStream = nullptr;
    AVFrame* FFrame = nullptr;
    AVPacket* FPacket = nullptr;
    SwsContext* FConvert = nullptr;
    bool FFinished = false;
};

} // namespace vcl
