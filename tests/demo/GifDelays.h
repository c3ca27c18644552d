#pragma once
// The delays of a recorded GIF file's frames, read back through giflib.

#include <gif_lib.h>

#include <filesystem>
#include <vector>

namespace ombrix::testing {

// The delay of each frame in centiseconds; none where the file cannot be read.
inline std::vector<int> GifDelays(const std::filesystem::path& path) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) return {};
    std::vector<int> delays;
    if (DGifSlurp(gif) == GIF_OK)
        for (int i = 0; i < gif->ImageCount; ++i) {
            GraphicsControlBlock control{};
            DGifSavedExtensionToGCB(gif, i, &control);
            delays.push_back(control.DelayTime);
        }
    DGifCloseFile(gif, &error);
    return delays;
}

} // namespace ombrix::testing
