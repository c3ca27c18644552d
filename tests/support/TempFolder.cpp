/*
 * Makes a uniquely named folder, builds paths in it and removes the whole tree at the end; a
 * folder that cannot be made throws, so a constructed object has one.
 */
#include "support/TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace ombrix::testing {

TempFolder::TempFolder(const std::string& purpose) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("ombrix-" + purpose + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("Cannot make a folder " + pattern + ": " + std::strerror(errno));
    // mkdtemp has put the real name in place of the X's by now.
    FPath = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
}

std::string TempFolder::File(const std::string& name) const {
    return (FPath / name).string();
}

std::string TempFolder::Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    const std::string path = File(name);
    // The temporary stream closes at the end of this statement, before the path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

} // namespace ombrix::testing
