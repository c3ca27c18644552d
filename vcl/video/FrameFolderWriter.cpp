/*
 * Encodes each frame to PNG bytes kept in memory and writes them to the next numbered file.
 * AddFrame fills the buffer and RepeatFrame reuses it; both go through Write, where FFrames is the
 * number of the next file as well as the count. Until Finish has run, the destructor deletes what
 * was written.
 */
#include "vcl/video/FrameFolderWriter.h"

#include "vcl/core/Exceptions.h"
#include "vcl/writers/PngWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace vcl {

namespace {
constexpr int FastestLevel = 1;
}

TFrameFolderWriter::TFrameFolderWriter(const std::string& folder, const TVideoSettings& settings)
    : TVideoWriter(settings), FFolder(folder) {
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return;
    // A false result counts as failure even without an error code, hence the fallback text below.
    if (!std::filesystem::create_directories(folder, ec) || ec)
        throw Exception("Cannot write file " + folder + ": " +
                        (ec ? ec.message() : std::string("it cannot be made a folder")));
    FMadeFolder = true;
}

TFrameFolderWriter::~TFrameFolderWriter() {
    if (FFinished) return;
    std::error_code ec;
    for (int frame = 0; frame < FFrames; ++frame)
        std::filesystem::remove(FrameFile(FFolder, frame), ec);
    // remove takes only an empty folder, so one that holds other files stays.
    if (FMadeFolder) std::filesystem::remove(FFolder, ec);
}

std::string TFrameFolderWriter::FrameFile(const std::string& folder, int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%05d.png", frame);
    return (std::filesystem::path(folder) / name).string();
}

void TFrameFolderWriter::AddFrame(const TPixelView& frame) {
    CheckFrame(frame);
    FEncoded = EncodePng(frame, FastestLevel);
    Write();
}

void TFrameFolderWriter::RepeatFrame() {
    if (FEncoded.empty()) throw Exception("Cannot write file " + FFolder + ": no frame to repeat");
    Write();
}

void TFrameFolderWriter::Write() {
    const std::string path = FrameFile(FFolder, FFrames);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw Exception("Cannot write file " + path + ": " + std::strerror(errno));
    const bool written = std::fwrite(FEncoded.data(), 1, FEncoded.size(), file) == FEncoded.size();
    // Saved now because fclose may overwrite errno.
    const int error = written ? 0 : errno;
    // fclose flushes buffered bytes, so a full disk may show only here.
    if (std::fclose(file) != 0 || !written) {
        const int reason = error ? error : errno;
        // The destructor would miss this file: with FFrames at 3 it deletes frames 0 to 2, not the
        // partial 3.
        std::remove(path.c_str());
        throw Exception("Cannot write file " + path + ": " + std::strerror(reason));
    }
    ++FFrames;
}

void TFrameFolderWriter::Finish() {
    if (FFrames == 0) throw Exception("Cannot write file " + FFolder + ": no frame to write");
    FFinished = true;
}

} // namespace vcl
