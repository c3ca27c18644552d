/*
 * Picks an output format from a path and puts into words what a format cannot accept in the
 * settings. Problems come back as values: an empty optional with error filled in, or a message
 * that is not empty. CheckVideoSettings relies on VideoQualityRange for the limits and on
 * VideoFormatName for its wording.
 */
#include "vcl/video/VideoFormat.h"

#include "vcl/core/SysUtils.h"
#include "vcl/video/VideoWriter.h"

#include <filesystem>

namespace vcl {

std::optional<TVideoFormat> VideoFormatOf(const std::string& path, std::string& error) {
    if (path == "-") return TVideoFormat::Raw;
    if (path.empty()) {
        error = "no output named";
        return std::nullopt;
    }
    std::error_code ec;
    // Tested before the extension, so an existing folder called clip.mp4 is still a folder; one
    // yet to be made needs the trailing slash. With ec passed, a missing path gives false instead
    // of throwing.
    if (path.back() == '/' || std::filesystem::is_directory(path, ec)) return TVideoFormat::Folder;
    // Only the last extension counts: a.mp4.gif is a GIF. A bare .mp4 is a file name without an
    // extension and gets the first message below.
    const std::string extension = LowerCase(std::filesystem::path(path).extension().string());
    if (extension == ".mp4" || extension == ".m4v") return TVideoFormat::Mp4;
    if (extension == ".webm") return TVideoFormat::WebM;
    if (extension == ".gif") return TVideoFormat::Gif;
    if (extension == ".png" || extension == ".apng") return TVideoFormat::Apng;
    error = extension.empty() ? "cannot tell the format of " + path +
                                    " (give .mp4, .webm, .gif or .png, a folder ending in /, or -)"
                              : "unknown extension " + extension + " of " + path +
                                    " (.mp4, .webm, .gif, .png, a folder ending in /, or -)";
    return std::nullopt;
}

const char* VideoFormatName(TVideoFormat format) {
    switch (format) {
    case TVideoFormat::Mp4:
        return ".mp4";
    case TVideoFormat::WebM:
        return ".webm";
    case TVideoFormat::Gif:
        return ".gif";
    case TVideoFormat::Apng:
        return ".png";
    case TVideoFormat::Folder:
        return "a folder of frames";
    case TVideoFormat::Raw:
        return "raw frames";
    }
    return "?";
}

// On false the three outputs are left untouched, so callers must test the result first.
bool VideoQualityRange(TVideoFormat format, int& lowest, int& highest, int& fallback) {
    if (format == TVideoFormat::Mp4) {
        lowest = 0, highest = 51, fallback = 20;
        return true;
    }
    if (format == TVideoFormat::WebM) {
        lowest = 0, highest = 63, fallback = 31;
        return true;
    }
    return false;
}

// Stops at the first problem, size before quality. The encoded frame limit is on area, not on
// sides, so 2160x4096 passes as 4096x2160 does.
std::string CheckVideoSettings(TVideoFormat format, const TVideoSettings& settings) {
    const std::string size = std::to_string(settings.Width) + "x" + std::to_string(settings.Height);
    if (settings.Width < 1 || settings.Height < 1) return "the size " + size + " has no pixels";
    // H.264 in 4:2:0 and VP9 take whole chroma samples only.
    const bool planar = format == TVideoFormat::Mp4 || format == TVideoFormat::WebM;
    if (planar && (settings.Width % 2 || settings.Height % 2))
        return std::string(VideoFormatName(format)) + " needs an even width and height, not " +
               size;
    if (planar && (settings.Width < 16 || settings.Height < 16))
        return std::string(VideoFormatName(format)) + " needs at least 16x16, not " + size;
    // The encoders keep dozens of frames in flight (x264 about 400 bytes a pixel at 4K on 15
    // cores); past 4K their memory would outgrow a machine.
    if (planar && static_cast<long long>(settings.Width) * settings.Height > MaxEncodedPixels)
        return std::string(VideoFormatName(format)) + " takes at most 4096x2160 pixels (" +
               std::to_string(MaxEncodedPixels) + " in all), not " + size;
    // GIF stores width and height in 16 bits each.
    if (format == TVideoFormat::Gif && (settings.Width > 65535 || settings.Height > 65535))
        return "a GIF is at most 65535 pixels a side";
    // A negative quality means none was chosen and suits every format; 0 is a real setting, so a
    // GIF given 0 is refused below.
    if (settings.Quality < 0) return "";
    int lowest = 0, highest = 0, fallback = 0;
    if (!VideoQualityRange(format, lowest, highest, fallback))
        return std::string("a quality applies to .mp4 and .webm, not to ") +
               VideoFormatName(format);
    // The same number can suit one encoder and not the other: 60 passes for WebM but is refused
    // for MP4, which ends at 51.
    if (settings.Quality < lowest || settings.Quality > highest)
        return std::string("the quality for ") + VideoFormatName(format) + " is from " +
               std::to_string(lowest) + " to " + std::to_string(highest);
    return "";
}

} // namespace vcl
