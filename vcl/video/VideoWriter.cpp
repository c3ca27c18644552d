/*
 * Picks the concrete writer for a format once the settings have passed their check, so that
 * callers deal only with the base class. The base also holds the size check that derived writers
 * can share; it raises instead of scaling or cropping.
 */
#include "vcl/video/VideoWriter.h"

#include "vcl/core/Exceptions.h"
#include "vcl/video/EncodedVideoWriter.h"
#include "vcl/video/FrameFolderWriter.h"
#include "vcl/video/GifVideoWriter.h"
#include "vcl/video/RawVideoWriter.h"
#include "vcl/video/VideoFormat.h"

#include <unistd.h>

namespace vcl {

TVideoWriter::~TVideoWriter() = default;

void TVideoWriter::CheckFrame(const TPixelView& frame) const {
    if (frame.Empty() || frame.Width != FSettings.Width || frame.Height != FSettings.Height)
        throw Exception("Video frame of the wrong size: " + std::to_string(frame.Width) + "x" +
                        std::to_string(frame.Height) + " for " + std::to_string(FSettings.Width) +
                        "x" + std::to_string(FSettings.Height));
}

std::unique_ptr<TVideoWriter> OpenVideoWriter(TVideoFormat format, const std::string& path,
                                              const TVideoSettings& settings) {
    // The check answers with a reason in words; an empty string means the settings fit.
    const std::string wrong = CheckVideoSettings(format, settings);
    if (!wrong.empty()) throw Exception("Cannot write file " + path + ": " + wrong);
    switch (format) {
    case TVideoFormat::Mp4:
    case TVideoFormat::WebM:
    case TVideoFormat::Apng:
        return std::make_unique<TEncodedVideoWriter>(format, path, settings);
    case TVideoFormat::Gif:
        return std::make_unique<TGifVideoWriter>(path, settings);
    case TVideoFormat::Folder:
        return std::make_unique<TFrameFolderWriter>(path, settings);
    case TVideoFormat::Raw:
        // Raw frames go to standard output; path serves only the error messages here.
        return std::make_unique<TRawVideoWriter>(STDOUT_FILENO, settings);
    }
    // Each case above returns, so only a value that none of them names gets here.
    throw Exception("Cannot write file " + path + ": unknown format");
}

} // namespace vcl
