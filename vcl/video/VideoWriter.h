#pragma once
// TVideoWriter: frames of one size in, a video out. Made by OpenVideoWriter for the format
// that the output's name asks for (VideoFormat.h). A writer destroyed before Finish leaves
// nothing behind: what it had written is removed.

#include "vcl/graphics/PixelView.h"

#include <memory>
#include <string>

namespace vcl {

enum class TVideoFormat;

struct TVideoSettings {
    int Width = 0;
    int Height = 0;
    int Fps = 30;
    // The encoder's constant rate factor (.mp4, .webm); -1 for the format's default.
    int Quality = -1;
};

class TVideoWriter {
public:
    virtual ~TVideoWriter();
    TVideoWriter(const TVideoWriter&) = delete;
    TVideoWriter& operator=(const TVideoWriter&) = delete;

    // Adds a frame of the settings' size (its top bytes are not read). Raises
    // vcl::Exception naming the output when it cannot be written.
    virtual void AddFrame(const TPixelView& frame) = 0;
    // Adds the frame before once more, cheaper than converting the same pixels again.
    virtual void RepeatFrame() = 0;
    // Writes what the encoder still holds and closes the output, complete under its name.
    virtual void Finish() = 0;

    int Frames() const { return FFrames; }
    const TVideoSettings& Settings() const { return FSettings; }

protected:
    explicit TVideoWriter(const TVideoSettings& settings) : FSettings(settings) {}
    // Raises "frame of the wrong size" for a frame that does not match the settings.
    void CheckFrame(const TPixelView& frame) const;

    TVideoSettings FSettings;
    int FFrames = 0;
};

// A writer of the format to path ("-" for standard output with TVideoFormat::Raw). The
// output is made at once (so that an unwritable one fails before any frame); raises
// vcl::Exception("Cannot write file <path>: <reason>").
std::unique_ptr<TVideoWriter> OpenVideoWriter(TVideoFormat format, const std::string& path,
                                              const TVideoSettings& settings);

} // namespace vcl
