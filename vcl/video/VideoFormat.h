#pragma once
// The video formats a slideshow can be written as, told by the output's name, and the limits
// of each.

#include <optional>
#include <string>

namespace vcl {

struct TVideoSettings;

enum class TVideoFormat {
    Mp4,    // H.264 (libx264), yuv420p, BT.709, moov first
    WebM,   // VP9 (libvpx), yuv420p, BT.709
    Gif,    // our GIF writer, a palette for each changed part
    Apng,   // animated PNG
    Folder, // PNG frames, frame-00000.png on
    Raw     // RGBA bytes, frame after frame, on standard output
};

// "-" is Raw; a name ending in '/' or an existing folder is Folder; otherwise the extension
// (.mp4, .m4v, .webm, .gif, .png, .apng, in any case). Nothing, with a message, for another
// name.
std::optional<TVideoFormat> VideoFormatOf(const std::string& path, std::string& error);

// The format's name as messages show it (".mp4", "a folder", ...).
const char* VideoFormatName(TVideoFormat format);

// The encoder's quality range for the format (lowest, highest, default); false for formats
// without one.
bool VideoQualityRange(TVideoFormat format, int& lowest, int& highest, int& fallback);

// The largest frame H.264 and VP9 are written at: 4096 x 2160 (DCI 4K, UHD within it).
constexpr long long MaxEncodedPixels = 4096LL * 2160;

// "" when the settings suit the format, else what is wrong with them (an odd size for H.264
// or VP9, one past MaxEncodedPixels, a quality outside the encoder's range or given to a
// format without one).
std::string CheckVideoSettings(TVideoFormat format, const TVideoSettings& settings);

} // namespace vcl
