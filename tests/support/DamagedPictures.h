#pragma once
// Damaged and hostile picture files as outside test suites make them, for the reader tests and
// the fuzzers' first inputs: chunks and markers that claim far more than the file holds, and
// files that lack only their end.

#include "PictureBuilder.h"

#include <cstring>
#include <string>

namespace ombrix::testing {

// The PNG signature, a 1 x 1 RGB IHDR, then a chunk of `type` whose header claims
// 0x7F000000 bytes followed by only a few (44 bytes in all).
inline TPictureBytes PngClaimingChunk(const char* type) {
    TPictureBytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutPngChunk(b, "IHDR", {0, 0, 0, 1, 0, 0, 0, 1, 8, 2, 0, 0, 0});
    b.insert(b.end(), {0x7F, 0, 0, 0});
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), {'K', 'e', 'y'});
    return b;
}

// A JPEG start, then an APP1 marker that claims 65533 bytes and holds a few.
inline TPictureBytes JpegClaimingMarker() {
    return {0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xFF, 'E', 'x', 'i', 'f', 0, 0};
}

// The file without its last `count` bytes: a JPEG's end marker (2), a GIF's block terminator
// and trailer (2).
inline TPictureBytes WithoutLast(const TPictureBytes& file, size_t count) {
    return TPictureBytes(file.begin(), file.end() - static_cast<long>(count));
}

// The offset of the last start-of-scan marker (FF DA) of a JPEG, or 0.
inline size_t LastScanStart(const TPictureBytes& jpeg) {
    size_t at = 0;
    for (size_t i = 2; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) at = i;
    return at;
}

} // namespace ombrix::testing
