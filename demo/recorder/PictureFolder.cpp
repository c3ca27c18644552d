/*
 * Chooses the picture folder by testing for the first picture alone; the error_code overloads make
 * a failed lookup count as not found instead of raising.
 */
#include "demo/recorder/PictureFolder.h"

#include "demo/Ombrixfrm.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string InstalledPictureFolder() {
    std::error_code ec;
    // The link leads to the running program's own file, whatever the current folder is.
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return (program.parent_path() / OMBRIX_PICTURES_FROM_PROGRAM).lexically_normal().string();
}

std::string DemoPictureFolder(const std::string& given) {
    if (!given.empty()) return given;
    std::error_code ec;
    if (fs::is_regular_file(TForm1::FirstPicture, ec)) return ".";
    const std::string installed = InstalledPictureFolder();
    if (!installed.empty() && fs::is_regular_file(fs::path(installed) / TForm1::FirstPicture, ec))
        return installed;
    return ".";
}
