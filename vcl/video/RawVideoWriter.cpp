/*
 * Converts each frame to packed bytes in a buffer sized once from the settings, then writes the
 * whole buffer to a descriptor that it does not close. RepeatFrame sends the same buffer again, so
 * it needs a frame before it.
 */
#include "vcl/video/RawVideoWriter.h"

#include "vcl/core/Exceptions.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace vcl {

TRawVideoWriter::TRawVideoWriter(int fd, const TVideoSettings& settings, std::string what)
    : TVideoWriter(settings), FFd(fd), FWhat(std::move(what)),
      FBytes(static_cast<size_t>(settings.Width) * settings.Height * 4) {}

void TRawVideoWriter::AddFrame(const TPixelView& frame) {
    CheckFrame(frame);
    uint8_t* out = FBytes.data();
    for (int y = 0; y < frame.Height; ++y) {
        const TPixel* row = frame.Row(y);
        for (int x = 0; x < frame.Width; ++x, out += 4) {
            const TPixel p = row[x];
            out[0] = static_cast<uint8_t>(p >> 16);
            out[1] = static_cast<uint8_t>(p >> 8);
            out[2] = static_cast<uint8_t>(p);
            out[3] = 0xFF;
        }
    }
    Write();
}

void TRawVideoWriter::RepeatFrame() {
    if (FFrames == 0) throw Exception("Cannot write " + FWhat + ": no frame to repeat");
    Write();
}

void TRawVideoWriter::Write() {
    size_t done = 0;
    while (done < FBytes.size()) {
        // A pipe may take only part of the buffer, so the loop resumes at done; a call interrupted
        // by a signal is simply retried.
        const ssize_t n = ::write(FFd, FBytes.data() + done, FBytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A zero return sets no errno and would loop forever, so it is reported as EIO.
        if (n <= 0)
            throw Exception("Cannot write " + FWhat + ": " + std::strerror(n < 0 ? errno : EIO));
        done += static_cast<size_t>(n);
    }
    ++FFrames;
}

} // namespace vcl
