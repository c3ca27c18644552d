#pragma once
// BMP files as the demonstration reads them: 14-byte file header, 40-byte BITMAPINFOHEADER,
// optional palette, bottom-up rows padded to 4 bytes, BI_RGB (uncompressed). A file that
// cannot be written is said on standard error and gives false.

#include "assets/Drawing.h"

#include <filesystem>
#include <vector>

namespace assets {

bool writeBmp24(const std::filesystem::path& path, const Canvas& img);
// 4-bit (high nibble = left pixel) or 8-bit palettised output; the palette is padded with
// black to 2^bits entries.
bool writeBmpIndexed(const std::filesystem::path& path, const IndexGrid& img, int bits,
                     std::vector<Rgb8> palette);
// Turns a true-colour drawing into palette indices: the VGA colours keep their standard
// indices, further colours are appended in order of first appearance. Only pixels that are
// exactly olive become index 3, so the transparent colour never leaks into anti-aliasing.
IndexGrid palettise(const Canvas& img, std::vector<Rgb8>& palette);

} // namespace assets
