/*
 * Feeds frames to a GIF writer that works on a temporary file, which gets its final name only
 * after the GIF is finished. FFrames counts repeats too, so it is the position in time from which
 * each delay is worked out.
 */
#include "vcl/video/GifVideoWriter.h"

#include "vcl/core/Exceptions.h"
#include "vcl/writers/GifWriter.h"

namespace vcl {

TGifVideoWriter::TGifVideoWriter(const std::string& path, const TVideoSettings& settings)
    : TVideoWriter(settings), FFile(path),
      FGif(std::make_unique<TGifWriter>(FFile.TemporaryPath(), settings.Width, settings.Height)) {}

TGifVideoWriter::~TGifVideoWriter() = default;

int TGifVideoWriter::NextDelayMs() const {
    // Differences of rounded starts keep rounding errors from adding up: at 30 fps the starts 0,
    // 33, 67, 100 give delays of 33, 34 and 33 ms.
    auto start = [this](long long frame) {
        return (frame * 1000 + FSettings.Fps / 2) / FSettings.Fps;
    };
    return static_cast<int>(start(FFrames + 1) - start(FFrames));
}

void TGifVideoWriter::AddFrame(const TPixelView& frame) {
    CheckFrame(frame);
    FGif->AddFrame(frame, NextDelayMs());
    ++FFrames;
}

void TGifVideoWriter::RepeatFrame() {
    if (FFrames == 0) throw Exception("Cannot write file " + FFile.Path() + ": no frame to repeat");
    FGif->ExtendLastFrame(NextDelayMs());
    ++FFrames;
}

void TGifVideoWriter::Finish() {
    if (FFrames == 0) throw Exception("Cannot write file " + FFile.Path() + ": no frame to write");
    try {
        FGif->Finish();
    } catch (const Exception&) {
        throw Exception("Cannot write file " + FFile.Path());
    }
    FFile.Commit();
}

} // namespace vcl
