#include "vcl/video/OutputFile.h"

#include "vcl/core/Exceptions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace vcl {

TOutputFile::TOutputFile(const std::string& path) : FPath(path) {
    const std::filesystem::path target(path);
    if (target.filename().empty()) throw Exception("Cannot write file " + path + ": no file name");
    // The rename at the end would put a plain file in the place of a device or a pipe (a file
    // named /dev/null, written by root, would replace the device).
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
        throw Exception("Cannot write file " + path + ": not a regular file");
    // A hidden name in the same folder, so that the rename at the end stays on one file system.
    std::string stem = ".";
    stem += target.filename().string();
    stem += ".part-";
    stem += std::to_string(getpid());
    for (int attempt = 0;; ++attempt) {
        std::string leaf = stem;
        leaf += '-';
        leaf += std::to_string(attempt);
        const std::filesystem::path name = target.parent_path() / leaf;
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            FTemporary = name.string();
            return;
        }
        if (errno != EEXIST || attempt == 100)
            throw Exception("Cannot write file " + path + ": " + std::strerror(errno));
    }
}

TOutputFile::~TOutputFile() {
    if (!FCommitted) ::unlink(FTemporary.c_str());
}

void TOutputFile::Commit() {
    if (FCommitted) return;
    if (std::rename(FTemporary.c_str(), FPath.c_str()) != 0)
        throw Exception("Cannot write file " + FPath + ": " + std::strerror(errno));
    FCommitted = true;
}

} // namespace vcl
