/*
 * Encodes frames as an animated GIF through giflib, holding the newest frame back because its
 * display time may still grow. AddFrame finds the rectangle that changed, writes the held frame,
 * then stores the new rectangle as palette indices in FPending; Finish writes the last one and
 * closes. Each frame has its own palette, exact up to 256 colours and otherwise found by median
 * cut. FGif doubles as the state: null means closed, by Finish or by a failure, and AddFrame then
 * raises.
 */
#include "vcl/writers/GifWriter.h"

#include "vcl/core/Exceptions.h"

#include <gif_lib.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace vcl {

namespace {

// Keeps the top five bits of each channel, red highest, giving 0 to 32767: 0xFF8040 has 31, 16 and
// 8 and becomes 0x7E08.
inline uint32_t To15(TPixel p) {
    return ((p >> 9) & 0x7C00) | ((p >> 6) & 0x03E0) | ((p >> 3) & 0x001F);
}

// A box of 15-bit colours for median cut.
struct Box {
    std::vector<uint32_t> Colors;
    long long Weight = 0;
};

} // namespace

TGifWriter::TGifWriter(const std::string& path, int width, int height)
    : FPath(path), FWidth(width), FHeight(height) {
    // GIF stores sizes in 16 bits. Checked before opening, so that a bad size does not truncate an
    // existing file.
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535)
        throw Exception("Cannot write file " + path + ": bad frame size");
    // Opened here, so that the file gets the usual permissions (the umask decides).
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) throw Exception("Cannot write file " + path);
    int error = 0;
    FGif = EGifOpenFileHandle(fd, &error);
    // On success fd belongs to FGif and is closed with it; here it must be closed by hand.
    if (!FGif) {
        ::close(fd);
        throw Exception("Cannot write file " + path);
    }
    EGifSetGifVersion(FGif, true);
    if (EGifPutScreenDesc(FGif, width, height, 8, 0, nullptr) == GIF_ERROR) Fail();
    // Loop for ever.
    static const uint8_t netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const uint8_t loop[] = {1, 0, 0};
    if (EGifPutExtensionLeader(FGif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(FGif, sizeof netscape, netscape) == GIF_ERROR ||
        EGifPutExtensionBlock(FGif, sizeof loop, loop) == GIF_ERROR ||
        EGifPutExtensionTrailer(FGif) == GIF_ERROR)
        Fail();
    FPrevious.assign(static_cast<size_t>(width) * height, 0xFFFFFFFF);
    FHistogram.assign(32768, 0);
    FSums.assign(3 * 32768, 0);
    FLookup.assign(32768, 0);
    // At most 256 colours go into these 1024 slots, so a probe in ExactPalette always ends at a
    // match or a free slot.
    FExactKeys.assign(1024, 0);
    FExactIndex.assign(1024, -1);
}

// Completes a file that was not finished, held frame included. An exception leaving a destructor
// would end the program.
TGifWriter::~TGifWriter() {
    try {
        Finish();
    } catch (...) {
        // A destructor reports nothing; Finish reports to callers that want to know.
    }
}

// Closes before throwing, because the constructor calls this too and no destructor runs for a
// half-built object. With FGif null, a later Finish does nothing.
void TGifWriter::Fail() {
    if (FGif) {
        int error = 0;
        EGifCloseFile(FGif, &error);
        FGif = nullptr;
    }
    throw Exception("Cannot write file " + FPath);
}

void TGifWriter::AddFrame(const TPixelView& frame, int delayMs) {
    if (!FGif) throw Exception("Cannot write file " + FPath + ": already finished");
    if (frame.Width != FWidth || frame.Height != FHeight)
        throw Exception("GIF frame of the wrong size");
    delayMs = std::max(delayMs, 0);
    // The rectangle of pixels that differ from the previous frame.
    int left = FWidth, right = -1, top = FHeight, bottom = -1;
    for (int y = 0; y < FHeight; ++y) {
        const TPixel* row = frame.Row(y);
        const TPixel* prev = &FPrevious[static_cast<size_t>(y) * FWidth];
        if (std::memcmp(row, prev, sizeof(TPixel) * FWidth) == 0) continue;
        int l = 0, r = FWidth - 1;
        // The row is known to differ somewhere, so both scans stop inside it. If only pixels 3 and
        // 7 differ, l is 3 and r is 7.
        while (row[l] == prev[l])
            ++l;
        while (row[r] == prev[r])
            --r;
        left = std::min(left, l);
        right = std::max(right, r);
        top = std::min(top, y);
        bottom = y;
    }
    if (right < 0 && FPending.Valid) { // unchanged: the previous frame lasts longer
        FPending.DelayMs += delayMs;
        return;
    }
    if (right < 0) { // a first frame equal to the initial state: still written whole
        left = top = 0;
        right = FWidth - 1;
        bottom = FHeight - 1;
    }
    // Must come before Quantise, which reuses FPending and would overwrite the held frame.
    WritePending();
    // Pixels outside the rectangle already match, so copying it alone brings FPrevious up to the
    // whole new frame.
    for (int y = top; y <= bottom; ++y)
        std::memcpy(&FPrevious[static_cast<size_t>(y) * FWidth + left], frame.Row(y) + left,
                    sizeof(TPixel) * (right - left + 1));
    Quantise(frame, left, top, right - left + 1, bottom - top + 1);
    FPending.DelayMs = delayMs;
    FPending.Valid = true;
}

// Possible because the last frame is still held in FPending; after Finish the call has no effect.
void TGifWriter::ExtendLastFrame(int delayMs) {
    if (FPending.Valid) FPending.DelayMs += std::max(delayMs, 0);
}

// Gives each new colour the next index through a hash table with linear probing, filling indices
// and palette in one pass. False means a 257th colour turned up; Quantise then overwrites the
// partial results.
bool TGifWriter::ExactPalette(const TPixelView& frame, int left, int top, int width, int height) {
    // Up to 256 distinct colours: a palette of exactly those.
    std::fill(FExactIndex.begin(), FExactIndex.end(), int16_t(-1));
    // Old keys may stay in the table, as a slot with index -1 counts as free whatever its key.
    int colors = 0;
    FPending.Indices.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const TPixel* row = frame.Row(top + y) + left;
        uint8_t* out = &FPending.Indices[static_cast<size_t>(y) * width];
        for (int x = 0; x < width; ++x) {
            const TPixel p = row[x] & 0xFFFFFF;
            size_t h = (p * 2654435761u) >> 22; // 10 bits
            while (FExactIndex[h] >= 0 && FExactKeys[h] != p)
                h = (h + 1) & 1023;
            if (FExactIndex[h] < 0) {
                if (colors == 256) return false;
                FExactKeys[h] = p;
                FExactIndex[h] = static_cast<int16_t>(colors);
                FPending.Palette[3 * colors] = (p >> 16) & 0xFF;
                FPending.Palette[3 * colors + 1] = (p >> 8) & 0xFF;
                FPending.Palette[3 * colors + 2] = p & 0xFF;
                ++colors;
            }
            out[x] = static_cast<uint8_t>(FExactIndex[h]);
        }
    }
    // A single colour still counts as two, the smallest palette written; no index refers to the
    // second entry.
    FPending.Colors = std::max(colors, 2);
    return true;
}

void TGifWriter::Quantise(const TPixelView& frame, int left, int top, int width, int height) {
    FPending.Left = left;
    FPending.Top = top;
    FPending.Width = width;
    FPending.Height = height;
    if (ExactPalette(frame, left, top, width, height)) return;
    std::fill(FHistogram.begin(), FHistogram.end(), 0);
    std::fill(FSums.begin(), FSums.end(), 0);
    for (int y = top; y < top + height; ++y) {
        const TPixel* row = frame.Row(y) + left;
        for (int x = 0; x < width; ++x) {
            const uint32_t c = To15(row[x]);
            ++FHistogram[c];
            // The sums keep all 8 bits of a channel, so the palette's means are finer than the
            // five bits used for grouping.
            FSums[3 * c] += (row[x] >> 16) & 0xFF;
            FSums[3 * c + 1] += (row[x] >> 8) & 0xFF;
            FSums[3 * c + 2] += row[x] & 0xFF;
        }
    }
    std::vector<uint32_t> used;
    used.reserve(4096);
    for (uint32_t c = 0; c < 32768; ++c)
        if (FHistogram[c]) used.push_back(c);
    // Median cut over the weighted 15-bit colours.
    std::vector<Box> boxes;
    boxes.push_back(Box{used, 0});
    auto channel = [](uint32_t c, int k) { return (c >> (10 - 5 * k)) & 31; };
    while (boxes.size() < 256) {
        // Split the box with the widest channel range (weighted by its size).
        int best = -1, bestChannel = 0;
        long long bestScore = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].Colors.size() < 2) continue;
            for (int k = 0; k < 3; ++k) {
                uint32_t lo = 31, hi = 0;
                for (uint32_t c : boxes[i].Colors) {
                    lo = std::min(lo, channel(c, k));
                    hi = std::max(hi, channel(c, k));
                }
                // Size is the number of distinct colours, not of pixels: a range of 20 over 10
                // colours (200) beats 31 over 5 (155).
                long long score = static_cast<long long>(hi - lo) * boxes[i].Colors.size();
                if (score > bestScore) {
                    bestScore = score;
                    best = static_cast<int>(i);
                    bestChannel = k;
                }
            }
        }
        // Different colours differ in some channel, so no score above 0 means that each box is
        // down to one colour.
        if (best < 0) break;
        Box& box = boxes[best];
        std::sort(box.Colors.begin(), box.Colors.end(), [&](uint32_t a, uint32_t b) {
            return channel(a, bestChannel) < channel(b, bestChannel);
        });
        long long total = 0;
        for (uint32_t c : box.Colors)
            total += FHistogram[c];
        long long half = 0;
        size_t cut = 0;
        // Cuts near the median pixel and leaves a colour on both sides. Counts 3, 2, 4, 1 total
        // 10, so the first two (5) stay below. With 10, 1, 1 the first already exceeds 6, and cut
        // is raised from 0 to 1.
        while (cut < box.Colors.size() - 1 && half + FHistogram[box.Colors[cut]] <= total / 2)
            half += FHistogram[box.Colors[cut++]];
        cut = std::max<size_t>(cut, 1);
        Box upper{std::vector<uint32_t>(box.Colors.begin() + cut, box.Colors.end()), 0};
        // Shrunk before push_back, which may move the boxes and leave the reference dangling.
        box.Colors.resize(cut);
        boxes.push_back(std::move(upper));
    }
    FPending.Colors = static_cast<int>(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Each entry is the mean of the true colours that fall into its box.
        uint64_t sum[3] = {0, 0, 0}, weight = 0;
        for (uint32_t c : boxes[i].Colors) {
            for (int k = 0; k < 3; ++k)
                sum[k] += FSums[3 * c + k];
            weight += FHistogram[c];
            // Boxes do not overlap, so each colour in the rectangle gets one index; entries left
            // from earlier frames are not read.
            FLookup[c] = static_cast<uint8_t>(i);
        }
        for (int k = 0; k < 3; ++k)
            FPending.Palette[3 * i + k] = static_cast<uint8_t>(weight ? sum[k] / weight : 0);
    }
    FPending.Indices.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const TPixel* row = frame.Row(top + y) + left;
        uint8_t* out = &FPending.Indices[static_cast<size_t>(y) * width];
        for (int x = 0; x < width; ++x)
            out[x] = FLookup[To15(row[x])];
    }
}

void TGifWriter::WritePending() {
    if (!FPending.Valid) return;
    FPending.Valid = false;
    // Centiseconds from the running total, so that rounding never accumulates.
    FElapsedMs += FPending.DelayMs;
    long long targetCs = (FElapsedMs + 5) / 10;
    // The delay field has 16 bits, and a frame gets at least 1. What the limits add or cut moves
    // into the next delay. Three frames of 33 ms reach totals of 3, 7 and 10, so their delays are
    // 3, 4 and 3.
    int delayCs = static_cast<int>(std::clamp<long long>(targetCs - FWrittenCs, 1, 65535));
    FWrittenCs += delayCs;
    GraphicsControlBlock gcb{};
    // The picture must stay in place, since the next frame may store only its changed rectangle.
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.DelayTime = delayCs;
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&gcb, extension);
    if (EGifPutExtension(FGif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_ERROR) Fail();
    int bits = 1;
    // A GIF palette's size is a power of two: 5 colours take 3 bits, and entries 5 to 7 become
    // black.
    while ((1 << bits) < FPending.Colors)
        ++bits;
    ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
    if (!map) Fail();
    for (int i = 0; i < (1 << bits); ++i) {
        map->Colors[i].Red = i < FPending.Colors ? FPending.Palette[3 * i] : 0;
        map->Colors[i].Green = i < FPending.Colors ? FPending.Palette[3 * i + 1] : 0;
        map->Colors[i].Blue = i < FPending.Colors ? FPending.Palette[3 * i + 2] : 0;
    }
    const bool ok = EGifPutImageDesc(FGif, FPending.Left, FPending.Top, FPending.Width,
                                     FPending.Height, false, map) != GIF_ERROR;
    // Freed before the check, since Fail throws.
    GifFreeMapObject(map);
    if (!ok) Fail();
    for (int y = 0; y < FPending.Height; ++y)
        if (EGifPutLine(FGif, &FPending.Indices[static_cast<size_t>(y) * FPending.Width],
                        FPending.Width) == GIF_ERROR)
            Fail();
    ++FFramesWritten;
}

void TGifWriter::Finish() {
    if (!FGif) return;
    WritePending();
    int error = 0;
    GifFileType* gif = FGif;
    // Cleared before closing, so that a second Finish or the destructor cannot close it again,
    // even when this close fails.
    FGif = nullptr;
    if (EGifCloseFile(gif, &error) == GIF_ERROR) throw Exception("Cannot write file " + FPath);
}

} // namespace vcl
