#include "vcl/graphics/Graphic.h"

#include "vcl/core/Exceptions.h"

#include <cstdio>
#include <memory>

namespace vcl {

void TGraphic::LoadFromFile(const std::string& fileName) {
    std::vector<uint8_t> bytes = ReadFileBytes(fileName);
    LoadFromBytes(bytes.data(), bytes.size());
}

void TGraphic::Changed() {
    if (OnChange) OnChange(this);
}

std::vector<uint8_t> ReadFileBytes(const std::string& fileName) {
    // Pictures are small; anything past this is not a picture we could show.
    constexpr long MaxFileSize = 512L * 1024 * 1024;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(fileName.c_str(), "rb"), &std::fclose);
    if (!file) throw EFOpenError(fileName);
    std::vector<uint8_t> bytes;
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
