/*
 * Writes frames one step behind: how long a frame is shown is known when the next one arrives, so
 * Add holds it back until then and Finish writes the last.
 */
#include "demo/recorder/GifRecording.h"

#include "vcl/core/Exceptions.h"
#include "vcl/writers/GifWriter.h"

#include <filesystem>

using namespace vcl;

TGifRecording::TGifRecording() = default;
TGifRecording::~TGifRecording() {
    if (FGif && !FFinished) Discard();
}

void TGifRecording::Discard() {
    // The writer is released before its file is removed.
    FGif.reset();
    std::error_code ec;
    std::filesystem::remove(FPath, ec);
}

void TGifRecording::Open(const std::string& path, int width, int height) {
    FPath = path;
    FGif = std::make_unique<TGifWriter>(path, width, height);
}

void TGifRecording::Add(const TBitmap& frame, long long ms) {
    if (!FGif) return;
    // A negative FPreviousMs means that no frame is held; 0 is a valid time.
    if (FPreviousMs >= 0) FGif->AddFrame(FPrevious.View(), static_cast<int>(ms - FPreviousMs));
    FPrevious.Assign(frame);
    FPreviousMs = ms;
}

void TGifRecording::Finish() {
    if (!FGif) return;
    if (FPreviousMs < 0) {
        Discard();
        throw Exception("No frames to write to " + FPath);
    }
    FGif->AddFrame(FPrevious.View(), 2000);
    FGif->Finish();
    FFinished = true;
}
