#pragma once
// A folder of its own for a test's files, made by mkdtemp so that no other test program (of
// this build tree or another, testing at the same time) shares it, and removed with all it
// holds when it goes.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ombrix::testing {

class TempFolder {
public:
    // $TMPDIR/ombrix-PURPOSE-XXXXXX, made now.
    explicit TempFolder(const std::string& purpose);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return FPath; }
    // The path of name in the folder.
    std::string File(const std::string& name) const;
    // Writes the bytes to the file name in the folder; returns its path.
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const;

private:
    std::filesystem::path FPath;
};

} // namespace ombrix::testing
