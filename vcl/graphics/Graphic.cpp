#include "vcl/graphics/Graphic.h"

#include "vcl/core/Exceptions.h"

#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vcl {

void TGraphic::LoadFromFile(const std::string& fileName) {
    std::vector<uint8_t> bytes = ReadFileBytes(fileName);
    try {
        LoadFromBytes(bytes.data(), bytes.size());
    } catch (EInvalidGraphic& e) {
        e.SetFileName(fileName);
        throw;
    }
}

void TGraphic::Changed() {
    if (OnChange) OnChange(this);
}

std::vector<uint8_t> ReadFileBytes(const std::string& fileName) {
    // Pictures are small; anything past this is not a picture we could show.
    constexpr long MaxFileSize = 512L * 1024 * 1024;
    // Only regular files: opening a FIFO would wait for a writer forever, and a device such as
    // /dev/zero never ends. O_NONBLOCK lets the open of a FIFO return so that fstat can tell.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw EFOpenError(fileName);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > MaxFileSize) {
        ::close(fd);
        throw EFOpenError(fileName);
    }
    std::unique_ptr<FILE, int (*)(FILE*)> file(::fdopen(fd, "rb"), &std::fclose);
    if (!file) {
        ::close(fd);
        throw EFOpenError(fileName);
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(info.st_size)); // a file that grows meanwhile still reads
    uint8_t buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        if (static_cast<long>(bytes.size() + got) > MaxFileSize) throw EFOpenError(fileName);
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    if (std::ferror(file.get())) throw EFOpenError(fileName);
    return bytes;
}

} // namespace vcl
