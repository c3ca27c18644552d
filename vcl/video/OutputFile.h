#pragma once
// TOutputFile: a file written under a temporary name beside its own and given its name only
// when complete, so that a failed or abandoned write never leaves half a file under it.

#include <string>

namespace vcl {

class TOutputFile {
public:
    // Makes the temporary file (empty, with the permissions the umask gives); raises
    // vcl::Exception("Cannot write file <path>: <reason>") when it cannot be made, or when
    // path names something other than a regular file (a device, a pipe, a folder).
    explicit TOutputFile(const std::string& path);
    // Removes the temporary file unless it was committed.
    ~TOutputFile();
    TOutputFile(const TOutputFile&) = delete;
    TOutputFile& operator=(const TOutputFile&) = delete;

    const std::string& Path() const { return FPath; }
    const std::string& TemporaryPath() const { return FTemporary; }
    // Gives the written file its name (replacing a file there); raises on failure.
    void Commit();

private:
    std::string FPath;
    std::string FTemporary;
    bool FCommitted = false;
};

} // namespace vcl
