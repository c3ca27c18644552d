#pragma once
// TGifWriter: an animated GIF of equally sized frames, each shown for its own time. Only the
// changed part of a frame is stored, and an unchanged frame lengthens the one before it.

#include "vcl/graphics/PixelView.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct GifFileType;

namespace vcl {

class TGifWriter {
public:
    // Raises vcl::Exception("Cannot write file <path>") when the file cannot be made.
    TGifWriter(const std::string& path, int width, int height);
    ~TGifWriter();
    TGifWriter(const TGifWriter&) = delete;
    TGifWriter& operator=(const TGifWriter&) = delete;

    // Adds a frame shown for delayMs milliseconds (stored in centiseconds, rounding carried
    // over so that the total stays exact).
    void AddFrame(const TPixelView& frame, int delayMs);
    // Shows the frame added last for delayMs milliseconds longer (nothing before the first).
    void ExtendLastFrame(int delayMs);
    // Writes the last frame and the trailer and closes the file.
    void Finish();

    int FramesWritten() const { return FFramesWritten; }

private:
    struct Pending {
        bool Valid = false;
        int Left = 0, Top = 0, Width = 0, Height = 0;
        long long DelayMs = 0;
        std::vector<uint8_t> Indices;
        std::array<uint8_t, 256 * 3> Palette{};
        int Colors = 0;
    };

    void Quantise(const TPixelView& frame, int left, int top, int width, int height);
    void WritePending();
    [[noreturn]] void Fail();

    GifFileType* FGif = nullptr;
    std::string FPath;
    int FWidth, FHeight;
    std::vector<TPixel> FPrevious;
    Pending FPending;
    bool ExactPalette(const TPixelView& frame, int left, int top, int width, int height);

    std::vector<uint32_t> FHistogram; // 15-bit colours
    std::vector<uint64_t> FSums;      // per 15-bit colour: summed 8-bit channels, 3 each
    std::vector<TPixel> FExactKeys;   // open-addressed table of a frame's exact colours
    std::vector<int16_t> FExactIndex;
    std::vector<uint8_t> FLookup; // 15-bit colour -> palette index
    long long FWrittenCs = 0;     // centiseconds written so far
    long long FElapsedMs = 0;     // milliseconds of the frames written so far
    int FFramesWritten = 0;
};

} // namespace vcl
